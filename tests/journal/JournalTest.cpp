/*
 * Checks Journal::forget, whose bookkeeping skips entries already known to hold no match. A table
 * of step scripts covers orders where one prefix's forget moves another prefix's entries, nested
 * prefixes and clear. A long random run compares the journal after each step with a plain vector
 * filtered by a full scan.
 */
#include "Journal.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <random>

using namespace ombrel::test;

namespace {

struct ForgetCase
{
    const char *name;
    // Steps: "+who what" adds, "-prefix" forgets, "!" clears.
    std::vector<std::string> steps;
    std::vector<std::string> expected;
};

// Names the case in test listings.
void PrintTo(const ForgetCase &forgetCase, std::ostream *out)
{
    *out << forgetCase.name;
}

// A step "+a 1" splits at its first space: who is "a", what is "1", and add stores "a: 1".
void run(Journal &journal, const std::string &step)
{
    if (step == "!")
        journal.clear();
    else if (step[0] == '-')
        journal.forget(step.substr(1));
    else {
        const std::size_t space = step.find(' ');
        journal.add(step.substr(1, space - 1), step.substr(space + 1));
    }
}

} // namespace

class Forget : public ::testing::TestWithParam<ForgetCase>
{
};

TEST_P(Forget, TakesOutEveryEntryOfThePrefixAndKeepsTheOrderOfTheRest)
{
    Journal journal;
    for (const std::string &step : GetParam().steps)
        run(journal, step);
    EXPECT_EQ(journal.entries, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Journal, Forget,
    ::testing::Values(ForgetCase { "twice", { "+a 1", "+b 1", "-a: ", "+a 2", "+b 2", "-a: " }, { "b: 1", "b: 2" } },
        // Forgetting b moves a's later entry in front of where a was last forgotten.
        ForgetCase { "otherMovesEntriesForward", { "+a 1", "+b 1", "-a: ", "+a 2", "-b: ", "-a: " }, {} },
        ForgetCase { "nestedPrefixes",
            { "+p launch x", "+p wait y", "-p: launch ", "+p launch z", "-p: ", "+p launch w", "-p: launch " }, {} },
        ForgetCase { "afterClear", { "+a 1", "-a: ", "+b 1", "+b 2", "!", "+a 2", "+a 3", "-a: " }, {} },
        ForgetCase { "nothingToForget", { "+a 1", "-b: ", "+b 1", "-b: " }, { "a: 1" } }),
    [](const ::testing::TestParamInfo<ForgetCase> &param) { return param.param.name; });

TEST(Journal, ForgetMatchesAFullScanOverALongMixedRun)
{
    const std::vector<std::string> who = { "a", "b", "c" };
    // A fixed seed makes the 5000 steps the same on every run, so a failing step number can be
    // replayed.
    std::mt19937 random(7);
    Journal journal;
    std::vector<std::string> model;
    for (int i = 0; i < 5000; ++i) {
        const std::string prefix = who[random() % who.size()] + ": ";
        // About one step in four forgets, so entries pile up between forgets and each prefix's
        // clean mark is tested after other prefixes have moved entries.
        if (random() % 4 == 0) {
            journal.forget(prefix);
            std::erase_if(model, [&](const std::string &entry) { return entry.rfind(prefix, 0) == 0; });
        } else {
            journal.add(prefix.substr(0, 1), std::to_string(i));
            model.push_back(prefix + std::to_string(i));
        }
        ASSERT_EQ(journal.entries, model) << "step " << i;
    }
}
