#include "appbar/DockGeometry.h"

#include <gtest/gtest.h>

namespace {

using P = TacAppBarPlacement;

TEST(DockGeometry, StripSpansTheScreenHeightAtTheChosenEdge)
{
    const QRect screen(0, 0, 1280, 800);
    EXPECT_EQ(dockedRect(P::bpLeft, screen, 270), QRect(0, 0, 270, 800));
    EXPECT_EQ(dockedRect(P::bpRight, screen, 270), QRect(1010, 0, 270, 800));
}

TEST(DockGeometry, StripFollowsAScreenThatDoesNotStartAtTheOrigin)
{
    const QRect second(1280, 100, 1024, 768);
    EXPECT_EQ(dockedRect(P::bpLeft, second, 270), QRect(1280, 100, 270, 768));
    EXPECT_EQ(dockedRect(P::bpRight, second, 270), QRect(2034, 100, 270, 768));
}

TEST(DockGeometry, OnlySideEdgesAreAllowed)
{
    EXPECT_TRUE(isSideEdge(P::bpLeft));
    EXPECT_TRUE(isSideEdge(P::bpRight));
    EXPECT_FALSE(isSideEdge(P::bpTop));
    EXPECT_FALSE(isSideEdge(P::bpBottom));
    EXPECT_FALSE(isSideEdge(P::bpFloat));
}

TEST(DockGeometry, LeftStrutReservesUpToTheBarsRightEdge)
{
    const StrutValues strut = strutFor(P::bpLeft, QRect(0, 0, 270, 800), 1280);
    EXPECT_EQ(strut, (StrutValues{270, 0, 0, 0, 0, 799, 0, 0, 0, 0, 0, 0}));
}

TEST(DockGeometry, RightStrutIsMeasuredFromTheRootsRightEdge)
{
    // Second screen of a two-screen root 2304 wide: the bar ends at the root's right edge.
    const StrutValues strut = strutFor(P::bpRight, QRect(2034, 100, 270, 768), 2304);
    EXPECT_EQ(strut, (StrutValues{0, 270, 0, 0, 0, 0, 100, 867, 0, 0, 0, 0}));
}

TEST(DockGeometry, EmptyRectReservesNothing)
{
    EXPECT_EQ(strutFor(P::bpLeft, QRect(), 1280), StrutValues{});
}

} // namespace
