// Without X11 (offscreen) the bar only places its window; these tests check that part.
#include "appbar/AppBar.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

using namespace quorlin;

namespace {

using P = TacAppBarPlacement;

QRect screenGeometry()
{
    return QGuiApplication::primaryScreen()->geometry();
}

TEST(AppBar, DocksTheWindowOnTheLeftWhenCreated)
{
    QWidget window;
    // A width other than 270, so that the check below shows the bar changed it.
    window.resize(276, 598);
    // Declared after the window, so the bar is destroyed while its window still exists.
    const auto bar = createAppBar(&window);
    EXPECT_EQ(bar->placement(), P::bpLeft);
    const QRect screen = screenGeometry();
    EXPECT_EQ(window.geometry(), QRect(screen.left(), screen.top(), 270, screen.height()));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST(AppBar, ReDocksAtOnceWhenThePlacementChanges)
{
    QWidget window;
    const auto bar = createAppBar(&window);
    window.show();
    const QRect screen = screenGeometry();

    bar->setPlacement(P::bpRight);
    EXPECT_EQ(bar->placement(), P::bpRight);
    // QRect::right() is the last column inside the rectangle, hence the + 1. On a screen 800 wide
    // starting at 0 it is 799, and the window's left edge is 799 + 1 - 270 = 530.
    EXPECT_EQ(window.geometry(),
              QRect(screen.right() + 1 - 270, screen.top(), 270, screen.height()));

    bar->setPlacement(P::bpLeft);
    EXPECT_EQ(window.geometry().left(), screen.left());
}

TEST(AppBar, IgnoresEdgesThatAreNotAllowed)
{
    QWidget window;
    const auto bar = createAppBar(&window);
    // Starts from the right edge, so that a refused edge falling back to the initial left one
    // would be noticed.
    bar->setPlacement(P::bpRight);
    const QRect docked = window.geometry();
    for (const P edge : {P::bpTop, P::bpBottom, P::bpFloat}) {
        bar->setPlacement(edge);
        EXPECT_EQ(bar->placement(), P::bpRight);
        EXPECT_EQ(window.geometry(), docked);
    }
}

TEST(AppBar, HoldsTheWidthAt270)
{
    QWidget window;
    const auto bar = createAppBar(&window);
    // Qt holds back the resize events of a hidden widget until it is shown, so the window must be
    // visible for the bar to react at once. The two sizes below try a width above the docked one
    // and one below it.
    window.show();
    window.resize(500, 300);
    EXPECT_EQ(window.width(), AppBar::DockedWidth);
    window.setGeometry(10, 10, 100, 300);
    EXPECT_EQ(window.width(), AppBar::DockedWidth);
}

TEST(AppBar, TaskIconKeepsItsValueAndReappliesThePlacement)
{
    QWidget window;
    const auto bar = createAppBar(&window);
    EXPECT_EQ(bar->taskIcon(), TacAppBarShowBehavior::sbHideAlways);
    window.move(40, 40); // knocked off its edge
    // Without the move before it, the position check at the end would pass even if this call
    // docked nothing.
    bar->setTaskIcon(TacAppBarShowBehavior::sbShowAlways);
    EXPECT_EQ(bar->taskIcon(), TacAppBarShowBehavior::sbShowAlways);
    EXPECT_EQ(window.geometry().topLeft(), screenGeometry().topLeft());
}

TEST(AppBar, ShowingTheWindowDocksItAgain)
{
    QWidget window;
    const auto bar = createAppBar(&window);
    // Moved while still hidden, so it is the show that has to bring the window back to its edge.
    window.move(40, 40);
    window.show();
    EXPECT_EQ(window.geometry().topLeft(), screenGeometry().topLeft());
}

// The geometry expected at the left or right edge; any side other than bpLeft is taken as the
// right.
QRect dockedAt(P side)
{
    const QRect screen = screenGeometry();
    const int left = side == P::bpLeft ? screen.left() : screen.right() + 1 - AppBar::DockedWidth;
    return QRect(left, screen.top(), AppBar::DockedWidth, screen.height());
}

// The pointer well right of the screen's centre, level with it.
QPoint rightOfCentre()
{
    const QRect screen = screenGeometry();
    // On an 800 by 600 screen at the origin this is (749, 299), nearer the right edge than the
    // left, so a move ended here docks on the right.
    return QPoint(screen.right() - 50, screen.center().y());
}

// Through the window, as the window system delivers it, so that the grab routes it.
void clickAt(QWidget& window, Qt::MouseButton button, const QPoint& global)
{
    // The handle is null until the native window exists, so the window must have been shown. The
    // mapped point may lie outside the window: with a bar docked at the left edge, x 749 is far
    // beyond its 270 columns, and only the mouse grab brings the click to it.
    QWindow* handle = window.windowHandle();
    QTest::mouseClick(handle, button, {}, handle->mapFromGlobal(global));
}

// Gives each test a shown window docked on the left, the bar's initial placement. The member order
// matters: bar_ comes after window_ and so is destroyed first. A failed ASSERT in SetUp keeps the
// test body from running.
class AppBarMove : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        bar_ = createAppBar(&window_);
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    }

