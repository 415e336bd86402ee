/*
 * Works out the strip of a side-docked bar, the strut that reserves it and the edge a finished
 * move selects. The functions keep no state, so each result depends on the arguments alone. A
 * strip from dockedRect can go on to strutFor once it is in root-window pixels.
 */
#include "appbar/DockGeometry.h"

#include <cstdlib>

namespace {

// Indices into _NET_WM_STRUT_PARTIAL.
enum StrutIndex {
    Left = 0,
    Right = 1,
    LeftStartY = 4,
    LeftEndY = 5,
    RightStartY = 6,
    RightEndY = 7
};

} // namespace

bool isSideEdge(TacAppBarPlacement placement)
{
    return placement == TacAppBarPlacement::bpLeft || placement == TacAppBarPlacement::bpRight;
}

QRect dockedRect(TacAppBarPlacement placement, const QRect& screen, int width)
{
    // QRect::right() is the last column inside, hence the + 1: a screen of columns 0 to 1919 and a
    // width of 270 give left = 1650.
    const int left =
        placement == TacAppBarPlacement::bpRight ? screen.right() + 1 - width : screen.left();
    return QRect(left, screen.top(), width, screen.height());
}

StrutValues strutFor(TacAppBarPlacement placement, const QRect& rect, int rootWidth)
{
    StrutValues strut{};
    if (rect.isEmpty())
        return strut;
    if (placement == TacAppBarPlacement::bpLeft) {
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
    // On a 1920x1080 screen at the origin, pointer (1500, 200) gives dx2 = 1080 and dy2 = -680;
    // 1080 * 1080 is less than 680 * 1920, so the current edge stays.
    if (std::llabs(dx2) * height < std::llabs(dy2) * width)
        return current;
    return dx2 < 0 ? TacAppBarPlacement::bpLeft : TacAppBarPlacement::bpRight;
}
