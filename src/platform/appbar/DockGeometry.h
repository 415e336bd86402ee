#pragma once

#include "appbar/AppBar.h"

#include <QRect>
#include <array>
#include <cstdint>

// Whether the bar may dock at placement: only the left and right edges are allowed.
bool isSideEdge(TacAppBarPlacement placement);

// The strip a bar of the given width takes at a side edge of screen: the screen's full height,
// from its left end or up to its right end.
QRect dockedRect(TacAppBarPlacement placement, const QRect& screen, int width);

// The twelve values of _NET_WM_STRUT_PARTIAL that reserve rect (in root-window pixels) at its
// side edge of a root window rootWidth pixels wide; the first four are _NET_WM_STRUT.
using StrutValues = std::array<std::uint32_t, 12>;
StrutValues strutFor(TacAppBarPlacement placement, const QRect& rect, int rootWidth);

// The edge a bar docks on when a move ends with the pointer at pointer: when the pointer's
// horizontal distance from the screen's centre, as a fraction of the screen's width, is at least
// its vertical distance as a fraction of the height, the side of the centre the pointer is on;
// otherwise current.
TacAppBarPlacement sideAfterMove(const QRect& screen, const QPoint& pointer,
                                 TacAppBarPlacement current);
