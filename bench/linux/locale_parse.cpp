// How long reading a time text takes in a few locales, for the forms users type and for a refusal
// (which tries every form before it gives up).
#include "platform/linux/alarm/LinuxLocaleFormat.h"

#include <chrono>
#include <cstdio>

using ombrel::linux_platform::LinuxLocaleFormat;

int main()
{
    constexpr int kRounds = 20000;
    const char *const texts[] = { "7:30:0", "07:30:00", "7:30 PM", "abc" };
    for (const char *locale : { "C", "en_US", "de_DE", "fi_FI" }) {
        const LinuxLocaleFormat format { QLocale(QString::fromLatin1(locale)) };
        const std::string own = format.timeText({ 2026, 12, 12, 19, 5, 9, 0 });
        for (const std::string &text :
            { std::string(texts[0]), std::string(texts[1]), std::string(texts[2]), std::string(texts[3]), own }) {
            int accepted = 0;
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < kRounds; ++i)
                accepted += format.parseTime(text).has_value() ? 1 : 0;
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::printf("%-6s %-12s %-8s %.2f us per call\n", locale, ("\"" + text + "\"").c_str(),
                accepted ? "accepted" : "refused", seconds * 1e6 / kRounds);
        }
    }
    return 0;
}
