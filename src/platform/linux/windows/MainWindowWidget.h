#pragma once

#include "platform/linux/windows/OptionsTabs.h"
#include "platform/linux/windows/Twips.h"

#include <QWidget>

class QTabBar;

namespace ombrel::linux_platform {

// The options window itself: fixed size, centred, a close box that only asks, and the tab control
// with its six pages laid over the whole control so that positions count from its top left corner.
class MainWindowWidget final : public QWidget
{
    Q_OBJECT
public:
    // font: the dialog font, or another face to lay the window out with.
    explicit MainWindowWidget(const Twips &twips, const QFont &font = Twips::dialogFont());

    const TabPages &pages() const { return m_pages; }
    // Shows a page without reporting it.
    void showPage(int tab);
    int currentPage() const;
    void centre();
    // Brings the window back from the taskbar if the user minimised it there.
    void restore();

Q_SIGNALS:
    // The close box, the system menu or Alt+F4; the window stays.
    void closeRequested();
    // The user chose a tab, whose page is shown.
    void tabChosen(int tab);

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pageChosen(int tab);

    QWidget *const m_tabControl;
    QTabBar *const m_tabBar;
    TabPages m_pages {};
};

} // namespace ombrel::linux_platform
