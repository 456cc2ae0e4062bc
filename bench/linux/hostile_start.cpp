// Start-up costs of what users' folders can hold: a profile of 50 MB and a characters folder of 10,000 files;
// and what a save that changes every value costs. The logic runs on the fake platform with the real file system
// listing and writes; prints times, durable writes and peak memory.
#include "FakePlatform.h"
#include "platform/linux/settings/LinuxFileSystem.h"
#include "platform/linux/settings/PosixDurableFiles.h"
#include "settings/SettingsSchema.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>

using namespace ombrel;
using namespace ombrel::test;

namespace {

// ru_maxrss is reported in KiB on Linux and is the peak over the whole process so far, so it never
// falls: a reading after a step only shows that step if it went above every earlier peak.
long peakKib()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// User plus system time of the whole process, every thread included. The microsecond parts are
// added before dividing, so a sum above one second still comes out right.
double cpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Runs body once and returns its wall time in milliseconds; steady_clock keeps the result free of
// changes to the system clock.
template<typename Body> double millisecondsOf(Body &&body)
{
    const auto start = std::chrono::steady_clock::now();
    body();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The real writes, counted, with or without their syncs, to show what the syncs cost.
class MeasuredDisk final : public DurableFiles
{
public:
    MeasuredDisk(DurableFiles &inner, bool sync)
        : m_inner(inner)
        , m_sync(sync)
    {
    }
    // Counts every call, including those where the inner create returns null. A file that was made
    // is wrapped so that its sync can be skipped.
    std::unique_ptr<NewFile> create(const std::string &path) override
    {
        ++created;
        std::unique_ptr<NewFile> file = m_inner.create(path);
        return file ? std::make_unique<File>(std::move(file), m_sync) : nullptr;
    }
    Leftover removeAbandoned(const std::string &path) override { return m_inner.removeAbandoned(path); }
    // Without syncs it reports success and never touches the folder; with them it passes the call
    // on.
    bool syncFolder(const std::string &folder) override { return !m_sync || m_inner.syncFolder(folder); }
    std::optional<FileIdentity> identity(const std::string &path) const override { return m_inner.identity(path); }

    // Files made for writes so far.
    int created = 0;

private:
    class File final : public NewFile
    {
    public:
        File(std::unique_ptr<NewFile> inner, bool sync)
            : m_file(std::move(inner))
            , m_sync(sync)
        {
        }
        bool write(std::string_view data) override { return m_file->write(data); }
        // Without syncs each file reports a successful sync, but its write and moveTo still reach
        // the disk. The plain and synced runs therefore differ only in the syncs.
        bool sync() override { return !m_sync || m_file->sync(); }
        bool moveTo(const std::string &path) override { return m_file->moveTo(path); }

    private:
        std::unique_ptr<NewFile> m_file;
        bool m_sync;
    };
    DurableFiles &m_inner;
    bool m_sync;
};

// The application with a real file system under folder, writing with or without the syncs; everything else
// fake.
struct Harness
{
    // Members are built in declaration order: files and posix before disk, which binds to posix,
    // and all of them before platform and app, which hold them. Moving a member above one it uses
    // would hand it an unbuilt object.
    Harness(const std::filesystem::path &folder, bool sync)
        : files((folder / "data").string())
        , disk(posix, sync)
    {
        // As the real platform does once at start; the first load writes into it.
        std::filesystem::create_directories(folder / "data");
        files.createDataFolder();
    }
    FakePlatform fake;
    linux_platform::LinuxFileSystem files;
    linux_platform::PosixDurableFiles posix;
    MeasuredDisk disk;
    Platform platform { fake.clock, fake.events, fake.ticks, fake.agent, fake.icon, fake.window, fake.about,
        fake.dialogs, fake.desktop, files, disk, fake.drive, fake.processes, fake.system, fake.autostart, fake.locale,
        fake.log };
    Ombrel app { platform };
};

void largeProfile(const std::filesystem::path &folder, bool sync)
{
    // This first harness writes the twenty keys and then puts the filler in front of them. The
    // second harness below is what gets measured.
    Harness h(folder, sync);
    h.fake.agent.loadableFiles = { "Mocha.ACS" };
    h.app.options.addComboItem("Mocha");
    h.app.settings.SettingsAction("Load Setting"); // writes the twenty keys
    {
        // Fifty megabytes of other keys ahead of them, as a synced or hand-edited file might hold.
        const std::string path = h.app.settings.profilePath();
        std::ifstream in(path, std::ios::binary);
        const std::string keys((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << "[Other]\n";
        // Each line is 38 bytes plus the digits of i. The loop stops at the first line that takes
        // the total to 50,000,000 bytes or more, which is roughly a million lines.
        for (std::size_t written = 0, i = 0; written < 50u * 1000 * 1000; ++i) {
            const std::string line = "key" + std::to_string(i) + "=some value of a program long gone\n";
            out << line;
            written += line.size();
        }
        // The application's own keys come last, so reading them means getting through the whole 50
        // MB first.
        out << keys;
    }
    std::filesystem::last_write_time(
        h.app.settings.profilePath(), std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    // Taken before the second harness exists, so the peak printed later reflects its load and
    // saves only if they go above this.
    const long before = peakKib();
    // A fresh application on the same folder opens the inflated profile, as a start would.
    Harness second(folder, sync);
    second.fake.agent.loadableFiles = { "Mocha.ACS" };
    second.app.options.addComboItem("Mocha");
    const double load = millisecondsOf([&] { second.app.settings.SettingsAction("Load Setting"); });
    const double saveSame = millisecondsOf([&] { second.app.settings.SettingsAction("Save Setting"); });
    // Changes one value after the unchanged save, so the next save has exactly one difference to
    // write.
    second.app.options.setText(Control::txtStartup, "Hello");
    const double saveChanged = millisecondsOf([&] { second.app.settings.SettingsAction("Save Setting"); });
    std::printf("50 MB profile (%ju bytes), %s\n",
        std::uintmax_t(std::filesystem::file_size(h.app.settings.profilePath())),
        sync ? "with fsync" : "without fsync");
    std::printf("  start's load                      : %9.1f ms\n", load);
    std::printf("  save, nothing changed             : %9.1f ms\n", saveSame);
    std::printf("  save, one value changed           : %9.1f ms\n", saveChanged);
    std::printf("  peak memory                       : %9ld KiB (%ld KiB before)\n", peakKib(), before);
}

// Saves of the twenty keys, nineteen of them changed each time (the alarm's toggle saves by itself), as in a
// save after a reset.
void changedSaves(const std::filesystem::path &folder, bool sync)
{
    constexpr int kSaves = 20;
    Harness h(folder, sync);
    h.fake.agent.loadableFiles = { "Mocha.ACS", "Pebble.ACS" };
    OptionsState &options = h.app.options;
    options.addComboItem("Mocha");
    options.addComboItem("Pebble");
    h.app.settings.SettingsAction("Load Setting");
    // Leaves out any files the load created, so the average below counts only the saves' own
    // writes.
    const int createdBefore = h.disk.created;
    const double spent = millisecondsOf([&] {
        for (int i = 0; i < kSaves; ++i) {
            for (const SettingKey *key : saveOrder()) {
                if (key->kind == SettingKind::CheckBox && key->option != Control::chkEnableTimer)
                    options.setValue(key->option, i % 2);
            }
            // Two combo items make i % 2 a valid index; the timer option cycles through three.
            options.setComboIndex(i % 2);
            options.selectTimerOption(i % 3);
            // Each text includes i, so it is new on every pass.
            options.setText(Control::txtStartup, "Hello " + std::to_string(i));
            options.setText(Control::txtTimer, "7:" + std::to_string(i) + ":0");
            options.setText(Control::txtApplicationPath, "/usr/bin/app" + std::to_string(i));
            h.app.settings.SettingsAction("Save Setting");
        }
    });
    std::printf("20-key profile, nineteen values changed, %s\n", sync ? "with fsync" : "without fsync");
    // The number of files created divided by 20 saves; it may be fractional if saves create
    // different numbers of files.
    std::printf("  save                              : %9.2f ms (%.1f durable writes)\n", spent / kSaves,
        double(h.disk.created - createdBefore) / kSaves);
}

void manyCharacters(const std::filesystem::path &folder)
{
    // The listing only reads files, so this harness's sync choice does not affect the timing.
    Harness h(folder, true);
    const std::filesystem::path characters = h.app.assistant.characterFolder();
    std::filesystem::create_directories(characters);
    for (int i = 0; i < 10000; ++i)
        std::ofstream(characters / ("Char" + std::to_string(i) + ".ACS")).put('\n');
    const long before = peakKib();
    const double cpuBefore = cpuSeconds();
    const double list = millisecondsOf([&] { h.app.assistant.FillCharacterList(); });
    // The combo count shows how many of the files the listing took in.
    std::printf("10,000 character files (%d listed)\n", h.app.options.comboCount());
    std::printf(
        "  listing                           : %9.1f ms (%.2f s of processor time)\n", list, cpuSeconds() - cpuBefore);
    std::printf("  peak memory                       : %9ld KiB (%ld KiB before)\n", peakKib(), before);
}

} // namespace

int main()
{
    // mkdtemp replaces the trailing XXXXXX in place, which needs the string's own writable buffer;
    // if no folder is made, the run exits with 1.
    std::string pattern = (std::filesystem::temp_directory_path() / "ombrel-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return 1;
    const std::filesystem::path folder = pattern;
    // Each run gets its own subfolder, so no harness sees the profiles or characters another one
    // wrote.
    manyCharacters(folder / "characters");
    changedSaves(folder / "saves-plain", false);
    changedSaves(folder / "saves-synced", true);
    // Alternated, so that both see the same machine.
    for (int round = 0; round < 2; ++round) {
        largeProfile(folder / ("profile" + std::to_string(round) + "-plain"), false);
        largeProfile(folder / ("profile" + std::to_string(round) + "-synced"), true);
    }
    std::error_code ignored;
    // The error_code overload reports a failed cleanup in ignored instead of throwing, so the run
    // still ends with 0.
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
