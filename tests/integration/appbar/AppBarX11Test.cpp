// The bar on a real X server with openbox (run under scripts/with-x.sh).
#include "TopPanel.h"
#include "XProbe.h"
#include "appbar/AppBar.h"

#include <QApplication>
#include <QOpenGLWidget>
#include <QProcess>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <source_location>

using namespace quorlin;

namespace {

using P = TacAppBarPlacement;
constexpr int WaitMs = 20000; // generous: the machine may be busy with other tests
constexpr int Width = AppBar::DockedWidth;
constexpr std::uint32_t IconicState = 3; // ICCCM's WM_STATE

QRect fullScreen()
{
    return QRect(QPoint(0, 0), xprobe::rootSize());
}

QRect leftReserved()
{
    const QSize root = xprobe::rootSize();
    return QRect(Width, 0, root.width() - Width, root.height());
}

QRect rightReserved()
{
    const QSize root = xprobe::rootSize();
    return QRect(0, 0, root.width() - Width, root.height());
}

// Waits for the window manager to settle on the expected value; a failure prints the last value
// seen and the line that waited.
template <typename Read, typename T>
void expectSoon(Read read, const T& expected,
                std::source_location where = std::source_location::current())
{
    SCOPED_TRACE(testing::Message() << "awaited at line " << where.line());
    auto seen = read();
    static_cast<void>(QTest::qWaitFor(
        [&] {
            seen = read();
            return seen == expected;
        },
        WaitMs));
    EXPECT_EQ(seen, expected);
}

class AppBarX11 : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        window_.setWindowTitle(QStringLiteral("Quorlin Player"));
        window_.resize(276, 598);
        bar_ = createAppBar(&window_);
    }
    void TearDown() override
    {
        bar_.reset();
        window_.close();
        expectSoon(xprobe::workarea, fullScreen());
    }

    void showDocked()
    {
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_, WaitMs));
        expectSoon(xprobe::workarea, leftReserved());
    }

    // The first OpenGL widget in a shown window makes the toolkit replace the window's native
    // window with one that can be drawn with OpenGL, as the first video does.
    void addVideoWidget()
    {
        const WId before = window_.internalWinId();
        (new QOpenGLWidget(&window_))->show();
        expectSoon(
            [&] { return window_.internalWinId() != 0 && window_.internalWinId() != before; },
            true);
    }

    QWidget window_;
    std::unique_ptr<AppBar> bar_;
};

TEST_F(AppBarX11, DocksLeftAsAFullHeightBarWithoutTitleBar)
{
    showDocked();
    expectSoon([&] { return xprobe::frameGeometry(window_); },
               QRect(0, 0, Width, xprobe::rootSize().height()));
    const auto extents = xprobe::cardinals(window_, "_NET_FRAME_EXTENTS");
    EXPECT_EQ(extents, (std::vector<std::uint32_t>(extents.size(), 0u)));
    expectSoon([&] { return xprobe::hasState(window_, "_NET_WM_STATE_ABOVE"); }, true);
    expectSoon([&] { return xprobe::hasState(window_, "_NET_WM_STATE_SKIP_PAGER"); }, true);
    // A dock, as window managers know docks, on every workspace.
    expectSoon([&] { return xprobe::cardinals(window_, "_NET_WM_WINDOW_TYPE"); },
               std::vector<std::uint32_t>{xprobe::atom("_NET_WM_WINDOW_TYPE_DOCK")});
    expectSoon([&] { return xprobe::cardinals(window_, "_NET_WM_DESKTOP"); },
               std::vector<std::uint32_t>{0xFFFFFFFF});
}

TEST_F(AppBarX11, MovesTheReservedStripWithThePlacement)
{
    showDocked();
    bar_->setPlacement(P::bpRight);
    expectSoon(xprobe::workarea, rightReserved());
    expectSoon([&] { return xprobe::frameGeometry(window_).left(); },
               xprobe::rootSize().width() - Width);

    bar_->setPlacement(P::bpLeft);
    expectSoon(xprobe::workarea, leftReserved());
    expectSoon([&] { return xprobe::frameGeometry(window_).left(); }, 0);
}

TEST_F(AppBarX11, ReleasesTheStripWhileHiddenAndReservesItWhenShownAgain)
{
    showDocked();
    window_.hide();
    expectSoon(xprobe::workarea, fullScreen());
    window_.show();
    expectSoon(xprobe::workarea, leftReserved());
}

