// How long the assistant's random pick and character listing take on the fake platform.
#include "FakePlatform.h"

#include <chrono>
#include <cstdio>
#include <map>

using namespace ombrel;
using namespace ombrel::test;

namespace {

template<typename Body> double nanosecondsPerRun(int runs, Body &&body)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i)
        body();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    return std::chrono::duration<double, std::nano>(elapsed).count() / runs;
}

} // namespace

int main()
{
    AppHarness h;
    modAssistant &assistant = h.app->assistant;
    constexpr int kRuns = 20000;

    // The pair { 0, -1 } has hi below lo, so no value can satisfy both bounds and every call
    // counts as outside, which prints 100 %.
    const std::pair<std::int16_t, std::int16_t> ranges[] = { { 0, 0 }, { 0, 3 }, { 0, 9 }, { 0, 100 }, { 0, -1 } };
    for (const auto &[lo, hi] : ranges) {
        int outside = 0;
        // The init-captures copy lo and hi because C++17 lambdas cannot capture structured
        // bindings directly.
        const double ns = nanosecondsPerRun(kRuns, [&, lo = lo, hi = hi] {
            const std::int16_t value = assistant.RandomBetween(lo, hi);
            if (value < lo || value > hi)
                ++outside;
        });
        std::printf("RandomBetween(%d, %d): %.0f ns per call, %.3f %% outside the range\n", lo, hi, ns,
            100.0 * outside / kRuns);
    }

    // A std::map keeps the values sorted, so the shares print in rising order.
    std::map<int, int> counts;
    for (int i = 0; i < kRuns; ++i)
        ++counts[assistant.RandomBetween(0, 3)];
    std::printf("RandomBetween(0, 3) over %d calls:", kRuns);
    for (const auto &[value, count] : counts)
        std::printf(" %d:%.1f%%", value, 100.0 * count / kRuns);
    std::printf("\n");

    const std::string folder = h.fake.files.dataDir + "/MSAgent/Chars";
    // The names count down from char1000, and odd numbers get a lower-case extension, so the
    // listing sees both cases.
    for (int i = 1000; i > 0; --i)
        h.fake.files.folders[folder].push_back("char" + std::to_string(i) + (i % 2 ? ".acs" : ".ACS"));
    // Each timed run also builds a harness and copies all 1000 names, so that cost is part of the
    // figure.
    const double listing = nanosecondsPerRun(20, [&] {
        AppHarness fresh;
        fresh.fake.files = h.fake.files;
        fresh.app->assistant.FillCharacterList();
    });
    std::printf("FillCharacterList with 1000 files: %.2f ms\n", listing / 1e6);
    return 0;
}
