// GoogleTest entry for tests that drive Qt widgets and libmpv, set up as the program does it:
// the application object exists before any fixture builds a widget.
#include "ProgramSetup.h"

#include <gtest/gtest.h>

using namespace quorlin;

int main(int argc, char** argv)
{
    // Listing the tests at build time happens without a display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const auto app = makeApplication(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