TEST_F(AppBarX11, ComesBackDockedAfterMinimize)
{
    bar_->setPlacement(P::bpRight);
    window_.show();
    expectSoon(xprobe::workarea, rightReserved());

    window_.showMinimized();
    expectSoon(xprobe::workarea, fullScreen());
    // Window managers minimize no docks and list none in a taskbar: while minimized the bar is
    // an ordinary iconic window with a taskbar button, and a dock again once back.
    const auto type = [&] { return xprobe::cardinals(window_, "_NET_WM_WINDOW_TYPE"); };
    const auto iconic = [&] {
        const auto state = xprobe::cardinals(window_, "WM_STATE");
        return !state.empty() && state.front() == IconicState;
    };
    expectSoon(type, std::vector<std::uint32_t>{xprobe::atom("_NET_WM_WINDOW_TYPE_NORMAL")});
    expectSoon(iconic, true);
    expectSoon([&] { return xprobe::hasState(window_, "_NET_WM_STATE_SKIP_TASKBAR"); }, false);
    window_.showNormal();
    expectSoon(xprobe::workarea, rightReserved());
    expectSoon(type, std::vector<std::uint32_t>{xprobe::atom("_NET_WM_WINDOW_TYPE_DOCK")});
    EXPECT_FALSE(iconic());
    expectSoon([&] { return xprobe::frameGeometry(window_); },
               QRect(xprobe::rootSize().width() - Width, 0, Width, xprobe::rootSize().height()));
}

TEST_F(AppBarX11, StaysAboveANormalWindowThatIsRaised)
{
    showDocked();
    QWidget other;
    other.setGeometry(300, 100, 400, 300);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other, WaitMs));
    other.raise();
    other.activateWindow();
    static_cast<void>(QTest::qWaitFor([&] { return xprobe::stackingIndex(other) >= 0; }, WaitMs));
    expectSoon([&] { return xprobe::stackingIndex(window_) > xprobe::stackingIndex(other); }, true);
}

TEST_F(AppBarX11, TaskBarButtonFollowsTheTaskIcon)
{
    showDocked();
    expectSoon([&] { return xprobe::hasState(window_, "_NET_WM_STATE_SKIP_TASKBAR"); }, true);

    // As the minimize button does: minimize, then ask for a task-bar button.
    window_.showMinimized();
    bar_->setTaskIcon(TacAppBarShowBehavior::sbShowAlways);
    expectSoon([&] { return xprobe::hasState(window_, "_NET_WM_STATE_SKIP_TASKBAR"); }, false);

    // The button stays after the window is restored.
    window_.showNormal();
    expectSoon(xprobe::workarea, leftReserved());
    expectSoon([&] { return xprobe::hasState(window_, "_NET_WM_STATE_SKIP_TASKBAR"); }, false);
}

TEST_F(AppBarX11, AClickActivatesTheBar)
{
    showDocked();
    QWidget other;
    other.setGeometry(300, 100, 400, 300);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other, WaitMs));

    QTest::mouseClick(&window_, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window_, WaitMs));
}

TEST_F(AppBarX11, HoldsTheWidthAgainstAResize)
{
    showDocked();
    window_.resize(600, 400);
    expectSoon([&] { return xprobe::frameGeometry(window_).width(); }, Width);
}

// Another window goes full screen and is active: the bar steps below it; when it leaves full
// screen the bar is on top again; the strip stays reserved throughout.
TEST_F(AppBarX11, StepsBelowAnActiveFullScreenWindowUntilItLeavesFullScreen)
{
    showDocked();
    QWidget normal;
    normal.setGeometry(300, 100, 400, 300);
    normal.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&normal, WaitMs));
    QWidget other;
    other.setWindowTitle(QStringLiteral("full screen"));
    other.showFullScreen();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other, WaitMs));
    expectSoon([&] { return xprobe::hasState(other, "_NET_WM_STATE_FULLSCREEN"); }, true);

    expectSoon([&] { return xprobe::hasState(window_, "_NET_WM_STATE_ABOVE"); }, false);
    // To the bottom of the window order, below windows that are not even active.
    expectSoon([&] { return xprobe::stackingIndex(window_) < xprobe::stackingIndex(normal); },
               true);
    expectSoon([&] { return xprobe::stackingIndex(window_) < xprobe::stackingIndex(other); }, true);
    expectSoon(xprobe::workarea, leftReserved());

    other.showNormal();
    expectSoon([&] { return xprobe::hasState(window_, "_NET_WM_STATE_ABOVE"); }, true);
    expectSoon([&] { return xprobe::stackingIndex(window_) > xprobe::stackingIndex(other); }, true);
    expectSoon([&] { return xprobe::stackingIndex(window_) > xprobe::stackingIndex(normal); },
               true);
    expectSoon(xprobe::workarea, leftReserved());
}