    QWidget window_;
    std::unique_ptr<AppBar> bar_;
};

TEST_F(AppBarMove, EndsWhereTheLeftButtonIsReleased)
{
    bar_->beginMove();
    EXPECT_EQ(QWidget::mouseGrabber(), &window_);
    // The right click must leave the move running, or the left click after it would have nothing
    // to end.
    clickAt(window_, Qt::RightButton, rightOfCentre());
    EXPECT_EQ(bar_->placement(), P::bpLeft) << "only the left button ends the move";

    clickAt(window_, Qt::LeftButton, rightOfCentre());
    EXPECT_EQ(bar_->placement(), P::bpRight);
    EXPECT_EQ(window_.geometry(), dockedAt(P::bpRight));
    // Both grabs must be gone, or this window would go on taking input meant for others.
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
}

TEST_F(AppBarMove, FollowsThePointerSidewaysOnly)
{
    // Set before the move begins, because the distance is counted from where the pointer is at
    // that time.
    QCursor::setPos(100, 10);
    bar_->beginMove();
    // The pointer moves, and the window system reports it.
    QCursor::setPos(400, 300);
    QWindow* handle = window_.windowHandle();
    QTest::mouseMove(handle, handle->mapFromGlobal(QPoint(400, 300)));
    // The pointer went from x 100 to 400, so the window, docked at x 0, goes to 0 + 300 = 300. The
    // 290 pixels downwards are ignored and the top stays at the screen's. The literal 300 relies
    // on a screen that starts at x 0.
    EXPECT_EQ(window_.geometry().topLeft(), QPoint(300, screenGeometry().top()));
    EXPECT_EQ(bar_->placement(), P::bpLeft) << "moving alone ends nothing";
}

TEST_F(AppBarMove, KeyboardEndsOrCancelsAtThePointer)
{
    struct Case
    {
        Qt::Key key;
        P expected;
    };
    // The pointer is on the right in each round while the bar starts on the left, so the two
    // outcomes differ: Escape keeps the old side, while Return and Enter take the pointer's side.
    for (const Case& c : {Case{Qt::Key_Escape, P::bpLeft}, Case{Qt::Key_Return, P::bpRight},
                          Case{Qt::Key_Enter, P::bpRight}}) {
        // Needed in each round, since the one before may have left the bar on the right.
        bar_->setPlacement(P::bpLeft);
        bar_->beginMove();
        QCursor::setPos(rightOfCentre());
        QTest::keyClick(&window_, c.key);
        EXPECT_EQ(bar_->placement(), c.expected) << c.key;
        EXPECT_EQ(window_.geometry(), dockedAt(c.expected)) << c.key;
        EXPECT_EQ(QWidget::keyboardGrabber(), nullptr) << c.key;
    }
}

TEST_F(AppBarMove, ArrowKeysMoveThePointer)
{
    const QPoint start = rightOfCentre();
    QCursor::setPos(start);
    bar_->beginMove();
    QTest::keyClick(&window_, Qt::Key_Left);
    QTest::keyClick(&window_, Qt::Key_Up);
    // Each key press moves the pointer 10 pixels: from (749, 299), Left gives (739, 299) and Up
    // then gives (739, 289).
    EXPECT_EQ(QCursor::pos(), start - QPoint(10, 10));
    // Ends the move, so that the test does not finish with the grabs still held.
    QTest::keyClick(&window_, Qt::Key_Escape);
}

TEST_F(AppBarMove, HidingTheWindowCancelsTheMove)
{
    bar_->beginMove();
    // Hiding in the middle of a move acts as Escape does: the mouse is released and the old side
    // is kept.
    window_.hide();
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(bar_->placement(), P::bpLeft);

    // A hidden bar does not start a move at all.
    bar_->beginMove();
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

} // namespace
