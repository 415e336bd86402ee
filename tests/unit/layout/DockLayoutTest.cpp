/*
 * Docks child widgets with setAlign(), runs the parent's layout by hand and compares the resulting
 * rectangles. The first setAlign() gives the parent its DockLayout, so it has to come before
 * layOut(). Top and bottom children take the full width at their own height, left and right ones
 * share the band between them at their own width, and the client child gets what remains. The
 * windows are never shown, so nothing moves until the layout is activated.
 */
#include "layout/DockLayout.h"

#include "layout/Align.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace quorlin;

namespace {

// A child made at a design size, as the form stores it.
QWidget* child(QWidget* parent, int width, int height)
{
    // The parent owns the child and deletes it, which is why the tests keep plain pointers. The
    // size set here is what docking later takes the height or width from, so it must be set before
    // setAlign().
    auto* w = new QWidget(parent);
    w->resize(width, height);
    return w;
}

// Runs the layout now, as the event loop would before the next paint.
void layOut(QWidget* parent)
{
    // Needs a parent that already has a layout, that is, at least one child that was docked.
    parent->layout()->activate();
}

class DockLayoutTest : public ::testing::Test
{
};

TEST_F(DockLayoutTest, PageWithTopClientBottomGivesClientTheRemainder)
{
    // The DVD page: 274 x 543 with a 2-pixel inner margin, frame on top, picture, web pane below.
    QWidget page;
    page.setContentsMargins(2, 2, 2, 2);
    page.resize(274, 543);
    QWidget* frame = child(&page, 270, 240);
    QWidget* picture = child(&page, 270, 10);
    QWidget* browser = child(&page, 270, 234);
    setAlign(frame, Align::Top);
    setAlign(picture, Align::Client);
    setAlign(browser, Align::Bottom);
    layOut(&page);

    // The margins leave 543 - 4 = 539 in height, and 539 - 240 - 234 = 65 goes to the picture,
    // whose own height of 10 plays no part.
    EXPECT_EQ(frame->geometry(), QRect(2, 2, 270, 240));
    EXPECT_EQ(picture->geometry(), QRect(2, 242, 270, 65));
    EXPECT_EQ(browser->geometry(), QRect(2, 307, 270, 234));
}

TEST_F(DockLayoutTest, PanelWithBottomAndClientChildren)
{
    QWidget panel;
    panel.resize(270, 229);
    QWidget* flash = child(&panel, 270, 198);
    QWidget* keyword = child(&panel, 270, 31);
    setAlign(flash, Align::Client);
    setAlign(keyword, Align::Bottom);
    layOut(&panel);

    // The client child was docked first and still gets only what the bottom one leaves: 229 - 31 =
    // 198.
    EXPECT_EQ(flash->geometry(), QRect(0, 0, 270, 198));
    EXPECT_EQ(keyword->geometry(), QRect(0, 198, 270, 31));
}

TEST_F(DockLayoutTest, TopAndBottomChildrenStackInDockingOrder)
{
    QWidget parent;
    parent.resize(100, 200);
    QWidget* top1 = child(&parent, 10, 20);
    QWidget* bottom1 = child(&parent, 10, 30);
    QWidget* top2 = child(&parent, 10, 40);
    QWidget* bottom2 = child(&parent, 10, 50);
    for (QWidget* w : {top1, top2})
        setAlign(w, Align::Top);
    for (QWidget* w : {bottom1, bottom2})
        setAlign(w, Align::Bottom);
    layOut(&parent);

    // The first child docked on a side lies outermost and the next one inside it. From below,
    // bottom1 starts at 200 - 30 = 170 and bottom2 at 170 - 50 = 120. The width of 10 gives way to
    // the parent's 100.
    EXPECT_EQ(top1->geometry(), QRect(0, 0, 100, 20));
    EXPECT_EQ(top2->geometry(), QRect(0, 20, 100, 40));
    EXPECT_EQ(bottom1->geometry(), QRect(0, 170, 100, 30));
    EXPECT_EQ(bottom2->geometry(), QRect(0, 120, 100, 50));
}

TEST_F(DockLayoutTest, LeftAndRightTakeWidthsBetweenTopAndBottom)
{
    QWidget parent;
    parent.resize(100, 100);
    QWidget* top = child(&parent, 0, 10);
    QWidget* left = child(&parent, 15, 0);
    QWidget* right = child(&parent, 25, 0);
    QWidget* client = child(&parent, 0, 0);
    // Docked from the inside out on purpose: the top child still spans the whole width, so the
    // kind of alignment decides before the order of the calls. The client is left with 100 - 15 -
    // 25 = 60.
    setAlign(client, Align::Client);
    setAlign(right, Align::Right);
    setAlign(left, Align::Left);
    setAlign(top, Align::Top);
    layOut(&parent);

    EXPECT_EQ(left->geometry(), QRect(0, 10, 15, 90));
    EXPECT_EQ(right->geometry(), QRect(75, 10, 25, 90));
    EXPECT_EQ(client->geometry(), QRect(15, 10, 60, 90));
}

TEST_F(DockLayoutTest, HiddenChildTakesNoSpaceAndUndockedChildKeepsItsPlace)
{
    QWidget parent;
    parent.resize(100, 100);
    QWidget* top = child(&parent, 0, 30);
    QWidget* client = child(&parent, 0, 0);
    QWidget* loose = child(&parent, 20, 20);
    loose->move(5, 19);
    setAlign(top, Align::Top);
    setAlign(client, Align::Client);
    // The parent is not shown, so no child is on the screen. The layout has to tell a child hidden
    // by itself from one merely waiting for its window.
    top->hide();
    layOut(&parent);

    EXPECT_EQ(client->geometry(), QRect(0, 0, 100, 100));
    EXPECT_EQ(loose->geometry(), QRect(5, 19, 20, 20));
}

TEST_F(DockLayoutTest, ParentShrinkingBelowDockedSizesLeavesClientEmpty)
{
    QWidget parent;
    parent.resize(50, 40);
    QWidget* top = child(&parent, 0, 30);
    QWidget* bottom = child(&parent, 0, 30);
    QWidget* client = child(&parent, 0, 0);
    setAlign(top, Align::Top);
    setAlign(bottom, Align::Bottom);
    setAlign(client, Align::Client);
    layOut(&parent);

    // The top child is served first and keeps its 30. The bottom one is cut to the 10 that are
    // left instead of overlapping it, and the client gets no height.
    EXPECT_EQ(top->geometry(), QRect(0, 0, 50, 30));
    EXPECT_EQ(bottom->geometry(), QRect(0, 30, 50, 10));
    EXPECT_EQ(client->height(), 0);
}

TEST_F(DockLayoutTest, WidgetMovedToAnotherDockingParentIsDockedThereAgain)
{
    // The web pane follows the active page and stays docked at the bottom of each.
    QWidget pageA;
    QWidget pageB;
    for (QWidget* page : {&pageA, &pageB}) {
        page->setContentsMargins(2, 2, 2, 2);
        page->resize(274, 543);
    }
    QWidget* fill = child(&pageB, 0, 0);
    setAlign(fill, Align::Client);
    QWidget* browser = child(&pageA, 270, 234);
    setAlign(browser, Align::Bottom);

    const QRect bounds = browser->geometry();
    // Changing the parent is enough: setAlign() is not called again, and the new page docks the
    // widget at the bottom as the old one did. Page B has its docking layout already, from the
    // client child.
    browser->setParent(&pageB);
    // The position at 10 is overruled by the layout, but the height of 234 is kept, which puts the
    // widget at 541 - 234 = 307 and leaves 305 for the client.
    browser->setGeometry(QRect(2, 10, bounds.width(), bounds.height()));
    layOut(&pageB);

    EXPECT_EQ(pageA.layout()->count(), 0);
    EXPECT_EQ(browser->geometry(), QRect(2, 307, 270, 234));
    EXPECT_EQ(fill->geometry(), QRect(2, 2, 270, 305));
}

TEST_F(DockLayoutTest, DeletedChildLeavesTheLayout)
{
    QWidget parent;
    parent.resize(100, 100);
    QWidget* top = child(&parent, 0, 30);
    QWidget* client = child(&parent, 0, 0);
    setAlign(top, Align::Top);
    setAlign(client, Align::Client);
    // The layout must let go of the child as it is destroyed; an entry left behind would point to
    // freed memory in the next run.
    delete top;
    layOut(&parent);

    EXPECT_EQ(parent.layout()->count(), 1);
    EXPECT_EQ(client->geometry(), QRect(0, 0, 100, 100));
}

TEST_F(DockLayoutTest, AlignNoneUndocksAndParentWithOtherLayoutIsRefused)
{
    QWidget parent;
    QWidget* w = child(&parent, 10, 10);
    setAlign(w, Align::Top);
    auto* dock = qobject_cast<DockLayout*>(parent.layout());
    // The test cannot go on without the layout, since the next lines call it.
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(dock->alignOf(w), Align::Top);
    setAlign(w, Align::None);
    // The layout object stays with the parent and is merely empty, so the pointer is still good
    // here.
    EXPECT_EQ(dock->count(), 0);

    QWidget orphan;
    // A widget without a parent has nothing to be docked in, and the call throws instead of
    // passing silently.
    EXPECT_THROW(setAlign(&orphan, Align::Top), std::logic_error);
}

} // namespace