TEST_F(AppBarX11, ComesBackOnTopWhenAnotherWindowBecomesActive)
{
    showDocked();
    QWidget fullScreen;
    fullScreen.showFullScreen();
    fullScreen.activateWindow();
    expectSoon([&] { return xprobe::hasState(window_, "_NET_WM_STATE_ABOVE"); }, false);

    QWidget normal;
    normal.setGeometry(300, 100, 400, 300);
    normal.show();
    normal.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&normal, WaitMs));
    expectSoon([&] { return xprobe::hasState(window_, "_NET_WM_STATE_ABOVE"); }, true);
    expectSoon([&] { return xprobe::stackingIndex(window_) > xprobe::stackingIndex(normal); },
               true);
}

// Another panel holds the top of the screen: the bar starts below it, follows it when it grows,
// and takes the full height again when it goes.
TEST_F(AppBarX11, TakesTheHeightAnotherPanelLeavesAndFollowsItsStrut)
{
    const QSize root = xprobe::rootSize();
    auto panel = std::make_unique<TopPanel>(30);
    expectSoon(xprobe::workarea, QRect(0, 30, root.width(), root.height() - 30));

    // A bar that starts while the panel is there.
    bar_.reset();
    bar_ = createAppBar(&window_);
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_, WaitMs));
    expectSoon([&] { return xprobe::frameGeometry(window_); },
               QRect(0, 30, Width, root.height() - 30));
    expectSoon(xprobe::workarea, QRect(Width, 30, root.width() - Width, root.height() - 30));
    const std::uint32_t lastRow = std::uint32_t(root.height() - 1);
    EXPECT_EQ(xprobe::cardinals(window_, "_NET_WM_STRUT_PARTIAL"),
              (std::vector<std::uint32_t>{Width, 0, 0, 0, 30, lastRow, 0, 0, 0, 0, 0, 0}));

    panel->setHeight(50);
    expectSoon([&] { return xprobe::frameGeometry(window_); },
               QRect(0, 50, Width, root.height() - 50));
    expectSoon(xprobe::workarea, QRect(Width, 50, root.width() - Width, root.height() - 50));

    panel.reset();
    expectSoon([&] { return xprobe::frameGeometry(window_); }, QRect(0, 0, Width, root.height()));
    expectSoon(xprobe::workarea, leftReserved());
}

std::vector<std::uint32_t> leftStrut()
{
    const auto lastRow = std::uint32_t(xprobe::rootSize().height() - 1);
    return {Width, 0, 0, 0, 0, lastRow, 0, 0, 0, 0, 0, 0};
}

std::vector<std::uint32_t> rightStrut()
{
    const auto lastRow = std::uint32_t(xprobe::rootSize().height() - 1);
    return {0, Width, 0, 0, 0, 0, 0, lastRow, 0, 0, 0, 0};
}

// The bar docks the native window that replaces its first one as it did the first.
TEST_F(AppBarX11, DocksTheNewNativeWindowWhenAVideoWidgetJoins)
{
    showDocked();
    addVideoWidget();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_, WaitMs));

    for (const char* state :
         {"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_PAGER", "_NET_WM_STATE_SKIP_TASKBAR"}) {
        SCOPED_TRACE(state);
        expectSoon([&] { return xprobe::hasState(window_, state); }, true);
    }
    expectSoon([&] { return xprobe::cardinals(window_, "_NET_WM_STRUT_PARTIAL"); }, leftStrut());
    expectSoon(xprobe::workarea, leftReserved());
    expectSoon([&] { return xprobe::frameGeometry(window_); },
               QRect(0, 0, Width, xprobe::rootSize().height()));

    bar_->setPlacement(P::bpRight);
    expectSoon([&] { return xprobe::cardinals(window_, "_NET_WM_STRUT_PARTIAL"); }, rightStrut());
    expectSoon(xprobe::workarea, rightReserved());
    expectSoon([&] { return xprobe::frameGeometry(window_).left(); },
               xprobe::rootSize().width() - Width);
}

