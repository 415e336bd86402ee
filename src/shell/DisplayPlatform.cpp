#include "DisplayPlatform.h"

namespace {

constexpr char X11Platform[] = "xcb";
constexpr char X11ThenWayland[] = "xcb;wayland";
constexpr char PlatformVariable[] = "QT_QPA_PLATFORM";
// Platforms with nobody in front of them: the tests' own.
constexpr const char* UnattendedPlatforms[] = {"offscreen", "minimal"};

// Qt takes "-platform NAME" and "--platform NAME".
QByteArray platformArgument(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "-platform" || argument == "--platform")
            return QByteArray(argv[i + 1]);
    }
    return {};
}

} // namespace

DisplayEnvironment DisplayEnvironment::read(int argc, char** argv)
{
    DisplayEnvironment environment;
    environment.chosenPlatform = platformArgument(argc, argv);
    if (!environment.chosenPlatform.isEmpty()) {
        environment.choiceSource = QStringLiteral("-platform ");
    } else {
        environment.chosenPlatform = qgetenv(PlatformVariable);
        environment.choiceSource = QLatin1String(PlatformVariable) + u'=';
    }
    environment.choiceSource += QString::fromLocal8Bit(environment.chosenPlatform);
    environment.wayland =
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
    environment.x11Display = qgetenv("DISPLAY");
    return environment;
}

QByteArray platformForDocking(const DisplayEnvironment& environment)
{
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
    const QString prefix = QStringLiteral("quorlin-player: cannot dock as a side bar, since it "
                                          "docks through X11 and ");
    const QString suffix = QStringLiteral("; running as an ordinary window.");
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
    if (environment.wayland)
        return prefix +
               QStringLiteral("the X server at DISPLAY=%1 does not answer")
                   .arg(QString::fromLocal8Bit(environment.x11Display)) +
               suffix;
    return prefix + QStringLiteral("it runs on the %1 platform").arg(platformName) + suffix;
}

DisplayEnvironment preferDockingPlatform(int argc, char** argv)
{
    const DisplayEnvironment environment = DisplayEnvironment::read(argc, argv);
    const QByteArray platform = platformForDocking(environment);
    if (!platform.isEmpty())
        qputenv(PlatformVariable, platform);
    return environment;
}
