/*
 * The fakes that hold a journal note each call under their own name. They then answer from fields
 * the test fills ahead of time, such as queued answers, disc contents and fail flags, or throw
 * PlatformError where told to fail. ShownView reads dialog entries back from the journal as text
 * and title.
 */
#include "FakeServices.h"

#include "helpers/AsciiText.h"
#include "platform/Types.h"

#include <algorithm>
#include <cstdio>
#include <regex>

namespace ombrel::test {

void FakeNotificationIcon::add(const char *tipText)
{
    note("add");
    present = true;
    tip = tipText;
}

void FakeNotificationIcon::remove()
{
    note("remove");
    present = false;
}

void FakeNotificationIcon::popupMenu()
{
    note("popup");
    // The choice is cleared before the handler runs, so a popup opened again from inside the
    // handler chooses nothing.
    if (nextChoice && m_events) {
        const MenuItem item = *nextChoice;
        nextChoice.reset();
        m_events->onMenuCommand(item);
    }
}

void FakeNotificationIcon::mouse(int message)
{
    if (m_events)
        m_events->onIconMessage(message);
}

void FakeNotificationIcon::choose(MenuItem item)
{
    nextChoice = item;
    // The item is chosen only if the handler answers the right click by opening the popup menu.
    rightClick();
}

std::vector<ShownView::Shown> ShownView::list() const
{
    // Titles are the program's own fixed texts, without ": ".
    std::vector<Shown> shown;
    for (const std::string &entry : m_entries.list()) {
        // Splits at the first ": ", so the text may itself hold ": "; "Alarm: Wake up: now" gives
        // title "Alarm" and text "Wake up: now". An entry without ": " is all text with an empty
        // title.
        const std::size_t split = entry.find(": ");
        if (split == std::string::npos)
            shown.push_back({ entry, "" });
        else
            shown.push_back({ entry.substr(split + 2), entry.substr(0, split) });
    }
    return shown;
}

void FakeDialogs::message(const std::string &text, const std::string &title)
{
    note("message " + title + ": " + text);
    // whileOpen runs after the note and before any answer, like events handled while a modal box
    // waits.
    if (whileOpen)
        whileOpen();
}

bool FakeDialogs::askYesNo(const std::string &text, const std::string &title)
{
    note("ask " + title + ": " + text);
    if (whileOpen)
        whileOpen();
    // With no queued answer, the question is answered No.
    if (answers.empty())
        return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

std::optional<std::string> FakeDialogs::openFileName()
{
    note("open file");
    if (whileOpen)
        whileOpen();
    // An empty queue, like a queued nullopt, acts as a cancelled dialog.
    if (fileNames.empty())
        return std::nullopt;
    auto name = fileNames.front();
    fileNames.pop_front();
    return name;
}

std::vector<std::string> FakeDialogs::messageTexts() const
{
    std::vector<std::string> texts;
    for (const Shown &shown : messages)
        texts.push_back(shown.text);
    return texts;
}

void FakeDesktop::showHelp(const std::string &helpFile, std::function<void()> unavailable)
{
    note("help " + helpFile);
    // The callback is stored and the request noted before the throw, so a failed request still
    // replaces the previous callback and stays in the journal.
    helpUnavailable = std::move(unavailable);
    if (fail)
        throw PlatformError("cannot open help");
}

void FakeDesktop::openFolder(const std::string &path)
{
    note("folder " + path);
    if (fail)
        throw PlatformError("cannot open folder");
}

void FakeDesktop::openApplication(const std::string &path)
{
    note("open " + path);
    if (fail)
        throw PlatformError("cannot open application");
}

void FakeDesktop::openTextEditor()
{
    note("text editor");
    if (fail)
        throw PlatformError("cannot open the text editor");
}

void FakeAutostartEntry::setValue(const std::string &name, const std::string &data)
{
    note(name + "=" + data);
    // A later value under the same name replaces the earlier one.
    values[name] = data;
}

std::vector<std::string> FakeFiles::listFiles(const std::string &folder, const std::string &extension) const
{
    if (failList)
        throw PlatformError("cannot list " + folder);
    std::vector<std::string> names;
    const auto found = folders.find(folder);
    if (found == folders.end())
        return names;
    for (const std::string &name : found->second) {
        // The extension must match the end of the name, ignoring ASCII case; an empty extension
        // matches every name.
        if (name.size() >= extension.size()
            && asciiLower(name.substr(name.size() - extension.size())) == asciiLower(extension))
            names.push_back(name);
    }
    return names;
}

std::string FakeDrive::firstDrive()
{
    note("detect");
    return drive;
}

DiscProbe FakeDrive::probe(const std::string &name)
{
    note("probe " + name);
    // Data and Video discs both probe as readable; only None throws.
    switch (disc) {
    case Disc::None:
        throw PlatformError("no disc");
    case Disc::Empty:
        return DiscProbe::Empty;
    default:
        return DiscProbe::Readable;
    }
}

std::vector<std::string> FakeDrive::listVideoFiles(const std::string &name)
{
    note("list " + name);
    if (disc == Disc::None)
        throw PlatformError("no disc");
    // Only a Video disc lists files; Data and Empty discs list nothing.
    return disc == Disc::Video ? videoFiles : std::vector<std::string> {};
}

void FakeDrive::openDisc(const std::string &name)
{
    note("show " + name);
    if (disc == Disc::None || failOpen)
        throw PlatformError("cannot show the disc");
}

void FakeDrive::setDoor(const std::string &name, bool open)
{
    note(std::string(open ? "open " : "close ") + name);
}

ProcessHandle FakeProcesses::launchPlayer(const std::string &drive, const std::string &fileName)
{
    note("launch " + drive + " " + fileName);
    // A failed launch returns 0 and adds nothing to running; launched handles count up from 100,
    // so they never equal 0.
    if (failLaunch)
        return 0;
    const ProcessHandle handle = m_next++;
    running.insert(handle);
    return handle;
}

PlayerState FakeProcesses::state(ProcessHandle handle)
{
    if (running.count(handle) > 0)
        return PlayerState::Running;
    // Any handle that is neither running nor in failing reads as Ended, including one that was
    // never launched.
    return failing.count(handle) > 0 ? PlayerState::Failed : PlayerState::Ended;
}

std::string FakeLocale::timeText(const LocalDateTime &when) const
{
    char text[16];
    // %02d pads each field to two digits, so 9, 5 and 0 give "09:05:00".
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", when.hour, when.minute, when.second);
    return text;
}

std::string FakeLocale::longDateText(const LocalDateTime &when) const
{
    static const char *const months[] = { "January", "February", "March", "April", "May", "June", "July", "August",
        "September", "October", "November", "December" };
    // For months 1 to 12 the index runs from 0 to 11, so month 3 gives "March".
    return std::to_string(when.day) + " " + months[(when.month - 1) % 12] + " " + std::to_string(when.year);
}

std::optional<TimeOfDay> FakeLocale::parseTime(const std::string &text) const
{
    // Accepts one or two digits per field, optional seconds and spaces around the time; "9:05"
    // gives 9, 5 and 0.
    static const std::regex form(R"(\s*(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?\s*)");
    std::smatch match;
    if (!std::regex_match(text, match, form))
        return std::nullopt;
    TimeOfDay time { std::stoi(match[1]), std::stoi(match[2]), match[3].matched ? std::stoi(match[3]) : 0 };
    // The range check rejects times the pattern lets through, such as "24:00" or "7:60".
    if (time.hour > 23 || time.minute > 59 || time.second > 59)
        return std::nullopt;
    return time;
}

} // namespace ombrel::test
