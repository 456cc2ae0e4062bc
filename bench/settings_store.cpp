// How long the profile store and the settings actions take on a real file in a temporary folder.
#include "FakePlatform.h"
#include "settings/classINI.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

using namespace ombrel;
using namespace ombrel::test;

namespace {

// Average wall time of one call of body, in microseconds; the run index goes to body so a run can
// vary its input, and every call below passes at least one run.
double microsecondsPerRun(int runs, const std::function<void(int)> &body)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i)
        body(i);
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / runs;
}

} // namespace

int main()
{
    // mkdtemp replaces the trailing "XXXXXX" in place and creates the folder, so the string must
    // stay writable and end in those six letters; if it fails, the bench ends with status 1.
    std::string pattern = (std::filesystem::temp_directory_path() / "ombrel-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return 1;
    const std::filesystem::path folder = pattern;

    FakePlatform fake;
    // The profile lives under the temporary folder, so the timings include real file access.
    fake.files.dataDir = (folder / "ombrel").string();
    // Only this file loads, and the combo below gets the one matching entry.
    fake.agent.loadableFiles = { "Mocha.ACS" };
    Ombrel app(fake.platform);
    app.options.addComboItem("Mocha");

    // The first load is timed alone because, as its printed label says, it also resets and writes
    // defaults.
    const double firstRun = microsecondsPerRun(1, [&](int) { app.settings.SettingsAction("Load Setting"); });
    const double load = microsecondsPerRun(200, [&](int) { app.settings.SettingsAction("Load Setting"); });
    const double saveSame = microsecondsPerRun(200, [&](int) { app.settings.SettingsAction("Save Setting"); });
    // Each run writes a different startup text ("Hello 0", "Hello 1", ...), so every save has a
    // changed value to write.
    const double saveChanged = microsecondsPerRun(100, [&](int i) {
        app.options.setText(Control::txtStartup, "Hello " + std::to_string(i));
        app.settings.SettingsAction("Save Setting");
    });
    // Each run counts three actions together: clear a box, save, then load the defaults.
    const double reset = microsecondsPerRun(50, [&](int) {
        app.options.setValue(Control::chkSpeakTime, 0);
        app.settings.SettingsAction("Save Setting");
        app.settings.SettingsAction("Load Default");
    });

    // A second store is opened on the profile the settings wrote, through the fake's disk, to time
    // single reads and writes.
    classINI store(fake.disk);
    store.Create(app.settings.profilePath());
    const double read = microsecondsPerRun(2000, [&](int) { store.Data("Timer", "Enable&Disable"); });
    // Alternating 0 and 1 means each write differs from the value before it.
    const double write = microsecondsPerRun(500, [&](int i) { store.Data("Timer", "Option", i % 2); });

    std::printf("profile store and settings actions (20-key file, temporary folder)\n");
    std::printf("  first run (load, reset, defaults) : %9.1f us\n", firstRun);
    std::printf("  load of a valid file              : %9.1f us\n", load);
    std::printf("  save, nothing changed             : %9.1f us\n", saveSame);
    std::printf("  save, one value changed           : %9.1f us\n", saveChanged);
    std::printf("  save of one change, then reset    : %9.1f us\n", reset);
    std::printf("  Data read                         : %9.1f us\n", read);
    std::printf("  Data write that changes the file  : %9.1f us\n", write);

    // A failure to remove the folder is ignored; the exit status stays 0.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
