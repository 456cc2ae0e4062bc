/*
 * Calls from the logic change the stored window state and are written to the journal. The user
 * actions set the control's state first and then tell the registered handler, if there is one.
 */
#include "FakeWindows.h"

namespace ombrel::test {

FakeWindow::FakeWindow() = default;

void FakeWindow::show()
{
    visible = true;
    note("show");
}

void FakeWindow::hide()
{
    visible = false;
    note("hide");
}

void FakeWindow::showTab(int newTab)
{
    tab = newTab;
    note("tab " + std::to_string(newTab));
}

void FakeWindow::click(Control control)
{
    if (m_events)
        m_events->onClicked(control);
}

void FakeWindow::clickValue(Control control, int value)
{
    // The control is updated before the handler runs, so logic that reads the control back during
    // the event sees the new value.
    at(control).value = value;
    if (m_events)
        m_events->onValueClicked(control, value);
}

void FakeWindow::type(Control control, const std::string &text)
{
    at(control).text = text;
    if (m_events)
        m_events->onTextEdited(control, text);
}

void FakeWindow::choose(Control control, int index)
{
    at(control).index = index;
    if (m_events)
        m_events->onIndexChosen(control, index);
}

void FakeWindow::doubleClick(Control control, int index)
{
    at(control).index = index;
    if (m_events)
        m_events->onDoubleClicked(control, index);
}

void FakeWindow::selectTab(int newTab)
{
    tab = newTab;
    if (m_events)
        m_events->onTabSelected(newTab);
}

// Close only asks; visible changes only if the handler goes on to call hide.
void FakeWindow::close()
{
    if (m_events)
        m_events->onCloseRequested();
}

void FakeAbout::create()
{
    created = true;
    note("create");
}

void FakeAbout::show()
{
    visible = true;
    note("show");
}

void FakeAbout::destroy()
{
    created = false;
    visible = false;
    onTop = false;
    note("destroy");
}

void FakeAbout::setAlwaysOnTop(bool top)
{
    onTop = top;
    note(std::string("onTop ") + (top ? "1" : "0"));
}

} // namespace ombrel::test
