/*
 * Runs every base test inside a PrivateHome, exiting with 2 when it is invalid.
 */
#include "support/PrivateHome.h"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    const ombrel::test::PrivateHome home;
    if (!home.isValid())
        return 2;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
