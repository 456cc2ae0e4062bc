#include "support/PrivateHome.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

// The player launcher needs Qt's event loop to learn that its processes ended.
int main(int argc, char *argv[])
{
    const ombrel::test::PrivateHome home;
    if (!home.isValid())
        return 2;
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
