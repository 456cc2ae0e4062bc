/*
 * Starting the application on the fake platform puts an icon in the tray.
 */
#include "FakePlatform.h"

#include <gtest/gtest.h>

using namespace ombrel;
using namespace ombrel::test;

TEST(Smoke, Starts)
{
    AppHarness h;
    h.app->Start();
    EXPECT_TRUE(h.fake.tray.present);
}
