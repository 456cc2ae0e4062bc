#include "settings/modSettings.h"

#include "helpers/WindowsDirectory.h"

#include <algorithm>

namespace ombrel {

namespace {

constexpr const char *kPositionSection = "AssistantPosition";

// The key that holds one of a character's coordinates. A name that would not read back as a key (one that
// starts like a comment or a section header, or holds the '=' that ends a key) has those characters written
// as %XX, and so has '%' itself, so that no two names share a key; other names are kept as they are.
std::string positionKey(const std::string &name, const char *suffix)
{
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string key;
    bool leading = true;
    for (const char c : name) {
        const bool escaped = c == '=' || c == '%' || (leading && (c == ';' || c == '['));
        if (c != ' ' && c != '\t')
            leading = false;
        if (escaped) {
            const auto byte = static_cast<unsigned char>(c);
            key += '%';
            key += kHex[byte >> 4];
            key += kHex[byte & 0x0F];
        } else {
            key += c;
        }
    }
    return key + suffix;
}

} // namespace

void modSettings::SettingsAction(const std::string &command)
{
    m_context.trace(LogCategory::Settings, "settings action " + command);
    if (command == "Load Setting")
        LoadSettings();
    else if (command == "Save Setting")
        SaveSettings();
    else if (command == "Load Default")
        LoadDefaultSettings();
}

std::string modSettings::profilePath() const
{
    return WindowsDirectory(m_files) + kPathSeparator + "OBv10.ini";
}

void modSettings::LoadSettings()
{
    Settings.emplace(m_disk, &m_log);
    Settings->Create(profilePath());
    if (Settings->state() == profile::FileState::Unreadable) {
        // Nothing stored was read, so nothing is reset either: the options take their defaults for this run,
        // and the start-up entry, whose stored choice is unknown, stays as it is.
        m_context.trace(LogCategory::Settings, "settings file cannot be read: " + profilePath());
        applyDefaults(false);
        return;
    }
    if (Settings->state() == profile::FileState::Missing) {
        // A first start: nothing stored to apply, so the defaults are written as a new profile, as a failed
        // load would write them, without calling it a failure.
        m_context.trace(LogCategory::Settings, "no settings file yet: writing a new profile " + profilePath());
        writeDefaults();
        applyDefaults(true);
        return;
    }
    ApplyingSettings = true;
    try {
        for (const SettingKey *key : loadOrder())
            apply(*key);
        ApplyingSettings = false;
        m_context.trace(LogCategory::Settings, "settings loaded");
        return;
    } catch (const std::exception &error) {
        m_context.trace(LogCategory::Settings, std::string("settings load failed: ") + error.what());
    }
    writeDefaults();
    applyDefaults(true);
    ApplyingSettings = false;
}

void modSettings::applyDefaults(bool startupEntry)
{
    Settings.emplace(m_disk, &m_log);
    Settings->Create(profilePath());
    ApplyingSettings = true;
    for (const SettingKey *key : loadOrder()) {
        if (startupEntry || key->option != Control::chkRunAtStartup)
            applyDefault(*key);
    }
    ApplyingSettings = false;
    m_context.trace(LogCategory::Settings, "settings loaded from the defaults");
}

void modSettings::apply(const SettingKey &key)
{
    OptionsState &options = m_options;
    switch (key.kind) {
    case SettingKind::CheckBox:
        options.setValue(key.option, Settings->Data(key.section, key.key));
        break;
    case SettingKind::Character:
        options.setComboIndex(storedCharacter(key));
        break;
    case SettingKind::TimerOption:
        options.selectTimerOption(Settings->Data(key.section, key.key));
        break;
    case SettingKind::Text:
        options.setText(key.option, Settings->Text(key.section, key.key));
        break;
    }
}

int modSettings::storedCharacter(const SettingKey &key)
{
    const OptionsState &options = m_options;
    // A character that is gone (its file removed, or never copied onto a full disk) costs only the choice of
    // character, not the other stored values: the first one stands in, or none when none is left.
    const int firstOrNone = options.comboCount() > 0 ? 0 : -1;
    if (options.checked(Control::chkRandomAssistants)) {
        // Every start picks anew; the stored index is not read.
        if (options.comboCount() == 0)
            return firstOrNone;
        const auto last = static_cast<std::int16_t>(std::min(options.comboCount(), 32768) - 1);
        return m_character.RandomBetween(0, last);
    }
    const int stored = Settings->Data(key.section, key.key);
    if (stored < options.comboCount())
        return stored;
    m_context.trace(LogCategory::Settings,
        "character " + std::to_string(stored) + " is gone; taking " + std::to_string(firstOrNone));
    return firstOrNone;
}

void modSettings::applyDefault(const SettingKey &key)
{
    OptionsState &options = m_options;
    try {
        switch (key.kind) {
        case SettingKind::CheckBox:
            options.setValue(key.option, key.defaultNumber);
            break;
        case SettingKind::Character:
            options.setComboIndex(key.defaultNumber);
            break;
        case SettingKind::TimerOption:
            options.selectTimerOption(key.defaultNumber);
            break;
        case SettingKind::Text:
            options.setText(key.option, key.defaultText);
            break;
        }
    } catch (const std::exception &error) {
        m_context.trace(LogCategory::Settings, std::string(key.key) + " left as it is: " + error.what());
    }
}

void modSettings::SaveSettings()
{
    if (!Settings) {
        // Before the first load the options hold no stored values yet; writing them would overwrite
        // the user's file with the start-up placeholders.
        m_context.trace(LogCategory::Settings, "save before the first load: nothing written");
        return;
    }
    const OptionsState &options = m_options;
    std::vector<profile::ValueWrite> values;
    values.reserve(kSettingCount);
    for (const SettingKey *key : saveOrder()) {
        std::string value;
        switch (key->kind) {
        case SettingKind::CheckBox:
            value = std::to_string(static_cast<std::int16_t>(options.storedValue(key->option)));
            break;
        case SettingKind::Character:
            value = std::to_string(static_cast<std::int16_t>(options.comboIndex()));
            break;
        case SettingKind::TimerOption:
            value = std::to_string(options.SelectedTimerOption());
            break;
        case SettingKind::Text:
            value = options.text(key->option);
            break;
        }
        values.push_back({ key->section, key->key, std::move(value) });
    }
    noteSave(Settings->write(values));
}

bool modSettings::writeDefaults()
{
    std::vector<profile::ValueWrite> values;
    values.reserve(kSettingCount);
    for (const SettingKey *key : resetOrder()) {
        values.push_back({ key->section, key->key,
            key->kind == SettingKind::Text ? std::string(key->defaultText) : std::to_string(key->defaultNumber) });
    }
    const profile::Written written = store().write(values);
    noteSave(written);
    return written != profile::Written::No;
}

void modSettings::noteSave(profile::Written written)
{
    if (written == profile::Written::Unchanged) {
        // The file holds these values already (a toggle set back as it was stored): nothing is left unsaved,
        // but nothing reached the disk either, so the streak of failures it told of goes on.
        m_unsaved = false;
        return;
    }
    if (written != profile::Written::No) {
        if (m_unsaved)
            m_context.trace(LogCategory::Settings, "settings saved again");
        m_unsaved = false;
        m_toldUnsaved = false;
        return;
    }
    if (!m_unsaved)
        m_context.trace(LogCategory::Settings, "settings not saved, kept to write again: " + profilePath());
    m_unsaved = true;
}

void modSettings::saveAgainIfUnsaved()
{
    // A load under way holds values half applied; the next tick saves them whole.
    if (!m_unsaved || ApplyingSettings)
        return;
    SaveSettings();
    if (!m_unsaved || m_toldUnsaved)
        return;
    m_toldUnsaved = true;
    m_context.showError("Error in Saving Settings");
}

void modSettings::LoadDefaultSettings()
{
    m_context.trace(LogCategory::Settings, "writing the defaults");
    if (writeDefaults()) {
        LoadSettings();
        return;
    }
    // The file still holds the old values; the defaults are taken from here and written when the disk
    // takes them.
    applyDefaults(true);
}

void modSettings::CharacterPositionSetting(Flag save)
{
    const std::string name = m_options.comboText();
    if (save) {
        const CharacterPlace place = m_character.readPosition();
        store().Data(kPositionSection, positionKey(name, "_Left"), place.left);
        store().Data(kPositionSection, positionKey(name, "_Right"), place.top);
    } else {
        CharacterPlace place;
        place.left = store().Data(kPositionSection, positionKey(name, "_Left"));
        place.top = store().Data(kPositionSection, positionKey(name, "_Right"));
        m_character.keepPosition(place);
    }
}

void modSettings::saveCharacterPosition()
{
    CharacterPositionSetting(kTrue);
}

void modSettings::loadDefaultButton()
{
    if (m_dialogs.askYesNo("Do u want load default settings?", "Alert Message"))
        SettingsAction("Load Default");
}

classINI &modSettings::store()
{
    if (!Settings) {
        Settings.emplace(m_disk, &m_log);
        Settings->Create(profilePath());
    }
    return *Settings;
}

} // namespace ombrel
