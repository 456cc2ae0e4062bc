/*
 * Checks the three orders in which the settings schema lists its twenty keys for loading, saving
 * and resetting a profile, and that all three hold the same key objects. Each order is compared as
 * "section/key" names. The orders differ only in the Assistant keys before and the Timer keys
 * after the ten Play VCD and StartUp keys, which all three share in one sequence. joined therefore
 * builds each expected list from its own head and tail around kPlayAndStartUp.
 */
#include "settings/SettingsSchema.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace ombrel;

namespace {

std::vector<std::string> names(const SettingOrder &order)
{
    std::vector<std::string> found;
    // Section and key are joined with '/', so a key such as Assistant/Assistant stays distinct
    // from its section's other keys.
    for (const SettingKey *key : order)
        found.push_back(std::string(key->section) + "/" + key->key);
    return found;
}

const std::vector<std::string> kPlayAndStartUp = { "Play VCD/AutoPlayVCD", "Play VCD/HideAfterPlay",
    "Play VCD/EjectCDAfterClose", "Play VCD/CloseAfterEjection", "Play VCD/OpenDataCD", "StartUp/RunAtStartup",
    "StartUp/Time", "StartUp/Data", "StartUp/Text", "StartUp/TextToSpeak" };

std::vector<std::string> joined(std::vector<std::string> head, const std::vector<std::string> &tail)
{
    head.insert(head.end(), kPlayAndStartUp.begin(), kPlayAndStartUp.end());
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

TEST(SettingsSchema, LoadOrder)
{
    EXPECT_EQ(names(loadOrder()),
        joined({ "Assistant/RandomAssistants", "Assistant/SoundEffect", "Assistant/Assistant", "Assistant/BallonEffect",
                   "Assistant/SpeakTime", "Assistant/ShowAssistant" },
            { "Timer/Option", "Timer/TimerTime", "Timer/Enable&Disable", "Timer/ApplicatonPath" }));
}

TEST(SettingsSchema, SaveOrder)
{
    EXPECT_EQ(names(saveOrder()),
        joined({ "Assistant/BallonEffect", "Assistant/Assistant", "Assistant/SoundEffect", "Assistant/SpeakTime",
                   "Assistant/ShowAssistant", "Assistant/RandomAssistants" },
            { "Timer/Option", "Timer/Enable&Disable", "Timer/TimerTime", "Timer/ApplicatonPath" }));
}

TEST(SettingsSchema, ResetOrder)
{
    EXPECT_EQ(names(resetOrder()),
        joined({ "Assistant/SoundEffect", "Assistant/BallonEffect", "Assistant/SpeakTime", "Assistant/ShowAssistant",
                   "Assistant/RandomAssistants", "Assistant/Assistant" },
            { "Timer/Option", "Timer/TimerTime", "Timer/ApplicatonPath", "Timer/Enable&Disable" }));
}

// The same twenty keys with the same options and defaults in all three orders.
TEST(SettingsSchema, OrdersHoldTheSameKeys)
{
    // Compares pointers, so each key must be the very SettingKey object of the load order,
    // carrying the same option and default; the name tests above fix each order at twenty entries.
    for (const SettingOrder *order : { &saveOrder(), &resetOrder() }) {
        for (const SettingKey *key : loadOrder())
            EXPECT_NE(std::find(order->begin(), order->end(), key), order->end()) << key->key;
    }
}

} // namespace
