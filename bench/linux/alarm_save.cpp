// How long the save that releases a firing alarm holds the GUI thread: the whole profile written beside the old
// one, put on the disk, renamed over it and its folder synced, with the real file system; and the same write
// without the two syncs, to show what they cost. Run: bench_alarm_save [FOLDER] (a temporary folder by default;
// name a folder on the disk that holds your home to measure that disk).
#include "platform/linux/Factories.h"
#include "settings/classINI.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace ombrel;

namespace {

constexpr int kSaves = 40;

// The real durable files with their syncs left out.
class WithoutSyncs final : public DurableFiles
{
public:
    explicit WithoutSyncs(DurableFiles &real)
        : m_real(real)
    {
    }
    std::unique_ptr<NewFile> create(const std::string &path) override
    {
        std::unique_ptr<NewFile> file = m_real.create(path);
        return file ? std::make_unique<Unsynced>(std::move(file)) : nullptr;
    }
    Leftover removeAbandoned(const std::string &path) override { return m_real.removeAbandoned(path); }
    bool syncFolder(const std::string &) override { return true; }
    std::optional<FileIdentity> identity(const std::string &path) const override { return m_real.identity(path); }

private:
    class Unsynced final : public NewFile
    {
    public:
        explicit Unsynced(std::unique_ptr<NewFile> file)
            : m_file(std::move(file))
        {
        }
        bool write(std::string_view data) override { return m_file->write(data); }
        bool sync() override { return true; }
        bool moveTo(const std::string &path) override { return m_file->moveTo(path); }

    private:
        std::unique_ptr<NewFile> m_file;
    };
    DurableFiles &m_real;
};

// The profile as a user's looks, twenty keys in four sections.
const char *const kProfile = "[Assistant]\r\nBallonEffect=1\r\nAssistant=0\r\nSoundEffect=1\r\nSpeakTime=0\r\n"
                             "ShowAssistant=1\r\nRandomAssistants=0\r\n[Play VCD]\r\nAutoPlayVCD=1\r\n"
                             "HideAfterPlay=1\r\nEjectCDAfterClose=0\r\nCloseAfterEjection=1\r\nOpenDataCD=1\r\n"
                             "[StartUp]\r\nRunAtStartup=1\r\nTime=1\r\nData=1\r\nText=1\r\n"
                             "TextToSpeak=Welcome to ombrel 1.0\r\n[Timer]\r\nOption=2\r\nEnable&Disable=1\r\n"
                             "TimerTime=7:30:0\r\nApplicatonPath=/usr/bin/gedit\r\n";

void measure(const char *name, DurableFiles &disk, const std::filesystem::path &file)
{
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << kProfile;
    }
    classINI store(disk);
    store.Create(file.string());
    std::vector<double> ms;
    for (int i = 0; i < kSaves; ++i) {
        // Released, then armed again for the next round: each save changes one value, as the alarm's does.
        const std::string value = i % 2 == 0 ? "0" : "1";
        const auto start = std::chrono::steady_clock::now();
        const profile::Written written = store.write({ { "Timer", "Enable&Disable", value } });
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (written == profile::Written::No)
            std::printf("%s: write %d failed\n", name, i);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-14s %d saves: min %.2f ms, median %.2f ms, 90th %.2f ms, max %.2f ms\n", name, kSaves, ms.front(),
        ms[ms.size() / 2], ms[ms.size() * 9 / 10], ms.back());
}

} // namespace

int main(int argc, char **argv)
{
    const std::filesystem::path folder = argc > 1
        ? std::filesystem::path(argv[1])
        : std::filesystem::temp_directory_path() / ("ombrel-bench-save-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "OBv10.ini";
    std::printf("profile in %s\n", folder.c_str());
    std::unique_ptr<DurableFiles> real = linux_platform::makeDurableFiles();
    WithoutSyncs unsynced(*real);
    measure("durable", *real, file);
    measure("without syncs", unsynced, file);
    std::filesystem::remove(file);
    if (argc <= 1)
        std::filesystem::remove(folder);
    return 0;
}
