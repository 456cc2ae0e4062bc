#pragma once

#include "platform/Controls.h"
#include "platform/OptionsWindow.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace ombrel {

// An option refused a value; the option keeps its old one.
class OptionError : public std::invalid_argument
{
public:
    using std::invalid_argument::invalid_argument;
};

// Runs an option's change handling; called inside the setter, after the new value is in place.
class OptionChangeHandler
{
public:
    virtual ~OptionChangeHandler() = default;
    virtual void onOptionChanged(Control option) = 0;
};

bool isCheckBox(Control control);
bool isTextOption(Control control);

// The values of all user options. Every change is mirrored to the options window, and a change made
// through a setter runs the option's change handling when the value differs from the old one.
class OptionsState
{
public:
    OptionsState(OptionsWindow &view, OptionChangeHandler &handler);

    // Check boxes: 0 unchecked, 1 checked, 2 indeterminate.
    int value(Control checkBox) const;
    // "checked": exactly 1.
    bool checked(Control checkBox) const { return value(checkBox) == 1; }
    // "on": anything but 0.
    bool on(Control checkBox) const { return value(checkBox) != 0; }
    // Throws OptionError for a value other than 0, 1 or 2.
    void setValue(Control checkBox, int newValue);
    // Sets a check box for a while, as setValue does, without making the new value the user's choice: until
    // the box is set again, storedValue gives the value it had before.
    void setValueForNow(Control checkBox, int newValue);
    // The value a save stores: the user's choice, which a value set for now leaves as it was.
    int storedValue(Control checkBox) const;
    // Ends a value set for now without changing the box: from here on a save stores what the box shows.
    void keepValue(Control checkBox);

    // Text options; setting one has no change handling.
    const std::string &text(Control textOption) const;
    void setText(Control textOption, const std::string &newText);
    // The user typed into the text box: keep the text, the window already shows it.
    void textEdited(Control textOption, const std::string &newText);

    // The character list and its selection (-1 none).
    int comboIndex() const { return m_comboIndex; }
    int comboCount() const { return static_cast<int>(m_comboItems.size()); }
    // The text of the selected entry, empty when none is selected.
    std::string comboText() const;
    const std::vector<std::string> &comboItems() const { return m_comboItems; }
    // Appends an entry; the selection does not change.
    void addComboItem(const std::string &item);
    // Appends entries, handing the window the list once.
    void addComboItems(const std::vector<std::string> &items);
    // Throws OptionError for an index outside -1 to count - 1.
    void setComboIndex(int index);
    // Replaces the entries, the selection moving with its entry to index; no change handling, since the same
    // character stays chosen. Throws OptionError for an index outside -1 to the new count - 1.
    void replaceComboItems(const std::vector<std::string> &items, int index);

    // The three alarm action buttons (optTimerOption); selecting one deselects the others. No change handling.
    bool timerOption(int index) const { return m_timerOption.at(static_cast<std::size_t>(index)); }
    // Throws OptionError for an index outside 0 to 2.
    void selectTimerOption(int index);
    // The first selected button's index, 0 when none is selected.
    std::int16_t SelectedTimerOption() const;

private:
    std::size_t slot(Control control) const { return static_cast<std::size_t>(control); }
    // Throws OptionError unless checkBox is a check box and newValue 0, 1 or 2.
    static void checkValue(Control checkBox, int newValue);
    // Takes a new value: the window shows it and the change handling runs.
    void change(Control checkBox, int newValue);

    OptionsWindow &m_view;
    OptionChangeHandler &m_handler;
    std::array<int, kControlCount> m_values {};
    // The user's choice of a box whose value is set for now; -1 for the others.
    std::array<int, kControlCount> m_chosen {};
    std::array<std::string, kControlCount> m_texts {};
    std::vector<std::string> m_comboItems;
    int m_comboIndex = -1;
    std::array<bool, 3> m_timerOption {};
};

} // namespace ombrel
