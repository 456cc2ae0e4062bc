#include "platform/linux/windows/MainWindowWidget.h"

#include "platform/linux/base/Pictures.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabBar>

#include <algorithm>

namespace ombrel::linux_platform {

namespace {
// The height of the tab row, and the blank on either side of a tab's caption, in twips.
constexpr int kTabRowTwips = 330;
constexpr int kTabPaddingTwips = 60;
} // namespace

MainWindowWidget::MainWindowWidget(const Twips &twips, const QFont &font)
    : QWidget(nullptr,
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowCloseButtonHint)
    , m_tabControl(new QWidget(this))
    , m_tabBar(new QTabBar(m_tabControl))
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Ombrel v1.0"));
    setWindowIcon(Pictures::programIcon());
    setFont(font);

    m_tabBar->setObjectName(QStringLiteral("tabBar"));
    m_tabBar->setFont(font);
    m_tabBar->setExpanding(true);
    m_tabBar->setDrawBase(false);
    m_tabBar->setUsesScrollButtons(false);
    m_tabBar->setElideMode(Qt::ElideNone);
    const int rowHeight = std::max(twips.px(kTabRowTwips), m_tabBar->fontMetrics().height() + 8);
    // Each tab as wide as its caption, blanks included, and a little padding; what is left of the row
    // is shared out among them.
    m_tabBar->setStyleSheet(QStringLiteral("QTabBar::tab { height: %1px; padding: 0 %2px; margin: 0; }")
                                .arg(rowHeight - 2)
                                .arg(twips.px(kTabPaddingTwips)));
    for (const char *caption : kTabCaptions)
        m_tabBar->addTab(QCoreApplication::translate("Options", caption));
    // All six captions stand in one row: a face too wide for the window's width widens the window by
    // what is missing, rather than cut off the last caption.
    const int widening = std::max(0, m_tabBar->sizeHint().width() - twips.pxAcross(4635));
    setFixedSize(twips.size(4635, 3240) + QSize(widening, 0));

    m_tabControl->setObjectName(QStringLiteral("tabAssistant"));
    m_tabControl->setGeometry(twips.rect(0, 0, 4650, 3240).adjusted(0, 0, widening, 0));
    const int width = m_tabControl->width();

    auto *const panel = new QFrame(m_tabControl);
    panel->setObjectName(QStringLiteral("tabPanel"));
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    // The control runs a pixel past the window's edge; the frame of the pages and the tabs stay inside
    // it, so that the frame's right edge is seen as its left one is.
    const int seen = std::min(width, this->width());
    panel->setGeometry(0, rowHeight - 1, seen, m_tabControl->height() - rowHeight + 1);
    m_tabBar->setGeometry(0, 0, seen, rowHeight);
    // The wheel would walk the tabs, and onto the About tab, which hides the window.
    m_tabBar->installEventFilter(this);

    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        auto *const page = new QWidget(m_tabControl);
        page->setObjectName(QStringLiteral("tabPage%1").arg(i));
        page->setGeometry(0, 0, width, m_tabControl->height());
        page->setVisible(i == 0);
        m_pages[i] = page;
    }
    // The pages cover the tab row, which must stay clickable above them.
    m_tabBar->raise();
    connect(m_tabBar, &QTabBar::currentChanged, this, &MainWindowWidget::pageChosen);
    centre();
}

void MainWindowWidget::showPage(int tab)
{
    const QSignalBlocker quiet(m_tabBar);
    m_tabBar->setCurrentIndex(tab);
    for (std::size_t i = 0; i < m_pages.size(); ++i)
        m_pages[i]->setVisible(static_cast<int>(i) == tab);
    m_tabBar->raise();
}

int MainWindowWidget::currentPage() const
{
    return m_tabBar->currentIndex();
}

void MainWindowWidget::pageChosen(int tab)
{
    showPage(tab);
    Q_EMIT tabChosen(tab);
}

void MainWindowWidget::centre()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
}

void MainWindowWidget::restore()
{
    // Clearing the state maps an iconic window again; Qt then activates it once it is mapped.
    if (windowState() & Qt::WindowMinimized)
        setWindowState(windowState() & ~Qt::WindowMinimized);
}

bool MainWindowWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tabBar && event->type() == QEvent::Wheel)
        return true;
    return QWidget::eventFilter(watched, event);
}

void MainWindowWidget::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int count = m_tabBar->count();
    // Escape does what the close box does; the controls that use it (an open list) have had it first.
    if (key == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        close();
        return;
    }
    // The tab captions carry no mnemonic: the pages are reached as in tabbed windows everywhere, with
    // Ctrl+Tab, Ctrl+Page Down and their reverse, and Alt with the tab's number.
    int tab = -1;
    if ((key == Qt::Key_Tab && modifiers == Qt::ControlModifier)
        || (key == Qt::Key_PageDown && modifiers == Qt::ControlModifier))
        tab = (m_tabBar->currentIndex() + 1) % count;
    else if ((key == Qt::Key_Backtab && modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        || (key == Qt::Key_PageUp && modifiers == Qt::ControlModifier))
        tab = (m_tabBar->currentIndex() + count - 1) % count;
    else if (key >= Qt::Key_1 && key < Qt::Key_1 + count && modifiers == Qt::AltModifier)
        tab = key - Qt::Key_1;
    if (tab < 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    // As a click on the tab: the page is shown and reported.
    m_tabBar->setCurrentIndex(tab);
}

void MainWindowWidget::closeEvent(QCloseEvent *event)
{
    // The window is never closed, only hidden; whoever listens decides what else happens.
    event->ignore();
    Q_EMIT closeRequested();
}

} // namespace ombrel::linux_platform
