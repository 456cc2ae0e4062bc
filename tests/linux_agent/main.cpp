#include <QApplication>

#include <gtest/gtest.h>

// The character control needs a Qt application; the platform is chosen by the test's environment.
int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
