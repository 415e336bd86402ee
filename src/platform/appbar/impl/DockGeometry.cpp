/*
 * Works out where a bar docked at a side edge goes and what it reserves there, by integer
 * arithmetic alone and with no state kept between calls. settledStrip ties the steps together:
 * strutsToMakeRoomFor picks the struts that count against the strip held now, workAreaOf cuts them
 * off the screen, and dockedRect lays the bar along what is left, round after round until the
 * strip stays put. strutFor turns a strip into strut values, and strutFromLegacy widens the
 * four-value form so that the rest handles only one. QRect's right() and bottom() are inclusive,
 * hence the +1 and -1.
 */
#include "DockGeometry.h"

#include <algorithm>
#include <cstdlib>

namespace quorlin {

namespace {

// Indices into _NET_WM_STRUT_PARTIAL.
enum StrutIndex {
    Left = 0,
    Right = 1,
    Top = 2,
    Bottom = 3,
    LeftStartY = 4,
    LeftEndY = 5,
    RightStartY = 6,
    RightEndY = 7,
    TopStartX = 8,
    TopEndX = 9,
    BottomStartX = 10,
    BottomEndX = 11
};

// Whether the stretch start..end (inclusive) of an edge meets first..last.
bool meets(std::uint32_t start, std::uint32_t end, int first, int last)
{
    // Compared in 64 bits: a screen left of or above the root's origin has negative coordinates,
    // which would turn into huge values in an unsigned comparison.
    return std::int64_t(start) <= last && std::int64_t(end) >= first;
}

// The area one strut leaves of screen; EWMH measures every strut from the root's own edge.
QRect leftBy(const QRect& screen, const QSize& root, const StrutValues& strut)
{
    // A strut counts from the root's edge, so it replaces a side only where it reaches further in:
    // a left strut of 40 leaves a screen that starts at x = 1920 untouched. On the right, a root
    // 1920 wide and a strut of 40 make 1879 the last free column.
    std::int64_t left = screen.left(), top = screen.top();
    std::int64_t right = screen.right(), bottom = screen.bottom();
    if (strut[Left] && meets(strut[LeftStartY], strut[LeftEndY], screen.top(), screen.bottom()))
        left = std::max<std::int64_t>(left, strut[Left]);
    if (strut[Right] && meets(strut[RightStartY], strut[RightEndY], screen.top(), screen.bottom()))
        right = std::min<std::int64_t>(right, std::int64_t(root.width()) - strut[Right] - 1);
    if (strut[Top] && meets(strut[TopStartX], strut[TopEndX], screen.left(), screen.right()))
        top = std::max<std::int64_t>(top, strut[Top]);
    if (strut[Bottom] &&
        meets(strut[BottomStartX], strut[BottomEndX], screen.left(), screen.right()))
        bottom = std::min<std::int64_t>(bottom, std::int64_t(root.height()) - strut[Bottom] - 1);
    // The null rectangle tells workAreaOf to skip this strut. Past this check all four values lie
    // within the screen's own, so narrowing them to int loses nothing.
    if (left > right || top > bottom)
        return {};
    return QRect(QPoint(int(left), int(top)), QPoint(int(right), int(bottom)));
}

} // namespace

bool isSideEdge(TacAppBarPlacement placement)
{
    return placement == TacAppBarPlacement::bpLeft || placement == TacAppBarPlacement::bpRight;
}

QRect dockedRect(TacAppBarPlacement placement, const QRect& area, int width)
{
    // With an area of columns 0 to 1919 and a width of 300, the right strip starts at 1620 and
    // ends on 1919.
    const int left =
        placement == TacAppBarPlacement::bpRight ? area.right() + 1 - width : area.left();
    return QRect(left, area.top(), width, area.height());
}

StrutValues strutFor(TacAppBarPlacement placement, const QRect& rect, int rootWidth)
{
    StrutValues strut{};
    // All zeros reserve nothing on any edge.
    if (rect.isEmpty())
        return strut;
    if (placement == TacAppBarPlacement::bpLeft) {
        // Measured from the root's edge, not the screen's: a strip on columns 1920 to 2219 gives
        // 2220.
        strut[Left] = static_cast<std::uint32_t>(rect.right() + 1);
        strut[LeftStartY] = static_cast<std::uint32_t>(rect.top());
        strut[LeftEndY] = static_cast<std::uint32_t>(rect.bottom());
    } else if (placement == TacAppBarPlacement::bpRight) {
        strut[Right] = static_cast<std::uint32_t>(rootWidth - rect.left());
        strut[RightStartY] = static_cast<std::uint32_t>(rect.top());
        strut[RightEndY] = static_cast<std::uint32_t>(rect.bottom());
    }
    return strut;
}

StrutValues strutFromLegacy(const std::array<std::uint32_t, 4>& strut, const QSize& root)
{
    // Without the floor at 0, an empty root's -1 would become the largest unsigned value.
    const auto lastX = static_cast<std::uint32_t>(std::max(root.width() - 1, 0));
    const auto lastY = static_cast<std::uint32_t>(std::max(root.height() - 1, 0));
    return StrutValues{strut[Left], strut[Right], strut[Top], strut[Bottom], 0, lastY,
                       0,           lastY,        0,          lastX,         0, lastX};
}

QRect workAreaOf(const QRect& screen, const QSize& root, const std::vector<StrutValues>& struts)
{
    QRect area = screen;
    for (const StrutValues& strut : struts) {
        // Each strut is applied to what the earlier ones left. Struts on one edge overlap instead
        // of adding up: 40 and 60 on the left leave the area starting at 60.
        const QRect left = leftBy(area, root, strut);
        if (!left.isEmpty())
            area = left;
    }
    return area;
}

std::vector<StrutValues> strutsToMakeRoomFor(TacAppBarPlacement placement, const QRect& strip,
                                             std::uint32_t ownWindow, int rootWidth,
                                             const std::vector<WindowStrut>& struts)
{
    const bool left = placement == TacAppBarPlacement::bpLeft;
    const StrutIndex edge = left ? Left : Right;
    const StrutIndex start = left ? LeftStartY : RightStartY;
    const StrutIndex end = left ? LeftEndY : RightEndY;
    // What the bar's own strut holds at its edge, measured from the root's edge as struts are.
    const std::int64_t own = left ? std::int64_t(strip.right()) + 1 : rootWidth - strip.left();
    std::vector<StrutValues> counted;
    for (const auto& [window, strut] : struts) {
        if (window == ownWindow)
            continue;
        StrutValues kept = strut;
        // While the bar has no strip, this is false for every strut, so all of them count in full.
        const bool besideUs = !strip.isEmpty() && isSideEdge(placement) && strut[edge] != 0 &&
                              meets(strut[start], strut[end], strip.top(), strip.bottom());
        // With own at 300, a strut of 200 stays and one of 600 is dropped; one of exactly 300 is
        // dropped only if its window id is higher than ours. Both sides of a tie apply the same
        // test, so just one of them gives way.
        if (besideUs && (strut[edge] > own || (strut[edge] == own && window > ownWindow)))
            kept[edge] = 0;
        counted.push_back(kept);
    }
    return counted;
}

QRect settledStrip(TacAppBarPlacement placement, const QRect& screen, const QSize& root,
                   std::uint32_t ownWindow, QRect strip, const std::vector<WindowStrut>& struts,
                   int width)
{
    // Each round takes the bar past one more strut at its edge, so one per strut is enough.
    for (std::size_t round = 0; round <= struts.size(); ++round) {
        // Worked out from the whole screen each time, so a strut that no longer counts gives its
        // room back. With a width of 300 and another bar's left strut of 300, an empty strip
        // becomes 300 to 599; the next round has own at 600, still counts the 300, gets the same
        // strip and stops.
        const auto counted = strutsToMakeRoomFor(placement, strip, ownWindow, root.width(), struts);
        const QRect next = dockedRect(placement, workAreaOf(screen, root, counted), width);
        if (next == strip)
            break;
        strip = next;
    }
    return strip;
}

TacAppBarPlacement sideAfterMove(const QRect& screen, const QPoint& pointer,
                                 TacAppBarPlacement current)
{
    if (screen.isEmpty())
        return current;
    // Doubled coordinates keep the centre of an odd-sized screen exact; the fractions are
    // compared cross-multiplied so that no rounding decides a tie.
    const std::int64_t width = screen.width();
    const std::int64_t height = screen.height();
    const std::int64_t dx2 =
        2 * std::int64_t(pointer.x()) - (2 * std::int64_t(screen.left()) + width);
    const std::int64_t dy2 =
        2 * std::int64_t(pointer.y()) - (2 * std::int64_t(screen.top()) + height);
    // On a 1920 by 1080 screen at the origin, a pointer at (480, 300) gives dx2 = -960 and dy2 =
    // -480; 960 * 1080 is not below 480 * 1920, so the bar goes left. A tie also picks a side, and
    // the exact centre picks the right.
    if (std::llabs(dx2) * height < std::llabs(dy2) * width)
        return current;
    return dx2 < 0 ? TacAppBarPlacement::bpLeft : TacAppBarPlacement::bpRight;
}

} // namespace quorlin
