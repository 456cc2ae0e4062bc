#pragma once

#include "platform/linux/windows/OptionsTabs.h"
#include "platform/linux/windows/Twips.h"

#include <QWidget>

#include <functional>

class QTabBar;

namespace ombrel::linux_platform {

// The options window itself: fixed size, centred, a close box that only asks, and the tab control
// with its six pages laid over the whole control so that positions count from its top left corner.
class MainWindowWidget final : public QWidget
{
public:
    // font: the dialog font, or another face to lay the window out with.
    explicit MainWindowWidget(const Twips &twips, const QFont &font = Twips::dialogFont());

    void setCloseHandler(std::function<void()> handler) { m_close = std::move(handler); }
    void setTabHandler(std::function<void(int)> handler) { m_tab = std::move(handler); }
    const TabPages &pages() const { return m_pages; }
    // Shows a page without reporting it.
    void showPage(int tab);
    int currentPage() const;
    void centre();
    // Brings the window back from the taskbar if the user minimised it there.
    void restore();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pageChosen(int tab);

    QWidget *const m_tabControl;
    QTabBar *const m_tabBar;
    TabPages m_pages {};
    std::function<void()> m_close;
    std::function<void(int)> m_tab;
};

} // namespace ombrel::linux_platform
