#include "platform/linux/windows/AboutWidget.h"

#include "platform/linux/base/Pictures.h"
#include "platform/linux/windows/TaskbarHint.h"
#include "platform/linux/windows/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>

namespace ombrel::linux_platform {

ClickablePicture::ClickablePicture(QWidget *parent)
    : QLabel(parent)
{
}

void ClickablePicture::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

// A frameless tool window, which window managers let the keyboard close (Alt+F4), unlike a splash
// window; it asks to be left out of taskbars as it is shown.
AboutWidget::AboutWidget(const Twips &twips)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QCoreApplication::translate("About", "About"));
    setWindowIcon(Pictures::programIcon());
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    setFixedSize(twips.size(4470, 3165));
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);

    auto *const image = new ClickablePicture(this);
    connect(image, &ClickablePicture::clicked, this, &AboutWidget::pictureClicked);
    image->setObjectName(QStringLiteral("Image1"));
    image->setGeometry(twips.rect(0, 0, 4500, 3000));
    image->setPixmap(Pictures::picture(QStringLiteral("about.svg"), image->size(), qApp->devicePixelRatio()));
    image->setCursor(Qt::PointingHandCursor);
    // The version and the sentence live inside the picture; a screen reader says them from here. The
    // picture takes the focus, so that they are said as the window opens.
    image->setAccessibleName(
        QCoreApplication::translate("About", "Ombrel version %1").arg(QStringLiteral(OMBREL_VERSION)));
    image->setAccessibleDescription(QCoreApplication::translate("About",
        "A desktop companion that talks, watches your CD drive and keeps the time. "
        "Press Escape or click to close."));
    image->setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(image);

    auto *const release = new QLabel(QCoreApplication::translate("About", "Released December 2026"), this);
    release->setObjectName(QStringLiteral("Label1"));
    release->setFont(Twips::dialogFont());
    QPalette white = release->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    release->setPalette(white);
    release->setAttribute(Qt::WA_TranslucentBackground);
    release->adjustSize();
    release->move(twips.px(1508), twips.px(2880));

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

void AboutWidget::showEvent(QShowEvent *event)
{
    keepOffTaskbar(this);
    QWidget::showEvent(event);
}

void AboutWidget::keyPressEvent(QKeyEvent *event)
{
    const bool altF4 = event->key() == Qt::Key_F4 && event->modifiers() == Qt::AltModifier;
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || altF4) {
        Q_EMIT closedByKey();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AboutWidget::closeEvent(QCloseEvent *event)
{
    // The logic closes it, and decides what comes back.
    event->ignore();
    Q_EMIT closedByKey();
}

void AboutWidget::setOnTop(bool onTop)
{
    const bool shown = isVisible();
    const QPoint place = pos();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    // Changing a window flag takes the window down on X11; put it back where it was.
    move(place);
    if (shown)
        show();
}

} // namespace ombrel::linux_platform
