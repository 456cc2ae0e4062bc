#include "platform/linux/windows/LinuxAboutWindow.h"

#include "platform/linux/base/LinuxLog.h"

namespace ombrel::linux_platform {

LinuxAboutWindow::LinuxAboutWindow()
    : m_twips(Twips::forPrimaryScreen())
{
}

LinuxAboutWindow::~LinuxAboutWindow()
{
    delete m_window.data();
}

void LinuxAboutWindow::create()
{
    if (m_window)
        return;
    m_window = new AboutWidget(m_twips);
    QObject::connect(m_window, &AboutWidget::pictureClicked, m_window, [this] {
        qCDebug(lcShell) << "about picture clicked";
        if (m_events)
            m_events->onPictureClicked();
    });
    QObject::connect(m_window, &AboutWidget::closedByKey, m_window, [this] {
        qCDebug(lcShell) << "about closed from the keyboard";
        if (m_events)
            m_events->onClosedByKey();
    });
}

void LinuxAboutWindow::show()
{
    if (!m_window)
        return;
    m_window->show();
    m_window->raise();
    // The keyboard comes along, so that Escape closes it and a screen reader reads it.
    m_window->activateWindow();
    m_window->setFocus(Qt::ActiveWindowFocusReason);
    qCDebug(lcShell) << "about window shown";
}

void LinuxAboutWindow::destroy()
{
    if (!m_window)
        return;
    AboutWidget *const window = m_window.data();
    m_window.clear();
    window->hide();
    // The click that destroys it is still being handled inside the window.
    window->deleteLater();
    qCDebug(lcShell) << "about window destroyed";
}

void LinuxAboutWindow::setAlwaysOnTop(bool onTop)
{
    if (m_window)
        m_window->setOnTop(onTop);
}

} // namespace ombrel::linux_platform
