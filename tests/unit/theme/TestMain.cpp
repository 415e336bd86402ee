#include <QApplication>
#include <gtest/gtest.h>

// Stylers colour widgets, which need their application object before any fixture builds one.
int main(int argc, char** argv)
{
    // Test discovery runs this program outside ctest's environment as well.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
