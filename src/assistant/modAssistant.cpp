#include "assistant/modAssistant.h"

#include "assistant/CharacterCommands.h"
#include "assistant/DisplayName.h"
#include "assistant/RandomDraw.h"
#include "assistant/TimePhrase.h"
#include "foundation/Wait.h"
#include "helpers/AsciiText.h"
#include "helpers/SpeechMarkupText.h"
#include "helpers/WindowsDirectory.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>

namespace ombrel {

namespace {

// Positions travel as 16-bit values; one that does not fit is a failure, not a wrapped number.
std::int16_t toInt16(int value)
{
    if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
        throw std::overflow_error("position out of the 16-bit range");
    return static_cast<std::int16_t>(value);
}

} // namespace

// Catalogue and loading

std::string modAssistant::characterFolder() const
{
    return WindowsDirectory(m_ports.files) + kPathSeparator + "MSAgent" + kPathSeparator + "Chars";
}

std::vector<std::string> modAssistant::listedCharacters()
{
    FileSystem &files = m_ports.files;
    const std::string folder = characterFolder();
    std::vector<std::string> names;
    try {
        names = files.listFiles(folder, kCharacterExtension);
    } catch (const PlatformError &) {
        // A missing folder holds no character files, like a listing that matches nothing.
        if (files.exists(folder))
            throw;
    }
    // The stored setting is an index into this list: it must not depend on the listing order.
    sortFileNames(names);
    std::vector<std::string> displayNames;
    displayNames.reserve(names.size());
    for (const std::string &name : names) {
        const std::string display = displayName(name);
        // Hidden files (the "._Pip.ACS" that some systems write beside every copied file, or a bare
        // ".ACS") name no character; one of them must not cost the list, and with it the stored index.
        if (display.empty()) {
            m_context.trace(LogCategory::Character, "not a character name, skipped: " + name);
            continue;
        }
        displayNames.push_back(display);
    }
    return displayNames;
}

void modAssistant::FillCharacterList()
{
    try {
        m_options.addComboItems(listedCharacters());
    } catch (const std::exception &error) {
        m_context.trace(LogCategory::Character, std::string("listing characters failed: ") + error.what());
        m_context.showError("Error in Finding Assistant");
    }
}

void modAssistant::refreshCharacterList()
{
    std::vector<std::string> names;
    try {
        names = listedCharacters();
    } catch (const std::exception &error) {
        // The list shown stays as it was; the start already reported a folder that cannot be read.
        m_context.trace(LogCategory::Character, std::string("listing characters again failed: ") + error.what());
        return;
    }
    const std::vector<std::string> &shown = m_options.comboItems();
    const int index = m_options.comboIndex();
    if (index < 0) {
        if (names != shown)
            m_options.replaceComboItems(names, -1);
        return;
    }
    // The chosen character keeps its place in the list even when its file is gone, as it did before the list
    // was read again: it stays loaded until the next start.
    const std::string &selected = shown[static_cast<std::size_t>(index)];
    const auto sameName = [&selected](const std::string &name) { return name == selected; };
    // Of several entries of one name, the same one by count.
    const auto ordinal = std::count_if(shown.begin(), shown.begin() + index, sameName);
    if (std::count_if(names.begin(), names.end(), sameName) <= ordinal) {
        const auto place = std::lower_bound(names.begin(), names.end(), selected,
            [](const std::string &a, const std::string &b) { return asciiLower(a) < asciiLower(b); });
        names.insert(place, selected);
    }
    if (names == shown)
        return;
    int newIndex = -1;
    for (std::size_t i = 0, seen = 0; i < names.size(); ++i) {
        if (names[i] == selected && static_cast<long>(seen++) == ordinal) {
            newIndex = static_cast<int>(i);
            break;
        }
    }
    m_options.replaceComboItems(names, newIndex);
}

void modAssistant::LoadCharacter()
{
    CharacterControl &agent = m_ports.agent;
    try {
        if (CharacterLoaded)
            agent.unload(kCharId);
        const std::string fileName = m_options.comboText() + ".ACS";
        m_context.trace(LogCategory::Character, "load " + fileName);
        agent.load(kCharId, fileName);
        // The load lets events in while the file is read; the program may have ended meanwhile.
        if (m_context.ended())
            throw ProgramEnded {};
        CharacterLoaded = kTrue;
        m_settings.CharacterPositionSetting(kFalse);
        CharacterPosition(kTrue);
        ApplySoundEffect();
        registerCommands();
        if (m_options.checked(Control::chkShowAssistant))
            ShowCharacter(kTrue);
    } catch (const std::exception &error) {
        if (m_context.ended())
            throw ProgramEnded {};
        m_context.trace(LogCategory::Character, std::string("load failed: ") + error.what());
        m_context.showError("Error in Loading Assistant");
    }
}

void modAssistant::registerCommands()
{
    CharacterControl &agent = m_ports.agent;
    agent.removeAllCommands(kCharId);
    for (const CharacterCommand &command : kCharacterCommands)
        agent.addCommand(kCharId, command.name, command.caption);
}

void modAssistant::ShowCharacter(Flag show)
{
    CharacterControl &agent = m_ports.agent;
    try {
        if (show) {
            agent.show(kCharId);
        } else {
            agent.hide(kCharId);
            FillAnimationNames(kFalse);
        }
    } catch (const std::exception &) {
        m_context.showError("Error in Show or Hide Assistant");
    }
}

void modAssistant::ApplySoundEffect()
{
    if (!CharacterLoaded)
        return;
    try {
        m_ports.agent.setSoundEffectsOn(kCharId, m_options.on(Control::chkSoundEffect));
    } catch (const std::exception &) {
        m_context.showError("Error in Sound Effect");
    }
}

void modAssistant::CharacterPosition(Flag apply)
{
    CharacterControl &agent = m_ports.agent;
    try {
        if (apply) {
            agent.setLeft(kCharId, SavedLeft);
            agent.setTop(kCharId, SavedTop);
        } else {
            SavedLeft = toInt16(agent.left(kCharId));
            SavedTop = toInt16(agent.top(kCharId));
        }
    } catch (const std::exception &) {
        m_context.showError("Error in Agent Position");
    }
}

void modAssistant::readBackPosition()
{
    CharacterPosition(kFalse);
}

void modAssistant::keepPosition(std::int16_t left, std::int16_t top)
{
    SavedLeft = left;
    SavedTop = top;
}

void modAssistant::onDragComplete()
{
    m_settings.saveCharacterPosition();
}

// Speech and time phrases

void modAssistant::Speak(const std::string &text, const std::string &balloon)
{
    OptionsState &options = m_options;
    std::string written = balloon.empty() ? text : balloon;
    bool shownForSentence = false;
    try {
        if (options.value(Control::chkBallonEffect) == 0)
            written.clear();
        if (text.empty())
            return;
        // The option shows the hidden character for this sentence; a save made meanwhile stores the user's
        // choice, not this moment. A failure leaves it shown.
        shownForSentence = options.value(Control::chkShowAssistant) == 0;
        if (shownForSentence)
            options.setValueForNow(Control::chkShowAssistant, 1);
        m_context.trace(LogCategory::Speech, "speak \"" + text + "\" / \"" + written + "\"");
        // The sentence is text, never markup: its own quotes and backslashes are escaped.
        m_ports.agent.speak(kCharId, mapMarkup(text, written));
        if (shownForSentence) {
            // The control hides after the sentence it has queued, so the whole sentence is heard.
            Wait(m_context, 0, 1);
            options.setValue(Control::chkShowAssistant, 0);
        }
    } catch (const std::exception &) {
        // Left shown, the box is what a save stores from now on: it must not store hidden under a checked box.
        if (shownForSentence)
            options.keepValue(Control::chkShowAssistant);
        m_context.showError("Error in Speak");
    }
}

int modAssistant::sentencesWaiting() const
{
    if (!CharacterLoaded)
        return 0;
    try {
        return m_ports.agent.sentencesWaiting(kCharId);
    } catch (const std::exception &) {
        return 0;
    }
}

void modAssistant::SpeakTime(
    const std::string &text, const std::string &balloon, const std::string &timeText, Flag always)
{
    std::string spoken = text;
    std::string written = balloon.empty() ? text : balloon;
    try {
        const std::optional<TimeOfDay> time = m_ports.locale.parseTime(timeText);
        if (!time || time->hour < 0 || time->hour > 23)
            throw std::invalid_argument("not a time of day: " + timeText);
        if (time->minute == 0 && time->second == 0) {
            const TimePhrase phrase = fullHourPhrase(time->hour);
            spoken += phrase.spoken;
            written += phrase.written;
        } else if (always) {
            spoken += timeText;
            written += timeText;
        } else {
            return;
        }
    } catch (const std::exception &error) {
        m_context.trace(LogCategory::Speech, std::string("speaking time failed: ") + error.what());
        m_context.showError("Error in Speaking Time");
        return;
    }
    // Speak reports its own failures.
    Speak(spoken, written);
}

void modAssistant::speakTimeAction()
{
    SpeakTime("Time now is ", "", m_ports.locale.timeText(m_ports.clock.localNow()), kTrue);
}

void modAssistant::hourlyTime()
{
    using Seen = TimeOfDayWatch::Seen;
    const LocalDateTime now = m_ports.clock.localNow();
    m_hourWatch.look(m_ports.clock.nowMs() / 1000, TimeOfDayWatch::secondOfDay(now.hour, now.minute, now.second));
    const int hour = TimeOfDayWatch::secondOfDay(now.hour, 0, 0);
    std::int64_t ago = 0;
    const Seen seen = m_hourWatch.seen(hour, &ago);
    if (seen == Seen::Now && !m_hourWatch.firstTime(hour)) {
        m_context.trace(LogCategory::Speech, "hour " + std::to_string(now.hour) + " said already");
        return;
    }
    if (seen == Seen::Late && m_hourWatch.firstTime(hour)) {
        m_context.trace(
            LogCategory::Speech, "hour " + std::to_string(now.hour) + " comes " + std::to_string(ago) + " s late");
        LocalDateTime fullHour = now;
        fullHour.minute = 0;
        fullHour.second = 0;
        fullHour.millisecond = 0;
        SpeakTime("Time now is ", "", m_ports.locale.timeText(fullHour), kFalse);
    } else if (seen == Seen::Missed) {
        m_context.trace(LogCategory::Speech,
            "hour " + std::to_string(now.hour) + " passed in a jump of " + std::to_string(m_hourWatch.jump()) + " s");
    }
    SpeakTime("Time now is ", "", m_ports.locale.timeText(now), kFalse);
}

void modAssistant::onSpeakTimeChanged()
{
    m_hourWatch.restart(m_ports.clock.nowMs() / 1000);
}

void modAssistant::talkItAction()
{
    OptionsState &options = m_options;
    // Shown through the option, the character stays after the sentence.
    if (options.value(Control::chkShowAssistant) == 0)
        options.setValue(Control::chkShowAssistant, 1);
    PlayAnimation("Read");
    Speak(options.text(Control::txtTalkIt), "");
}

// Idle animation

void modAssistant::FillAnimationNames(Flag fill)
{
    AnimationCount = 0;
    if (!fill) {
        NextAnimationTick = 0;
        StopAnimationTick = 0;
        AnimationNames.fill({});
        return;
    }
    try {
        for (const std::string &name : m_ports.agent.animationNames(kCharId)) {
            AnimationNames.at(static_cast<std::size_t>(AnimationCount)) = name;
            ++AnimationCount;
        }
        --AnimationCount;
    } catch (const std::exception &) {
        m_context.showError("Error in Add or Remove Animation");
    }
}

std::int16_t modAssistant::RandomBetween(std::int16_t lo, std::int16_t hi)
{
    // Reseeded at every call from the clock and a call counter: calls in the same second differ.
    const auto ms = static_cast<std::uint64_t>(m_ports.clock.nowMs());
    std::seed_seq seed { static_cast<std::uint32_t>(ms), static_cast<std::uint32_t>(ms >> 32), ++m_reseeds };
    std::mt19937 engine(seed);
    std::uniform_real_distribution<double> distribution(0.0, 1.0);
    const auto uniform = [&] {
        const double r = distribution(engine);
        return r < 1.0 ? r : std::nextafter(1.0, 0.0);
    };
    return drawBetween(lo, hi, uniform);
}

void modAssistant::AnimateRandomly()
{
    try {
        if (AnimationCount == 0)
            FillAnimationNames(kTrue);
        const std::int16_t index = RandomBetween(0, AnimationCount);
        NextAnimationTick = m_tickCount.longTimerTime + 50;
        if (index < 0 || index >= static_cast<int>(AnimationNames.size()))
            throw std::out_of_range("no animation at index " + std::to_string(index));
        PlayAnimation(AnimationNames[static_cast<std::size_t>(index)]);
    } catch (const std::exception &) {
        m_context.showError("Error in animating assistant");
    }
}

void modAssistant::PlayAnimation(const std::string &name)
{
    try {
        m_ports.agent.play(kCharId, name);
    } catch (const std::exception &error) {
        // The table no longer matches the character: read it again.
        m_context.trace(LogCategory::Character, std::string("play failed: ") + error.what());
        FillAnimationNames(kTrue);
    }
}

void modAssistant::animationTick()
{
    // Read afresh each time: a failure box shown meanwhile lets nested ticks run.
    const std::int32_t &now = m_tickCount.longTimerTime;
    if (NextAnimationTick == 0) {
        NextAnimationTick = now + 50;
        StopAnimationTick = now + 3;
    }
    if (NextAnimationTick == now) {
        m_context.trace(LogCategory::Tick, "duty AnimateRandomly");
        AnimateRandomly();
        StopAnimationTick = now + 3;
    }
    if (StopAnimationTick == now) {
        m_context.trace(LogCategory::Tick, "duty stopIdleAnimation");
        stopIdleAnimation();
    }
}

void modAssistant::stopIdleAnimation()
{
    CharacterControl &agent = m_ports.agent;
    try {
        agent.stopAnimation(kCharId);
        agent.play(kCharId, "RestPose");
    } catch (const std::exception &) {
        m_context.showError("Error in Stopping Agent");
    }
}

void modAssistant::StopCharacter()
{
    CharacterControl &agent = m_ports.agent;
    try {
        agent.stop(kCharId);
        agent.play(kCharId, "RestPose");
    } catch (const std::exception &) {
        m_context.showError("Error in Stopping Agent");
    }
}

} // namespace ombrel
