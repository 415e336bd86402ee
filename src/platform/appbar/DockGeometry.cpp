#include "appbar/DockGeometry.h"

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
