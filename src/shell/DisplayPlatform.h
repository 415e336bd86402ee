#pragma once

#include <QByteArray>
#include <QString>

namespace quorlin {

// The bar docks through X11's desktop hints (EWMH), which a Wayland compositor does not offer
// its own clients. On a Wayland session that also runs an X server (Xwayland) the program asks
// Qt for its X11 platform, unless the user chose a platform; without an X server it runs as an
// ordinary window and says why it does not dock.

// What the session and the user say about the display, read before the application object.
struct DisplayEnvironment
{
    QByteArray chosenPlatform; // the -platform argument, or QT_QPA_PLATFORM
    QString choiceSource;      // how it was chosen: "-platform NAME" or "QT_QPA_PLATFORM=NAME"
    bool wayland = false;      // WAYLAND_DISPLAY is set, or XDG_SESSION_TYPE is "wayland"
    QByteArray x11Display;     // the -display argument, or DISPLAY
    QByteArray waylandDisplay; // WAYLAND_DISPLAY

    static DisplayEnvironment read(int argc, char** argv);
};

// The platform list to ask Qt for, or empty to leave Qt its own choice. Wayland stays behind X11
// as the fallback for an X server that does not answer.
QByteArray platformForDocking(const DisplayEnvironment& environment);

// Why the bar cannot dock on the platform Qt runs on, as one line; empty when it can, and on
// the platforms of tests that have no one to read it (offscreen, minimal).
QString whyTheBarCannotDock(const QString& platformName, const DisplayEnvironment& environment);

// Why no window can be shown at all, as one line naming the variable to set; empty when a
// display is named for the platform Qt will try, or the user chose a platform that needs none.
// Said before the application object, since Qt's own answer is to abort with advice to reinstall.
QString whyThereIsNoDisplay(const DisplayEnvironment& environment);

// Before the application object: asks Qt for the platform the bar can dock on.
// Gives what it read, for whyTheBarCannotDock once the application object is made.
DisplayEnvironment preferDockingPlatform(int argc, char** argv);

} // namespace quorlin
