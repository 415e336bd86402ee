#pragma once

#include <functional>
#include <memory>

namespace quorlin {

// What the tray icon's menu does; a click on the icon itself shows the window too.
struct TrayIconActions
{
    std::function<void()> show;
    std::function<void()> quit;
};

// The program's icon in the desktop's tray, the way back to a minimized window on desktops
// whose taskbar lists no such window. It stays while it lives, also where the tray comes up
// after the program.
class TrayIcon
{
  public:
    virtual ~TrayIcon() = default;
};

// The icon in the tray, with a menu of "Show <application display name>" and "Quit".
std::unique_ptr<TrayIcon> createTrayIcon(TrayIconActions actions);

} // namespace quorlin
