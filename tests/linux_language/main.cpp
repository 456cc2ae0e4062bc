/*
 * Runs the language tests in a private home folder, returning 2 if it can't be made, on Qt's
 * offscreen platform so that widgets need no display.
 */
#include "support/PrivateHome.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char *argv[])
{
    const ombrel::test::PrivateHome home;
    if (!home.isValid())
        return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
