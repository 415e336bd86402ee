#pragma once

#include "DockGeometry.h"

#include <QWidget>
#include <memory>
#include <vector>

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
    // Sets or clears one _NET_WM_STATE atom ("_NET_WM_STATE_ABOVE", ...), both on the property
    // (heeded while the window is withdrawn) and through the window manager (while mapped).
    virtual void setState(WId window, const char* stateAtom, bool on) = 0;
};
