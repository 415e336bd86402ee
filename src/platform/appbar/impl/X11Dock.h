#pragma once

#include "DockGeometry.h"

#include <QWidget>
#include <memory>
#include <vector>

namespace quorlin {

// The X11 side of docking: EWMH properties and requests on one top-level window. Exists only
// when the application runs on X11.
class X11Dock
{
  public:
    // Null when the application does not run on X11.
    static std::unique_ptr<X11Dock> forApplication();

    virtual ~X11Dock() = default;
    virtual QSize rootSize() const = 0;
    // What each window the window manager lists reserves at the screen edges, as twelve values
    // (a four-value _NET_WM_STRUT spans its whole edge), with the window's id.
    virtual std::vector<WindowStrut> struts() const = 0;
    virtual void setStrut(WId window, const StrutValues& strut) = 0;
    // Sets or clears one _NET_WM_STATE atom ("_NET_WM_STATE_ABOVE", ...): on the property while
    // the window is withdrawn, through the window manager while it manages the window.
    virtual void setState(WId window, const char* stateAtom, bool on) = 0;
    // Whether the window manager keeps other windows out of struts. False only when one runs and
    // its _NET_SUPPORTED names neither strut (the X window managers of wlroots compositors):
    // before a window manager has started there is nothing to tell yet.
    virtual bool reservesStrips() const = 0;
    // The window's _NET_WM_WINDOW_TYPE: a dock, or an ordinary window. Read when the window is
    // mapped; the toolkit writes its own when it makes the native window.
    virtual void setWindowType(WId window, bool dock) = 0;
    // Puts the window on every workspace: _NET_WM_DESKTOP 0xFFFFFFFF and sticky, on the
    // properties while the window is withdrawn, through the window manager while it manages it.
    virtual void putOnAllDesktops(WId window) = 0;
    // Asks the window manager for the keyboard focus (_NET_ACTIVE_WINDOW) in the name of the
    // user's input at time (X server time): window managers give a dock no focus by themselves.
    virtual void requestFocus(WId window, std::uint32_t time) = 0;
    // Asks the window manager to iconify the mapped window (ICCCM's WM_CHANGE_STATE).
    virtual void iconify(WId window) = 0;
};

} // namespace quorlin
