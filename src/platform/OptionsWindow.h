#pragma once

#include "platform/Controls.h"
#include "platform/Types.h"

#include <string>
#include <vector>

namespace ombrel {

// What the user does in the options window.
class WindowEvents
{
public:
    virtual ~WindowEvents() = default;
    // A check box or option button was clicked; value is its new value (0 or 1).
    virtual void onValueClicked(Control control, int value) = 0;
    // The user changed the text of a text box.
    virtual void onTextEdited(Control control, const std::string &text) = 0;
    // The user chose an entry of the drop-down list or selected one in the list box.
    virtual void onIndexChosen(Control control, int index) = 0;
    // A button was clicked.
    virtual void onClicked(Control control) = 0;
    // An entry of the list box was double-clicked (it is already selected).
    virtual void onDoubleClicked(Control control, int index) = 0;
    // The user selected a tab.
    virtual void onTabSelected(int tab) = 0;
    // The close box, the system menu or Alt+F4; the window stays whatever the handler does.
    virtual void onCloseRequested() = 0;
};

// The options window as the logic drives it. It only shows what it is told; the logic keeps the values.
class OptionsWindow
{
public:
    virtual ~OptionsWindow() = default;
    virtual void setEventHandler(WindowEvents *events) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    // Activates the window and gives it the keyboard focus.
    virtual void focus() = 0;
    // Shows the page of that tab (0 to 5) without reporting it back.
    virtual void showTab(int tab) = 0;
    // The value of a check box (0, 1, 2 indeterminate) or option button (0, 1).
    virtual void setValue(Control control, int value) = 0;
    // The text of a text box, or the caption of a label, button or check box.
    virtual void setText(Control control, const std::string &text) = 0;
    virtual void setEnabled(Control control, bool enabled) = 0;
    virtual void setVisible(Control control, bool visible) = 0;
    virtual void setTextColor(Control control, Rgb color) = 0;
    // The entries of the drop-down list or the list box, and the selected one (-1 none).
    virtual void setItems(Control control, const std::vector<std::string> &items) = 0;
    virtual void setCurrentIndex(Control control, int index) = 0;
};

// What the user does to the About window.
class AboutWindowEvents
{
public:
    virtual ~AboutWindowEvents() = default;
    // The user clicked the picture.
    virtual void onPictureClicked() = 0;
    // The user closed the window from the keyboard (Escape, Return, Alt+F4).
    virtual void onClosedByKey() = 0;
};

// The borderless About picture window.
class AboutWindow
{
public:
    virtual ~AboutWindow() = default;
    virtual void setEventHandler(AboutWindowEvents *events) = 0;
    // Creates the window (hidden, centred on the screen); its load handling follows.
    virtual void create() = 0;
    virtual bool exists() const = 0;
    virtual void show() = 0;
    // Closes and destroys the window.
    virtual void destroy() = 0;
    // Keeps the window above all others, or not. Silent on failure.
    virtual void setAlwaysOnTop(bool onTop) = 0;
};

} // namespace ombrel
