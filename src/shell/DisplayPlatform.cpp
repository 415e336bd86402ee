/*
 * Turns the command line and the environment into one DisplayEnvironment, from which come both the
 * platform list to request and the one-line messages about docking or a missing display.
 * preferDockingPlatform reads that snapshot first and only then writes QT_QPA_PLATFORM, so the
 * snapshot it returns still tells the user's choice from the program's own. The write has to come
 * before the application object, because Qt picks its platform while constructing it. The other
 * functions change nothing: they decide from the snapshot they are given.
 */
#include "DisplayPlatform.h"

#include "identity/ProgramIdentity.h"

#include <QStringList>

namespace quorlin {

namespace {

constexpr char X11Platform[] = "xcb";
constexpr char X11ThenWayland[] = "xcb;wayland";
constexpr char PlatformVariable[] = "QT_QPA_PLATFORM";
// Platforms with nobody in front of them: the tests' own.
constexpr const char* UnattendedPlatforms[] = {"offscreen", "minimal"};

constexpr char WaylandPlatform[] = "wayland";

// Qt takes "-NAME VALUE" and "--NAME VALUE" for its own options (platform, display).
QByteArray qtArgument(int argc, char** argv, const QByteArray& name)
{
    // The loop stops one short of the end so that argv[i + 1] is a real value: a trailing
    // "-platform" with nothing after it counts as not given. The first match wins.
    for (int i = 1; i + 1 < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == '-' + name || argument == "--" + name)
            return QByteArray(argv[i + 1]);
    }
    return {};
}

// Whether Qt's platform NAME finds the display it needs in the environment. Platforms other
// than X11 and Wayland (offscreen, eglfs, vnc...) bring or need none of these variables.
bool platformHasDisplay(const QByteArray& name, const DisplayEnvironment& environment)
{
    if (name == X11Platform)
        return !environment.x11Display.isEmpty();
    // A prefix match, so that variants such as "wayland-egl" need WAYLAND_DISPLAY too; X11 is
    // matched by its exact name.
    if (name.startsWith(WaylandPlatform))
        return !environment.waylandDisplay.isEmpty();
    return true;
}

} // namespace

DisplayEnvironment DisplayEnvironment::read(int argc, char** argv)
{
    DisplayEnvironment environment;
    environment.chosenPlatform = qtArgument(argc, argv, "platform");
    // The argument beats the variable, and an empty value in either counts as no choice.
    // choiceSource then ends up as a bare "QT_QPA_PLATFORM=", which the messages use only when
    // chosenPlatform is filled.
    if (!environment.chosenPlatform.isEmpty()) {
        environment.choiceSource = QStringLiteral("-platform ");
    } else {
        environment.chosenPlatform = qgetenv(PlatformVariable);
        environment.choiceSource = QLatin1String(PlatformVariable) + u'=';
    }
    environment.choiceSource += QString::fromLocal8Bit(environment.chosenPlatform);
    // Either sign is enough, so wayland can be true while waylandDisplay is empty.
    environment.wayland =
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
    environment.x11Display = qtArgument(argc, argv, "display");
    if (environment.x11Display.isEmpty())
        environment.x11Display = qgetenv("DISPLAY");
    environment.waylandDisplay = qgetenv("WAYLAND_DISPLAY");
    return environment;
}

QByteArray platformForDocking(const DisplayEnvironment& environment)
{
    // With DISPLAY=:0 and WAYLAND_DISPLAY=wayland-0 and no choice made, the result is
    // "xcb;wayland"; a chosen platform, or no X display, gives an empty list.
    if (!environment.chosenPlatform.isEmpty() || !environment.wayland ||
        environment.x11Display.isEmpty())
        return {};
    return X11ThenWayland;
}

QString whyTheBarCannotDock(const QString& platformName, const DisplayEnvironment& environment)
{
    if (platformName == QLatin1String(X11Platform))
        return {};
    for (const char* unattended : UnattendedPlatforms)
        if (platformName == QLatin1String(unattended))
            return {};
    const QString prefix = QLatin1String(ProgramName) +
                           QStringLiteral(": cannot dock as a side bar, since it docks through "
                                          "X11 and ");
    const QString suffix = QStringLiteral("; running as an ordinary window.");
    // The user's choice is tested before the state of the session, since it explains the platform
    // whatever displays exist. The three texts go into one arg call, so a "%1" inside the user's
    // own value is not substituted again.
    if (!environment.chosenPlatform.isEmpty())
        return prefix +
               QStringLiteral("the %1 platform was chosen (%2); choose %3 to dock through "
                              "Xwayland")
                   .arg(platformName, environment.choiceSource, QLatin1String(X11Platform)) +
               suffix;
    if (environment.wayland && environment.x11Display.isEmpty())
        return prefix +
               QStringLiteral("this Wayland session has no X server (DISPLAY is not set); "
                              "start Xwayland to dock") +
               suffix;
    // Here nothing was chosen and an X display is named, so platformForDocking put X11 first in
    // the list; running on another platform means Qt moved past it.
    if (environment.wayland)
        return prefix +
               QStringLiteral("the X server at DISPLAY=%1 does not answer")
                   .arg(QString::fromLocal8Bit(environment.x11Display)) +
               suffix;
    return prefix + QStringLiteral("it runs on the %1 platform").arg(platformName) + suffix;
}

QString whyThereIsNoDisplay(const DisplayEnvironment& environment)
{
    const QString prefix =
        QLatin1String(ProgramName) + QStringLiteral(": no display to show the window on: ");
    if (environment.chosenPlatform.isEmpty()) {
        if (!environment.x11Display.isEmpty() || !environment.waylandDisplay.isEmpty())
            return {};
        return prefix + QStringLiteral("set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland) to the "
                                       "desktop's display");
    }
    // A chosen list ("xcb;wayland") is tried in order; one platform with its display will do.
    QStringList variables;
    // With neither display set, "wayland;xcb" names both variables, as "WAYLAND_DISPLAY or
    // DISPLAY".
    for (const QByteArray& entry : environment.chosenPlatform.split(';')) {
        const QByteArray name = entry.split(':').front(); // "name:options"
        if (platformHasDisplay(name, environment))
            return {};
        // Only X11 and Wayland names can fail platformHasDisplay, so whatever is not X11 here is
        // Wayland.
        variables << (name == X11Platform ? QStringLiteral("DISPLAY")
                                          : QStringLiteral("WAYLAND_DISPLAY"));
    }
    // "wayland;wayland-egl" would otherwise name WAYLAND_DISPLAY twice.
    variables.removeDuplicates();
    return prefix + QStringLiteral("set %1 for %2")
                        .arg(variables.join(QLatin1String(" or ")), environment.choiceSource);
}

DisplayEnvironment preferDockingPlatform(int argc, char** argv)
{
    const DisplayEnvironment environment = DisplayEnvironment::read(argc, argv);
    const QByteArray platform = platformForDocking(environment);
    if (!platform.isEmpty())
        qputenv(PlatformVariable, platform);
    return environment;
}

} // namespace quorlin
