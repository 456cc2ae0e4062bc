// Start-up costs of what users' folders can hold: a profile of 50 MB and a characters folder of 10,000 files.
// The logic runs on the fake platform with the real file system listing and writes; prints times and peak memory.
#include "FakePlatform.h"
#include "platform/linux/settings/LinuxFileSystem.h"
#include "platform/linux/settings/PosixDurableFiles.h"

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

long peakKib()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

double cpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

template<typename Body> double millisecondsOf(Body &&body)
{
    const auto start = std::chrono::steady_clock::now();
    body();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The application with a real file system under folder, writing with fsync; everything else fake.
struct Harness
{
    explicit Harness(const std::filesystem::path &folder)
        : files((folder / "data").string())
    {
    }
    FakePlatform fake;
    linux_platform::LinuxFileSystem files;
    linux_platform::PosixDurableFiles disk;
    Platform platform { fake.clock, fake.events, fake.timer, fake.agent, fake.tray, fake.window, fake.about,
        fake.dialogs, fake.desktop, files, disk, fake.drive, fake.processes, fake.system, fake.startup, fake.locale,
        fake.log };
    Ombrel app { platform };
};

void largeProfile(const std::filesystem::path &folder)
{
    Harness h(folder);
    h.fake.agent.loadableFiles = { "Mocha.ACS" };
    h.app.options.addComboItem("Mocha");
    h.app.settings.SettingsAction("Load Setting"); // writes the twenty keys
    {
        // Fifty megabytes of other keys ahead of them, as a synced or hand-edited file might hold.
        const std::string path = h.app.settings.ProfilePath();
        std::ifstream in(path, std::ios::binary);
        const std::string keys((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << "[Other]\n";
        for (std::size_t written = 0, i = 0; written < 50u * 1000 * 1000; ++i) {
            const std::string line = "key" + std::to_string(i) + "=some value of a program long gone\n";
            out << line;
            written += line.size();
        }
        out << keys;
    }
    std::filesystem::last_write_time(
        h.app.settings.ProfilePath(), std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    const long before = peakKib();
    Harness second(folder);
    second.fake.agent.loadableFiles = { "Mocha.ACS" };
    second.app.options.addComboItem("Mocha");
    const double load = millisecondsOf([&] { second.app.settings.SettingsAction("Load Setting"); });
    const double saveSame = millisecondsOf([&] { second.app.settings.SettingsAction("Save Setting"); });
    second.app.options.setText(Control::txtStartup, "Hello");
    const double saveChanged = millisecondsOf([&] { second.app.settings.SettingsAction("Save Setting"); });
    std::printf(
        "50 MB profile (%ju bytes)\n", std::uintmax_t(std::filesystem::file_size(h.app.settings.ProfilePath())));
    std::printf("  start's load                      : %9.1f ms\n", load);
    std::printf("  save, nothing changed             : %9.1f ms\n", saveSame);
    std::printf("  save, one value changed           : %9.1f ms\n", saveChanged);
    std::printf("  peak memory                       : %9ld KiB (%ld KiB before)\n", peakKib(), before);
}

void manyCharacters(const std::filesystem::path &folder)
{
    Harness h(folder);
    const std::filesystem::path characters = h.app.assistant.CharacterFolder();
    std::filesystem::create_directories(characters);
    for (int i = 0; i < 10000; ++i)
        std::ofstream(characters / ("Char" + std::to_string(i) + ".ACS")).put('\n');
    const long before = peakKib();
    const double cpuBefore = cpuSeconds();
    const double list = millisecondsOf([&] { h.app.assistant.FillCharacterList(); });
    std::printf("10,000 character files (%d listed)\n", h.app.options.comboCount());
    std::printf(
        "  listing                           : %9.1f ms (%.2f s of processor time)\n", list, cpuSeconds() - cpuBefore);
    std::printf("  peak memory                       : %9ld KiB (%ld KiB before)\n", peakKib(), before);
}

} // namespace

int main()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "ombrel-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return 1;
    const std::filesystem::path folder = pattern;
    manyCharacters(folder / "characters");
    largeProfile(folder / "profile");
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
