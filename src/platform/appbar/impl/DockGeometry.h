#pragma once

#include "appbar/AppBar.h"

#include <QRect>
#include <array>
#include <cstdint>
#include <vector>

namespace quorlin {

// Whether the bar may dock at placement: only the left and right edges are allowed.
bool isSideEdge(TacAppBarPlacement placement);

// The strip a bar of the given width takes at a side edge of area (the screen, or the part of
// it that other panels leave): the area's full height, from its left end or up to its right end.
QRect dockedRect(TacAppBarPlacement placement, const QRect& area, int width);

// The twelve values of _NET_WM_STRUT_PARTIAL that reserve rect (in root-window pixels) at its
// side edge of a root window rootWidth pixels wide; the first four are _NET_WM_STRUT.
using StrutValues = std::array<std::uint32_t, 12>;
StrutValues strutFor(TacAppBarPlacement placement, const QRect& rect, int rootWidth);

// The twelve values that a window's four-value _NET_WM_STRUT stands for: each edge's width over
// the whole length of that edge of a root window of size root.
StrutValues strutFromLegacy(const std::array<std::uint32_t, 4>& strut, const QSize& root);

// The part of screen that other windows' struts leave free, everything in root-window pixels.
// A strut counts where the stretch of the edge it reserves meets the screen. Struts that would
// leave nothing of the screen are ignored: a panel that broken must not hide the bar.
QRect workAreaOf(const QRect& screen, const QSize& root, const std::vector<StrutValues>& struts);

// One window's strut, as the window manager's client list gives it.
struct WindowStrut
{
    std::uint32_t window;
    StrutValues strut;
};

// The struts a bar docked on strip at placement (root-window pixels; empty while it has no strip
// at that edge yet) makes room for. Its own window's strut never counts. Another strut at the
// same edge that reaches past the bar's strip is a bar that docked beside it, further in, and
// counted it: counting that one back would push both along the edge for ever. Two on the very
// same strip (started together) are told apart by window id: the lower one keeps the place.
// Such struts lose only their part at the bar's edge.
std::vector<StrutValues> strutsToMakeRoomFor(TacAppBarPlacement placement, const QRect& strip,
                                             std::uint32_t ownWindow, int rootWidth,
                                             const std::vector<WindowStrut>& struts);

// The strip a bar that now holds strip (empty: none yet) docks on at placement of screen, among
// the struts of the windows listed, everything in root-window pixels. Each strip the bar takes
// changes which struts it counts (it may land on the strip of a bar that docked beside it with a
// lower window id), so strips are taken until one holds, as no event may say to look again.
QRect settledStrip(TacAppBarPlacement placement, const QRect& screen, const QSize& root,
                   std::uint32_t ownWindow, QRect strip, const std::vector<WindowStrut>& struts,
                   int width);

// The edge a bar docks on when a move ends with the pointer at pointer: when the pointer's
// horizontal distance from the screen's centre, as a fraction of the screen's width, is at least
// its vertical distance as a fraction of the height, the side of the centre the pointer is on;
// otherwise current.
TacAppBarPlacement sideAfterMove(const QRect& screen, const QPoint& pointer,
                                 TacAppBarPlacement current);

} // namespace quorlin
