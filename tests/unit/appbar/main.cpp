#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // These tests check the part of docking that works without a window system; test
    // discovery runs the binary without the test environment, so make sure of it here.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
