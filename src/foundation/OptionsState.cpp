/*
 * Holds every option's value in arrays indexed by the control's number, mirrors each change to the
 * options window and, for check boxes and the character selection, calls the change handler once
 * the value is in place. Check-box setters validate through checkValue, then change writes the
 * value, shows it and notifies, in that order. A value set for now keeps the user's earlier choice
 * in m_chosen until setValue or keepValue puts back -1. Text and timer-option setters only update
 * the window.
 */
#include "foundation/OptionsState.h"

#include "helpers/StartingTexts.h"

#include <algorithm>

namespace ombrel {

namespace {

// The controls that take 0, 1 or 2: value and setValue refuse any control not listed here.
constexpr std::array kCheckBoxes = {
    Control::chkShowAssistant,
    Control::chkSoundEffect,
    Control::chkBallonEffect,
    Control::chkSpeakTime,
    Control::chkRandomAssistants,
    Control::chkRunAtStartup,
    Control::chkStartUpTime,
    Control::chkStartUpDate,
    Control::chkStartUpText,
    Control::chkAutoPlayVCD,
    Control::chkHideAfterPlay,
    Control::chkEjectCDAfterClose,
    Control::chkCloseAfterEjection,
    Control::chkOpenDataCD,
    Control::chkEnableTimer,
};

// The only controls text and setText accept; any other throws OptionError.
constexpr std::array kTextOptions
    = { Control::txtStartup, Control::txtTalkIt, Control::txtTimer, Control::txtApplicationPath };

} // namespace

bool isCheckBox(Control control)
{
    return std::find(kCheckBoxes.begin(), kCheckBoxes.end(), control) != kCheckBoxes.end();
}

bool isTextOption(Control control)
{
    return std::find(kTextOptions.begin(), kTextOptions.end(), control) != kTextOptions.end();
}

OptionsState::OptionsState(OptionsWindow &view, OptionChangeHandler &handler)
    : m_view(view)
    , m_handler(handler)
{
    // -1 means no value set for now, so storedValue falls back to value.
    m_chosen.fill(-1);
    // Every check box starts indeterminate, except chkEnableTimer, which starts unchecked.
    for (Control box : kCheckBoxes)
        m_values[slot(box)] = 2;
    m_values[slot(Control::chkEnableTimer)] = 0;
    m_texts[slot(Control::txtStartup)] = kStartingGreetingText;
    m_texts[slot(Control::txtTalkIt)] = kStartingTalkText;
    m_texts[slot(Control::txtTimer)] = kStartingAlarmTime;
    m_texts[slot(Control::txtApplicationPath)] = kStartingApplicationPath;

    // The window is filled directly, not through change, so no change handling runs while
    // constructing.
    for (Control box : kCheckBoxes)
        m_view.setValue(box, m_values[slot(box)]);
    for (Control text : kTextOptions)
        m_view.setText(text, m_texts[slot(text)]);
    // The three buttons are taken as consecutive controls from optTimerOption0, shown unselected
    // to match m_timerOption's all-false start.
    for (int i = 0; i < 3; ++i)
        m_view.setValue(static_cast<Control>(static_cast<int>(Control::optTimerOption0) + i), 0);
}

int OptionsState::value(Control checkBox) const
{
    if (!isCheckBox(checkBox))
        throw OptionError("not a check box");
    return m_values[slot(checkBox)];
}

void OptionsState::setValue(Control checkBox, int newValue)
{
    checkValue(checkBox, newValue);
    // Makes the value the user's choice, ending any value set for now, even when nothing changes
    // and no handling runs.
    m_chosen[slot(checkBox)] = -1;
    if (m_values[slot(checkBox)] != newValue)
        change(checkBox, newValue);
}

void OptionsState::setValueForNow(Control checkBox, int newValue)
{
    checkValue(checkBox, newValue);
    // Setting it for now twice keeps the first choice: checked (1), then 0 stores 1, then 2 stores
    // storedValue, still 1.
    if (m_values[slot(checkBox)] == newValue)
        return;
    // Kept before the change handling runs: it may show a box, and a save made meanwhile stores the choice.
    m_chosen[slot(checkBox)] = storedValue(checkBox);
    change(checkBox, newValue);
}

void OptionsState::keepValue(Control checkBox)
{
    // value throws first for a control that is not a check box.
    checkValue(checkBox, value(checkBox));
    m_chosen[slot(checkBox)] = -1;
}

int OptionsState::storedValue(Control checkBox) const
{
    const int chosen = m_chosen[slot(checkBox)];
    // Example: checked (1), then setValueForNow(0): value gives 0, this gives 1.
    return chosen >= 0 ? chosen : value(checkBox);
}

void OptionsState::checkValue(Control checkBox, int newValue)
{
    if (!isCheckBox(checkBox))
        throw OptionError("not a check box");
    if (newValue < 0 || newValue > 2)
        throw OptionError(std::string("invalid value for ") + controlName(checkBox));
}

void OptionsState::change(Control checkBox, int newValue)
{
    // The handler runs last, so it and any box it shows see the new value.
    m_values[slot(checkBox)] = newValue;
    m_view.setValue(checkBox, newValue);
    m_handler.onOptionChanged(checkBox);
}

const std::string &OptionsState::text(Control textOption) const
{
    if (!isTextOption(textOption))
        throw OptionError("not a text option");
    return m_texts[slot(textOption)];
}

void OptionsState::setText(Control textOption, const std::string &newText)
{
    if (!isTextOption(textOption))
        throw OptionError("not a text option");
    // Unchanged text sends nothing to the window.
    if (m_texts[slot(textOption)] == newText)
        return;
    m_texts[slot(textOption)] = newText;
    m_view.setText(textOption, newText);
}

void OptionsState::textEdited(Control textOption, const std::string &newText)
{
    // Any other control is ignored here, where setText would throw.
    if (isTextOption(textOption))
        m_texts[slot(textOption)] = newText;
}

std::string OptionsState::comboText() const
{
    // Covers -1, no selection, as well as an index past the end.
    if (m_comboIndex < 0 || m_comboIndex >= comboCount())
        return {};
    return m_comboItems[static_cast<std::size_t>(m_comboIndex)];
}

void OptionsState::addComboItem(const std::string &item)
{
    m_comboItems.push_back(item);
    m_view.setItems(Control::comboAssistant, m_comboItems);
    m_view.setCurrentIndex(Control::comboAssistant, m_comboIndex);
}

void OptionsState::addComboItems(const std::vector<std::string> &items)
{
    if (items.empty())
        return;
    m_comboItems.insert(m_comboItems.end(), items.begin(), items.end());
    m_view.setItems(Control::comboAssistant, m_comboItems);
    m_view.setCurrentIndex(Control::comboAssistant, m_comboIndex);
}

void OptionsState::replaceComboItems(const std::vector<std::string> &items, int index)
{
    // Checked against the new list before anything changes, so a refusal leaves the old list and
    // index.
    if (index < -1 || index >= static_cast<int>(items.size()))
        throw OptionError("character index out of range");
    m_comboItems = items;
    m_comboIndex = index;
    m_view.setItems(Control::comboAssistant, m_comboItems);
    m_view.setCurrentIndex(Control::comboAssistant, m_comboIndex);
}

void OptionsState::setComboIndex(int index)
{
    if (index < -1 || index >= comboCount())
        throw OptionError("character index out of range");
    if (index == m_comboIndex)
        return;
    m_comboIndex = index;
    m_view.setCurrentIndex(Control::comboAssistant, index);
    m_handler.onOptionChanged(Control::comboAssistant);
}

void OptionsState::selectTimerOption(int index)
{
    if (index < 0 || index > 2)
        throw OptionError("optTimerOption index out of range");
    for (int i = 0; i < 3; ++i) {
        const bool selected = i == index;
        // Only buttons whose state differs are sent to the window.
        if (m_timerOption[static_cast<std::size_t>(i)] == selected)
            continue;
        m_timerOption[static_cast<std::size_t>(i)] = selected;
        m_view.setValue(static_cast<Control>(static_cast<int>(Control::optTimerOption0) + i), selected ? 1 : 0);
    }
}

std::int16_t OptionsState::SelectedTimerOption() const
{
    // Returns 0 both for button 0 and for none selected.
    for (std::int16_t i = 0; i < 3; ++i) {
        if (m_timerOption[static_cast<std::size_t>(i)])
            return i;
    }
    return 0;
}

} // namespace ombrel
