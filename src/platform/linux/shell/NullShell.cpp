/*
 * Supplies tray, options and about windows whose methods do nothing, so the program can run
 * without any of them appearing. The about window alone keeps state: a flag that create sets,
 * destroy clears and exists reports. Each factory call returns a new object behind its interface.
 */
#include "platform/linux/Factories.h"

namespace ombrel::linux_platform {

namespace {

// Stand-ins until the real windows and icon are built.
class NullTray final : public TrayIcon {
public:
    void setEventHandler(TrayEvents *) override {}
    void add(const char *) override {}
    void remove() override {}
    void popupMenu() override {}
    void setMenuItemEnabled(MenuItem, bool) override {}
};

class NullWindow final : public OptionsWindow {
public:
    void setEventHandler(WindowEvents *) override {}
    void show() override {}
    void hide() override {}
    void focus() override {}
    void showTab(int) override {}
    void setValue(Control, int) override {}
    void setText(Control, const std::string &) override {}
    void setEnabled(Control, bool) override {}
    void setVisible(Control, bool) override {}
    void setTextColor(Control, Rgb) override {}
    void setItems(Control, const std::vector<std::string> &) override {}
    void setCurrentIndex(Control, int) override {}
};

class NullAbout final : public AboutWindow {
public:
    void setClickHandler(std::function<void()>) override {}
    // Nothing is drawn: exists reports false before any create, and true from create until the
    // next destroy.
    void create() override { m_exists = true; }
    bool exists() const override { return m_exists; }
    void show() override {}
    void destroy() override { m_exists = false; }
    void setAlwaysOnTop(bool) override {}

private:
    bool m_exists = false;
};

} // namespace

std::unique_ptr<TrayIcon> makeTrayIcon()
{
    return std::make_unique<NullTray>();
}

std::unique_ptr<OptionsWindow> makeOptionsWindow()
{
    return std::make_unique<NullWindow>();
}

std::unique_ptr<AboutWindow> makeAboutWindow()
{
    return std::make_unique<NullAbout>();
}

} // namespace ombrel::linux_platform
