/*
 * Fakes of the options and about windows. FakeWindow keeps one ControlState per control, indexed
 * by the control's numeric value; the setters overwrite it and at() exposes it for assertions.
 * Show, hide, focus and tab changes are journalled under "window", while the per-control setters
 * are not. A test drives the logic through the user-action methods, which reach the handler set by
 * setEventHandler. FakeAbout tracks created, visible and always-on-top flags the same way under
 * "about".
 */
#pragma once

#include "Journal.h"
#include "platform/OptionsWindow.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace ombrel::test {

// What the options window shows for one control.
struct ControlState
{
    int value = 0;
    std::string text;
    bool enabled = true;
    bool visible = true;
    Rgb color;
    std::vector<std::string> items;
    // Starts at -1, below any item's position.
    int index = -1;
};

// Keeps what the logic told the options window to show, and lets a test act as the user.
class FakeWindow final : public OptionsWindow
{
public:
    FakeWindow();
    void setEventHandler(WindowEvents *events) override { m_events = events; }
    void show() override;
    void hide() override;
    void focus() override { note("focus"); }
    void showTab(int tab) override;
    void setValue(Control control, int value) override { at(control).value = value; }
    void setText(Control control, const std::string &text) override { at(control).text = text; }
    void setEnabled(Control control, bool enabled) override { at(control).enabled = enabled; }
    void setVisible(Control control, bool shown) override { at(control).visible = shown; }
    void setTextColor(Control control, Rgb color) override { at(control).color = color; }
    void setItems(Control control, const std::vector<std::string> &items) override { at(control).items = items; }
    void setCurrentIndex(Control control, int index) override { at(control).index = index; }

    // There is no bounds check: control must convert to an index below kControlCount.
    ControlState &at(Control control) { return m_controls[static_cast<std::size_t>(control)]; }
    Journal *journal = nullptr;
    void note(const std::string &call)
    {
        if (journal)
            journal->add("window", call);
    }
    bool visible = false;
    int tab = 0;
    // "show", "hide", "focus", "tab 2", in order.
    JournalView calls { journal, "window: " };

    // The user's actions.
    void click(Control control);
    void clickValue(Control control, int value);
    void type(Control control, const std::string &text);
    void choose(Control control, int index);
    void doubleClick(Control control, int index);
    void selectTab(int tab);
    void close();

private:
    // Value-initialized, so every control starts from ControlState's defaults: enabled, visible,
    // index -1.
    std::array<ControlState, kControlCount> m_controls {};
    WindowEvents *m_events = nullptr;
};

class FakeAbout final : public AboutWindow
{
public:
    void setEventHandler(AboutWindowEvents *events) override { m_events = events; }
    void create() override;
    // Mirrors created, so it turns true on create and false again on destroy.
    bool exists() const override { return created; }
    void show() override;
    void destroy() override;
    void setAlwaysOnTop(bool onTop) override;

    Journal *journal = nullptr;
    void note(const std::string &call)
    {
        if (journal)
            journal->add("about", call);
    }
    bool created = false;
    bool visible = false;
    bool onTop = false;
    JournalView calls { journal, "about: " };
    // Test-side user actions on the about window; they journal nothing and only tell the handler.
    void clickPicture()
    {
        if (m_events)
            m_events->onPictureClicked();
    }
    void pressCloseKey()
    {
        if (m_events)
            m_events->onClosedByKey();
    }

private:
    AboutWindowEvents *m_events = nullptr;
};

} // namespace ombrel::test
