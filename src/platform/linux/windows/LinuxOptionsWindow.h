/*
 * Declares the Qt port of the options window; the widget for each Control is kept in m_controls,
 * indexed by the enum's value.
 */
#pragma once

#include "platform/OptionsWindow.h"
#include "platform/linux/windows/FormBuilder.h"
#include "platform/linux/windows/MainWindowWidget.h"
#include "platform/linux/windows/Twips.h"

#include <memory>

namespace ombrel::linux_platform {

// The options window port: shows what the logic tells it and reports the user's actions.
class LinuxOptionsWindow final : public OptionsWindow
{
public:
    LinuxOptionsWindow();
    ~LinuxOptionsWindow() override;

    void setEventHandler(WindowEvents *events) override { m_events = events; }
    void show() override;
    void hide() override;
    void focus() override;
    void showTab(int tab) override;
    void setValue(Control control, int value) override;
    void setText(Control control, const std::string &text) override;
    void setEnabled(Control control, bool enabled) override;
    void setVisible(Control control, bool visible) override;
    void setTextColor(Control control, Rgb color) override;
    void setItems(Control control, const std::vector<std::string> &items) override;
    void setCurrentIndex(Control control, int index) override;

    MainWindowWidget &widget() { return *m_window; }
    // The enum's value is used as the index unchecked; setEnabled, setVisible and setTextColor
    // test the result for null.
    QWidget *control(Control control) const { return m_controls[static_cast<std::size_t>(control)]; }

private:
    void buildForm();

    // Declared before m_window, whose initializer reads it: members are initialized in declaration
    // order.
    Twips m_twips;
    ControlWidgets m_controls {};
    WindowEvents *m_events = nullptr;
    std::unique_ptr<MainWindowWidget> m_window;
};

} // namespace ombrel::linux_platform
