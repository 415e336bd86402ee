#include "DockGeometry.h"

#include <gtest/gtest.h>

using namespace quorlin;

namespace {

using P = TacAppBarPlacement;

TEST(DockGeometry, StripSpansTheScreenHeightAtTheChosenEdge)
{
    const QRect screen(0, 0, 1280, 800);
    EXPECT_EQ(dockedRect(P::bpLeft, screen, 270), QRect(0, 0, 270, 800));
    // The right strip starts at 1280 - 270 = 1010.
    EXPECT_EQ(dockedRect(P::bpRight, screen, 270), QRect(1010, 0, 270, 800));
}

TEST(DockGeometry, StripFollowsAScreenThatDoesNotStartAtTheOrigin)
{
    const QRect second(1280, 100, 1024, 768);
    EXPECT_EQ(dockedRect(P::bpLeft, second, 270), QRect(1280, 100, 270, 768));
    // The screen's own offset counts: 1280 + 1024 - 270 = 2034, and the top stays at 100.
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
    // Width 270 in the first place, and rows 0 to 799 in the left edge's pair.
    EXPECT_EQ(strut, (StrutValues{270, 0, 0, 0, 0, 799, 0, 0, 0, 0, 0, 0}));
}

TEST(DockGeometry, RightStrutIsMeasuredFromTheRootsRightEdge)
{
    // Second screen of a two-screen root 2304 wide: the bar ends at the root's right edge.
    const StrutValues strut = strutFor(P::bpRight, QRect(2034, 100, 270, 768), 2304);
    // The width is the distance from the bar's left side to the root's end, 2304 - 2034 = 270. The
    // rows run from 100 to 100 + 768 - 1 = 867.
    EXPECT_EQ(strut, (StrutValues{0, 270, 0, 0, 0, 0, 100, 867, 0, 0, 0, 0}));
}

// A bar that has no strip yet has a null rectangle, and must not reserve a sliver of the screen.
TEST(DockGeometry, EmptyRectReservesNothing)
{
    EXPECT_EQ(strutFor(P::bpLeft, QRect(), 1280), StrutValues{});
}

// The height goes in the third place, and the first and last column, both included, in the ninth
// and tenth.
StrutValues topPanel(std::uint32_t height, std::uint32_t startX, std::uint32_t endX)
{
    return StrutValues{0, 0, height, 0, 0, 0, 0, 0, startX, endX, 0, 0};
}

// The struts of full-height bars of a 1280 x 800 root, width pixels in from their edge.
StrutValues left(std::uint32_t width)
{
    return StrutValues{width, 0, 0, 0, 0, 799, 0, 0, 0, 0, 0, 0};
}
StrutValues right(std::uint32_t width)
{
    return StrutValues{0, width, 0, 0, 0, 0, 0, 799, 0, 0, 0, 0};
}

// Struts are measured from the edges of the root, which may span several screens; screen and
// expected are in the same root coordinates.
struct WorkAreaCase
{
    const char* what;
    QSize root;
    QRect screen;
    std::vector<StrutValues> struts;
    QRect expected;
};

TEST(DockGeometry, WorkAreaIsWhatOtherPanelsLeaveOfTheScreen)
{
    const QSize one(1280, 800);
    const QRect wide(0, 0, 1280, 800);
    // Two screens side by side, the second shorter: root 2304 x 800.
    const QSize two(2304, 800);
    const QRect first(0, 0, 1280, 800);
    const QRect second(1280, 0, 1024, 768);
    const StrutValues bottomOfBoth{0, 0, 0, 56, 0, 0, 0, 0, 0, 0, 0, 2303};
    const StrutValues leftDock{48, 0, 0, 0, 0, 799, 0, 0, 0, 0, 0, 0};
    // Measured from the root's end, it covers columns 2204 to 2303. The second screen keeps 2204 -
    // 1280 = 924 columns, and the first, ending at 1279, is not touched.
    const StrutValues rightOfSecond{0, 100, 0, 0, 0, 0, 0, 767, 0, 0, 0, 0};
    // At one edge the deepest panel counts, not the sum: 30 and 50 rows leave 800 - 50 = 750. A
    // panel's range only decides whether it meets the screen: one over columns 500 to 700 takes
    // its 25 rows from the full width, but one over 1280 to 2303 takes none from the first screen.
    // The legacy form has four widths and no ranges, so the root's size is passed along. A strut
    // of 900 rows on 800 would leave nothing, and the whole screen is returned.
    const WorkAreaCase cases[] = {
        {"no panels", one, wide, {}, wide},
        {"a top panel", one, wide, {topPanel(30, 0, 1279)}, QRect(0, 30, 1280, 770)},
        {"top and bottom panels",
         one,
         wide,
         {topPanel(30, 0, 1279), {0, 0, 0, 40, 0, 0, 0, 0, 0, 0, 0, 1279}},
         QRect(0, 30, 1280, 730)},
        {"a top panel along part of the edge still takes its height",
         one,
         wide,
         {topPanel(25, 500, 700)},
         QRect(0, 25, 1280, 775)},
        {"a dock on the left", one, wide, {leftDock}, QRect(48, 0, 1232, 800)},
        {"a legacy top strut",
         one,
         wide,
         {strutFromLegacy({0, 0, 24, 0}, one)},
         QRect(0, 24, 1280, 776)},
        {"the larger of two top panels",
         one,
         wide,
         {topPanel(30, 0, 639), topPanel(50, 640, 1279)},
         QRect(0, 50, 1280, 750)},
        {"a top panel on the other screen", two, first, {topPanel(30, 1280, 2303)}, first},
        {"the second screen's top panel",
         two,
         second,
         {topPanel(30, 1280, 2303)},
         QRect(1280, 30, 1024, 738)},
        // Measured from the root's bottom (800): of the shorter screen it takes 56 - 32 rows.
        {"a bottom panel across both screens",
         two,
         second,
         {bottomOfBoth},
         QRect(1280, 0, 1024, 744)},
        {"a right strut on the second screen",
         two,
         second,
         {rightOfSecond},
         QRect(1280, 0, 924, 768)},
        {"a right strut of the second screen leaves the first", two, first, {rightOfSecond}, first},
        {"a strut that leaves nothing is ignored", one, wide, {topPanel(900, 0, 1279)}, wide},
    };
    for (const WorkAreaCase& c : cases)
        EXPECT_EQ(workAreaOf(c.screen, c.root, c.struts), c.expected) << c.what;
}

// Which struts a bar on the left (or right) of a 1280 x 800 root makes room for, given the strip
// it holds: a bar further in (which counted this one) and the bar's own window never count, one
// further out does, as do panels at other edges; two bars on one strip: the lower id stays.
TEST(DockGeometry, ABarMakesRoomOnlyForWhatLiesFurtherOutThanItself)
{
    constexpr int RootWidth = 1280;
    const QRect first(0, 0, 270, 800), second(270, 0, 270, 800);
    const QRect lastOnTheRight(1010, 0, 270, 800), innerOnTheRight(740, 0, 270, 800);
    struct Case
    {
        const char* what;
        TacAppBarPlacement placement;
        QRect strip;
        std::vector<WindowStrut> struts; // the bar's own window is 10
        std::vector<StrutValues> expected;
    };
    using P = TacAppBarPlacement;
    const Case cases[] = {
        {"its own strut", P::bpLeft, first, {{10, left(270)}}, {}},
        {"a bar docked beside it further in", P::bpLeft, first, {{20, left(540)}}, {left(0)}},
        {"a bar further out", P::bpLeft, second, {{20, left(270)}}, {left(270)}},
        {"a bar further out and one further in",
         P::bpLeft,
         second,
         {{20, left(270)}, {30, left(810)}},
         {left(270), left(0)}},
        {"a narrower panel appearing at its edge", P::bpLeft, first, {{5, left(48)}}, {left(48)}},
        {"before it has a strip everything counts",
         P::bpLeft,
         QRect(),
         {{20, left(540)}},
         {left(540)}},
        {"same strip, lower id keeps it", P::bpLeft, first, {{20, left(270)}}, {left(0)}},
        {"same strip, higher id moves", P::bpLeft, first, {{5, left(270)}}, {left(270)}},
        {"a panel at the top keeps its height",
         P::bpLeft,
         first,
         {{20, StrutValues{540, 0, 30, 0, 0, 799, 0, 0, 0, 0, 0, 1279}}},
         {StrutValues{0, 0, 30, 0, 0, 799, 0, 0, 0, 0, 0, 1279}}},
        {"a bar at the other edge", P::bpLeft, first, {{20, right(540)}}, {right(540)}},
        {"on the right: a bar further in",
         P::bpRight,
         lastOnTheRight,
         {{20, right(540)}},
         {right(0)}},
        {"on the right: a bar further out",
         P::bpRight,
         innerOnTheRight,
         {{20, right(270)}},
         {right(270)}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(strutsToMakeRoomFor(c.placement, c.strip, 10, RootWidth, c.struts), c.expected)
            << c.what;
}

// Where a bar of window 10 docks among other bars on a 1280 x 800 root, from the strip it holds
// (-1: none yet): each strip it takes changes which struts it counts, so one look is not the
// end. A bar that lands on the strip of a bar with a lower id must move on past it at once, as
// no event says to look again when the work area as a whole stays the same.
TEST(DockGeometry, ABarSettlesPastEveryBarThatKeepsItsPlace)
{
    const QSize root(1280, 800);
    const auto at = [](int x) { return x < 0 ? QRect() : QRect(x, 0, 270, 800); };
    struct Case
    {
        const char* what;
        TacAppBarPlacement placement;
        int fromX, expectedX;
        std::vector<WindowStrut> struts;
    };
    const Case cases[] = {
        {"alone at the edge", P::bpLeft, 540, 0, {}},
        {"not docked yet: after every bar", P::bpLeft, -1, 540, {{5, left(270)}, {20, left(540)}}},
        {"on the first bar's strip, then on the second's",
         P::bpLeft,
         0,
         540,
         {{5, left(270)}, {7, left(540)}}},
        {"past three bars that keep their places",
         P::bpLeft,
         0,
         810,
         {{5, left(270)}, {6, left(540)}, {7, left(810)}}},
        {"a higher id on the next strip makes room for us",
         P::bpLeft,
         0,
         270,
         {{5, left(270)}, {20, left(540)}}},
        {"a gap closes", P::bpLeft, 540, 270, {{5, left(270)}}},
        {"its own strut never counts", P::bpLeft, 270, 270, {{10, left(540)}, {5, left(270)}}},
        {"on the right", P::bpRight, 1010, 470, {{5, right(270)}, {7, right(540)}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(settledStrip(c.placement, QRect(QPoint(0, 0), root), root, 10, at(c.fromX),
                               c.struts, 270),
                  at(c.expectedX))
            << c.what;
}

struct MoveCase
{
    const char* what;
    QRect screen;
    QPoint pointer;
    // The side held before the move, which is also the result when the pointer is nearer the top
    // or bottom by the rule below.
    TacAppBarPlacement current;
    TacAppBarPlacement expected;
};

TEST(DockGeometry, MoveEndsOnTheSideThePointerRulePicks)
{
    const QRect wide(0, 0, 1280, 800);
    const QRect second(1280, 100, 1024, 768); // centre 1792,484
    // The pointer's distance from the centre is taken as a fraction of the width and of the
    // height. If the fraction across is at least as large, the pointer's half decides; otherwise
    // the current side stays. At (960, 250) it is 320/1280 = 0.25 against 150/800 = 0.1875, so the
    // bar goes right. At (0, 0) both are 0.5 and the tie moves it; at (1, 0) 639/1280 falls just
    // short and it stays.
    const MoveCase cases[] = {
        {"far left, level with the centre", wide, {100, 400}, P::bpRight, P::bpLeft},
        {"far right, level with the centre", wide, {1200, 400}, P::bpLeft, P::bpRight},
        {"top middle keeps the left side", wide, {640, 10}, P::bpLeft, P::bpLeft},
        {"top middle keeps the right side", wide, {640, 10}, P::bpRight, P::bpRight},
        // 320/1280 = 0.25 across against 300/800 = 0.375 down: fractions, not pixels, decide.
        {"more pixels across but a smaller fraction", wide, {960, 100}, P::bpLeft, P::bpLeft},
        {"smaller fraction down", wide, {960, 250}, P::bpLeft, P::bpRight},
        {"corner is a tie, and a tie moves", wide, {0, 0}, P::bpRight, P::bpLeft},
        {"just short of the tie", wide, {1, 0}, P::bpRight, P::bpRight},
        {"the centre itself is not left of it", wide, {640, 400}, P::bpLeft, P::bpRight},
        {"one pixel left of the centre", wide, {639, 400}, P::bpRight, P::bpLeft},
        {"beyond the screen's left end", wide, {-50, 420}, P::bpRight, P::bpLeft},
        {"second screen, its left part", second, {1300, 484}, P::bpRight, P::bpLeft},
        {"second screen, its right part", second, {2200, 484}, P::bpLeft, P::bpRight},
        {"second screen, near its top", second, {1792, 120}, P::bpRight, P::bpRight},
        {"left of the first screen's centre but right of the second's",
         second,
         {1900, 484},
         P::bpLeft,
         P::bpRight},
    };
    for (const MoveCase& c : cases)
        EXPECT_EQ(sideAfterMove(c.screen, c.pointer, c.current), c.expected) << c.what;
}

} // namespace
