#include "TestSupport.h"
#include "support/PrivateHome.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    const ombrel::test::PrivateHome home;
    if (!home.isValid())
        return 2;
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Never the real system bus, whatever the test runner's environment says.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/ombrel-test-system-bus");
    QTemporaryDir stubFolder;
    if (!stubFolder.isValid())
        return 2;
    ombrel::test::setUpStubs(stubFolder.path());
    return RUN_ALL_TESTS();
}
