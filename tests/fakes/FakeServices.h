#pragma once

#include "Journal.h"
#include "platform/AutostartEntry.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/LocaleFormat.h"
#include "platform/Log.h"
#include "platform/NotificationIcon.h"
#include "platform/OpticalDrive.h"
#include "platform/Processes.h"
#include "platform/SystemActions.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ombrel::test {

class FakeNotificationIcon final : public NotificationIcon
{
public:
    Journal *journal = nullptr;
    void note(const std::string &call)
    {
        if (journal)
            journal->add("icon", call);
    }
    void setEventHandler(NotificationIconEvents *events) override { m_events = events; }
    void add(const char *tipText) override;
    void remove() override;
    void popupMenu() override;
    void setMenuItemEnabled(MenuItem item, bool on) override { enabled[item] = on; }

    bool present = false;
    std::string tip;
    std::map<MenuItem, bool> enabled;
    // "add", "remove", "popup", in order.
    JournalView calls { journal, "icon: " };
    // What the user picks when the popup menu opens next; nothing closes it unchosen.
    std::optional<MenuItem> nextChoice;

    void mouse(int message);
    void leftClick() { mouse(kLeftButtonUp); }
    void rightClick() { mouse(kRightButtonUp); }
    // Opens the popup menu and picks item.
    void choose(MenuItem item);

private:
    NotificationIconEvents *m_events = nullptr;
};

// Message boxes or questions as the journal holds them ("dialogs: message Title: text"), read as a list of
// what was shown.
class ShownView
{
public:
    struct Shown
    {
        std::string text;
        std::string title;
    };
    ShownView(Journal *const &journal, const std::string &prefix)
        : m_entries(journal, prefix)
    {
    }
    std::vector<Shown> list() const;
    bool empty() const { return m_entries.empty(); }
    std::size_t size() const { return m_entries.size(); }
    Shown front() const { return list().at(0); }
    Shown back() const { return list().at(size() - 1); }
    Shown operator[](std::size_t index) const { return list().at(index); }
    void clear() { m_entries.clear(); }
    std::vector<Shown>::const_iterator begin() const
    {
        m_copy = list();
        return m_copy.cbegin();
    }
    std::vector<Shown>::const_iterator end() const { return m_copy.cend(); }

private:
    JournalView m_entries;
    mutable std::vector<Shown> m_copy;
};

// Message boxes and the file dialog, answered ahead of time.
class FakeDialogs final : public Dialogs
{
public:
    Journal *journal = nullptr;
    void note(const std::string &call)
    {
        if (journal)
            journal->add("dialogs", call);
    }
    void message(const std::string &text, const std::string &title) override;
    bool askYesNo(const std::string &text, const std::string &title) override;
    std::optional<std::string> openFileName() override;

    using Shown = ShownView::Shown;
    ShownView messages { journal, "dialogs: message " };
    ShownView questions { journal, "dialogs: ask " };
    // Answers for the next questions; No when none is left.
    std::deque<bool> answers;
    std::deque<std::optional<std::string>> fileNames;
    // Run while a message box or question is open (it handles events like the real one).
    std::function<void()> whileOpen;
    // Just the texts of the messages shown.
    std::vector<std::string> messageTexts() const;
};

class FakeDesktop final : public Desktop
{
public:
    Journal *journal = nullptr;
    void note(const std::string &call)
    {
        if (journal)
            journal->add("desktop", call);
    }
    void showHelp(const std::string &helpFile, std::function<void()> unavailable) override;
    void openFolder(const std::string &path) override;
    void openApplication(const std::string &path) override;
    void openTextEditor() override;
    JournalView calls { journal, "desktop: " };
    bool fail = false;
    // What the last help request runs if the viewer then finds no way to show it.
    std::function<void()> helpUnavailable;
};

class FakeSystem final : public SystemActions
{
public:
    Journal *journal = nullptr;
    void note(const std::string &call)
    {
        if (journal)
            journal->add("system", call);
    }
    void shutdown() override { note("shutdown"); }
    void reboot() override { note("reboot"); }
    JournalView calls { journal, "system: " };
};

class FakeAutostartEntry final : public AutostartEntry
{
public:
    Journal *journal = nullptr;
    void note(const std::string &call)
    {
        if (journal)
            journal->add("startup", call);
    }
    void setValue(const std::string &name, const std::string &data) override;
    std::map<std::string, std::string> values;
    JournalView calls { journal, "startup: " };
};

class FakeFiles final : public FileSystem
{
public:
    std::string dataFolder() const override { return dataDir; }
    std::vector<std::string> listFiles(const std::string &folder, const std::string &extension) const override;
    bool exists(const std::string &path) const override { return existing.count(path) > 0; }
    std::string programPath() const override { return program; }

    std::string dataDir; // set by FakePlatform to a temporary folder
    std::string program = "/usr/bin/ombrel";
    // Folder -> file names, in listing order.
    std::map<std::string, std::vector<std::string>> folders;
    std::set<std::string> existing;
    bool failList = false;
};

class FakeDrive final : public OpticalDrive
{
public:
    Journal *journal = nullptr;
    void note(const std::string &call)
    {
        if (journal)
            journal->add("drive", call);
    }
    std::string firstDrive() override;
    DiscProbe probe(const std::string &drive) override;
    std::vector<std::string> listVideoFiles(const std::string &drive) override;
    void openDisc(const std::string &drive) override;
    void setDoor(const std::string &drive, bool open) override;

    // The drive's name; empty for a computer without one.
    std::string drive = "cd";
    // What is in the drive: nothing readable, a disc that lists nothing, or a readable disc.
    enum class Disc
    {
        None,
        Empty,
        Data,
        Video
    } disc
        = Disc::None;
    // The MPEGAV/*.DAT names of a Video CD.
    std::vector<std::string> videoFiles = { "AVSEQ01.DAT", "AVSEQ02.DAT", "AVSEQ03.DAT" };
    // The desktop cannot show the disc: openDisc throws.
    bool failOpen = false;
    JournalView calls { journal, "drive: " };
};

class FakeProcesses final : public Processes
{
public:
    Journal *journal = nullptr;
    void note(const std::string &call)
    {
        if (journal)
            journal->add("processes", call);
    }
    bool playerFound() override { return hasPlayer; }
    ProcessHandle launchPlayer(const std::string &drive, const std::string &fileName) override;
    PlayerState state(ProcessHandle handle) override;

    bool hasPlayer = true;
    bool failLaunch = false;
    std::set<ProcessHandle> running;
    // Players that, once ended, ended with an error.
    std::set<ProcessHandle> failing;
    // "drive fileName" of every launch, in order.
    JournalView launches { journal, "processes: launch " };
    // The newest player ends.
    void endAll() { running.clear(); }

private:
    ProcessHandle m_next = 100;
};

// Formats like the C locale: 24-hour "HH:mm:ss" and "dddd, d MMMM yyyy".
class FakeLocale final : public LocaleFormat
{
public:
    std::string timeText(const LocalDateTime &when) const override;
    std::string longDateText(const LocalDateTime &when) const override;
    std::optional<TimeOfDay> parseTime(const std::string &text) const override;
};

// Takes the program's trace and drops it: tests look at what the program did, not at what it said it did.
// A test about the trace itself asks for the lines to be kept.
class FakeLog final : public Log
{
public:
    bool enabled(LogCategory) const override { return true; }
    void write(LogCategory, const std::string &line) override
    {
        if (keep)
            lines.push_back(line);
    }
    bool keep = false;
    std::vector<std::string> lines;
};

} // namespace ombrel::test
