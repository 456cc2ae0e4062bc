#include "support/PrivateHome.h"

#include <QApplication>

#include <gtest/gtest.h>

// The character control needs a Qt application. The platform comes from the test's environment; without
// one (as when the tests are listed at build time) nothing is shown on any screen.
int main(int argc, char **argv)
{
    const ombrel::test::PrivateHome home;
    if (!home.isValid())
        return 2;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
