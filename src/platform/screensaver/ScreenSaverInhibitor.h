#pragma once

#include <QString>
#include <memory>

namespace quorlin {

// Keeps the screen on (no screensaver, no blanking) while something plays. Threads: the GUI
// thread. Errors: none; where the desktop offers no way to keep the screen on, nothing happens.
// Lifetime: whatever is held is released when the inhibitor goes, and when the program ends.
class ScreenSaverInhibitor
{
  public:
    virtual ~ScreenSaverInhibitor() = default;

    // True: keep the screen on; false: let the screensaver run again. Repeating a value
    // changes nothing.
    virtual void setInhibited(bool inhibited) = 0;
};

// The real one: the desktop's org.freedesktop.ScreenSaver service on the session bus (asked
// with the program's name and why); where there is none, the X server's screensaver is
// suspended through its MIT-SCREEN-SAVER extension.
std::unique_ptr<ScreenSaverInhibitor> createScreenSaverInhibitor(const QString& applicationName,
                                                                 const QString& reason);

} // namespace quorlin
