/*
 * Checks which Qt platform is asked for so that the bar can dock, and the one-line messages given
 * when it cannot dock or when there is no display. Most tests fill in the environment by hand and
 * go through a table, where an empty expected text means that no message may appear. Two tests
 * instead read the environment from real variables and arguments; they alter process-wide
 * variables, so what they set or remove matters to tests that run later.
 */
#include "DisplayPlatform.h"

#include <gtest/gtest.h>
#include <vector>

using namespace quorlin;

namespace {

DisplayEnvironment session(bool wayland, const char* display, const char* chosen = "")
{
    // Leaves waylandDisplay alone; the no-display test fills it in itself. The source text is
    // written only when a platform was chosen, in the form used for a choice made through the
    // variable.
    DisplayEnvironment environment;
    environment.wayland = wayland;
    environment.x11Display = display;
    environment.chosenPlatform = chosen;
    if (*chosen)
        environment.choiceSource = QStringLiteral("QT_QPA_PLATFORM=") + QLatin1String(chosen);
    return environment;
}

struct PlatformCase
{
    const char* what;
    DisplayEnvironment environment;
    // Empty when Qt's own choice or the user's is to stand.
    QByteArray asked;       // what Qt is asked for
    // Given separately because the request is a list: "xcb;wayland" runs on xcb when the X server
    // answers and on wayland when it does not, and only the second case needs a reason.
    const char* platform;   // what Qt then runs on
    const char* reasonPart; // in the one line; empty: nothing is said
};

TEST(DisplayPlatform, AsksForX11WhereTheBarCanDockAndSaysWhyWhereItCannot)
{
    const PlatformCase cases[] = {
        {"Wayland with Xwayland", session(true, ":1"), "xcb;wayland", "xcb", ""},
        {"Xwayland does not answer", session(true, ":1"), "xcb;wayland", "wayland",
         "the X server at DISPLAY=:1 does not answer"},
        {"Wayland without an X server", session(true, ""), "", "wayland",
         "this Wayland session has no X server (DISPLAY is not set)"},
        {"the user chose Wayland", session(true, ":1", "wayland"), "", "wayland",
         "the wayland platform was chosen (QT_QPA_PLATFORM=wayland)"},
        {"the user chose X11", session(true, ":1", "xcb"), "", "xcb", ""},
        {"an X11 session", session(false, ":0"), "", "xcb", ""},
        {"tests off screen", session(true, ":1", "offscreen"), "", "offscreen", ""},
        {"another platform", session(false, "", "eglfs"), "", "eglfs",
         "the eglfs platform was chosen"},
    };
    for (const PlatformCase& c : cases) {
        EXPECT_EQ(platformForDocking(c.environment), c.asked) << c.what;
        const QString reason = whyTheBarCannotDock(QLatin1String(c.platform), c.environment);
        if (!*c.reasonPart) {
            EXPECT_TRUE(reason.isEmpty()) << c.what << ": " << reason.toStdString();
            // Silence was expected, and the checks below would fail on an empty line.
            continue;
        }
        EXPECT_TRUE(reason.contains(QLatin1String(c.reasonPart))) << reason.toStdString();
        EXPECT_TRUE(reason.startsWith(QLatin1String("quorlin-player: cannot dock")))
            << reason.toStdString();
        EXPECT_FALSE(reason.contains(u'\n')) << c.what;
    }
}

TEST(DisplayPlatform, ThePlatformArgumentIsTheUsersChoiceBeforeTheVariable)
{
    // Variable and argument disagree on purpose, so the result shows which of them wins.
    qputenv("QT_QPA_PLATFORM", "wayland");
    std::vector<QByteArray> words{"quorlin-player", "--platform", "xcb"};
    std::vector<char*> argv;
    // Each pointer refers to a buffer owned by words, which must stay alive and unchanged while
    // argv is used.
    for (QByteArray& word : words)
        argv.push_back(word.data());
    DisplayEnvironment environment = DisplayEnvironment::read(int(argv.size()), argv.data());
    EXPECT_EQ(environment.chosenPlatform, "xcb");
    // The option was typed with two dashes but is reported with one.
    EXPECT_EQ(environment.choiceSource, QStringLiteral("-platform xcb"));

    // A count of 1 hides the platform argument, so the same array now falls back to the variable.
    environment = DisplayEnvironment::read(1, argv.data());
    EXPECT_EQ(environment.chosenPlatform, "wayland");
    EXPECT_EQ(environment.choiceSource, QStringLiteral("QT_QPA_PLATFORM=wayland"));
    // Removed so that later tests in this process do not see the choice.
    qunsetenv("QT_QPA_PLATFORM");
}

struct NoDisplayCase
{
    const char* what;
    const char* chosen;   // the platform asked for; empty: Qt's own choice
    const char* x11;      // DISPLAY
    const char* wayland;  // WAYLAND_DISPLAY
    // Only part of the line. For a list of platforms one reachable display is enough:
    // "xcb;wayland" with just WAYLAND_DISPLAY set says nothing, and with neither set it names both
    // variables.
    const char* variable; // what the one line asks to set; empty: nothing is said
};

TEST(DisplayPlatform, SaysWhichVariableToSetWhenThereIsNoDisplay)
{
    const NoDisplayCase cases[] = {
        {"an X11 session", "", ":0", "", ""},
        {"a Wayland session", "", "", "wayland-0", ""},
        {"nothing at all", "", "", "", "set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland)"},
        {"X11 chosen without an X server", "xcb", "", "wayland-0", "set DISPLAY for"},
        {"Wayland chosen without a compositor", "wayland", ":0", "", "set WAYLAND_DISPLAY for"},
        {"Wayland's EGL variant", "wayland-egl", "", "", "set WAYLAND_DISPLAY for"},
        {"a list, one of them there", "xcb;wayland", "", "wayland-0", ""},
        {"a list, none there", "xcb;wayland", "", "", "set DISPLAY or WAYLAND_DISPLAY for"},
        {"a platform with options", "xcb:nograb", "", "", "set DISPLAY for"},
        {"tests off screen", "offscreen", "", "", ""},
        {"a platform that needs neither", "vnc", "", "", ""},
    };
    for (const NoDisplayCase& c : cases) {
        // The wayland flag is false in every row, even those with a compositor, so the expected
        // answers must follow from the display names and the chosen platform.
        DisplayEnvironment environment = session(false, c.x11, c.chosen);
        environment.waylandDisplay = c.wayland;
        const QString line = whyThereIsNoDisplay(environment);
        if (!*c.variable) {
            EXPECT_TRUE(line.isEmpty()) << c.what << ": " << line.toStdString();
            continue;
        }
        EXPECT_TRUE(line.startsWith(QLatin1String("quorlin-player: no display"))) << c.what;
        EXPECT_TRUE(line.contains(QLatin1String(c.variable)))
            << c.what << ": " << line.toStdString();
        // A chosen platform is quoted at the end exactly as given, including options such as
        // ":nograb".
        if (*c.chosen) {
            EXPECT_TRUE(line.endsWith(QLatin1String(c.chosen))) << line.toStdString();
        }
        EXPECT_FALSE(line.contains(u'\n')) << c.what;
    }
}

TEST(DisplayPlatform, TheDisplayArgumentNamesTheXServer)
{
    // With the variable gone, ":7" can only have come from the argument.
    qunsetenv("DISPLAY");
    std::vector<QByteArray> words{"quorlin-player", "-display", ":7"};
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    const DisplayEnvironment environment = DisplayEnvironment::read(int(argv.size()), argv.data());
    EXPECT_EQ(environment.x11Display, ":7");
    EXPECT_TRUE(whyThereIsNoDisplay(environment).isEmpty());
}

} // namespace