// Counts the moves of a window, to see that it stays where it is.
class MoveCount final : public QObject
{
  public:
    explicit MoveCount(QWidget& window) { window.installEventFilter(this); }
    int moves() const { return moves_; }

  protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Move)
            ++moves_;
        return false;
    }

  private:
    int moves_ = 0;
};

// A second bar, another program's, at the same edge: it docks beside this one and both stay
// there; when this one is hidden the other takes the edge, and shown again this one docks beside
// it or takes the edge back. Bars that count each other's strips would leap along the edge for
// ever.
TEST_F(AppBarX11, TwoBarsAtOneEdgeSettleSideBySide)
{
    const QSize root = xprobe::rootSize();
    const QRect bothReserved(2 * Width, 0, root.width() - 2 * Width, root.height());
    showDocked();
    QProcess other;
    other.start(QStringLiteral(OTHER_BAR), {});
    ASSERT_TRUE(other.waitForReadyRead(WaitMs));
    expectSoon(xprobe::workarea, bothReserved);
    expectSoon([&] { return xprobe::frameGeometry(window_).left(); }, 0);
    {
        const MoveCount count(window_);
        QTest::qWait(1500);
        EXPECT_EQ(count.moves(), 0);
        EXPECT_EQ(xprobe::workarea(), bothReserved);
    }

    window_.hide();
    expectSoon(xprobe::workarea, leftReserved());
    window_.show();
    expectSoon(xprobe::workarea, bothReserved);
    {
        const MoveCount count(window_);
        QTest::qWait(1500);
        EXPECT_EQ(count.moves(), 0);
        EXPECT_EQ(xprobe::workarea(), bothReserved);
        const int left = xprobe::frameGeometry(window_).left();
        EXPECT_TRUE(left == 0 || left == Width) << left;
    }
    other.kill();
    other.waitForFinished();
}

// The real pointer, moved and clicked through the X server's test extension.
void xdotool(const QStringList& arguments)
{
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), arguments), 0)
        << arguments.join(' ').toStdString();
}

TEST_F(AppBarX11, AMoveFollowsThePointerAndDocksWhereTheRulePoints)
{
    showDocked();
    xdotool({"mousemove", "100", "10"});
    bar_->beginMove();

    xdotool({"mousemove", "500", "400"});
    expectSoon([&] { return xprobe::frameGeometry(window_).left(); }, 400);

    xdotool({"mousemove", "1100", "420"});
    xdotool({"click", "1"});
    expectSoon(xprobe::workarea, rightReserved());
    expectSoon([&] { return xprobe::frameGeometry(window_); },
               QRect(xprobe::rootSize().width() - Width, 0, Width, xprobe::rootSize().height()));
    EXPECT_EQ(bar_->placement(), P::bpRight);
}

// The pointer and keyboard grabs go with the replaced native window: the move is cancelled
// rather than left on without them, and the next move works as ever.
TEST_F(AppBarX11, AVideoWidgetJoiningDuringAMoveCancelsIt)
{
    showDocked();
    xdotool({"mousemove", "100", "10"});
    bar_->beginMove();
    xdotool({"mousemove", "500", "400"});
    expectSoon([&] { return xprobe::frameGeometry(window_).left(); }, 400);

    addVideoWidget();
    expectSoon([&] { return xprobe::frameGeometry(window_).left(); }, 0);
    expectSoon(xprobe::workarea, leftReserved());

    bar_->beginMove();
    xdotool({"mousemove", "1100", "420"});
    xdotool({"click", "1"});
    expectSoon(xprobe::workarea, rightReserved());
    EXPECT_EQ(bar_->placement(), P::bpRight);
}

TEST_F(AppBarX11, AMoveEndingNearTheTopMiddleStaysOnItsSide)
{
    bar_->setPlacement(P::bpRight);
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_, WaitMs));
    expectSoon(xprobe::workarea, rightReserved());
    xdotool({"mousemove", "1200", "10"});
    bar_->beginMove();
    xdotool({"mousemove", "560", "40"});
    expectSoon([&] { return xprobe::frameGeometry(window_).left() < 1000; }, true);
    xdotool({"click", "1"});
    expectSoon([&] { return xprobe::frameGeometry(window_).left(); },
               xprobe::rootSize().width() - Width);
    EXPECT_EQ(bar_->placement(), P::bpRight);
    EXPECT_EQ(xprobe::workarea(), rightReserved());
}

} // namespace
