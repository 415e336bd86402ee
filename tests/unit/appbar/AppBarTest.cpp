// Without X11 (offscreen) the bar only places its window; these tests check that part.
#include "appbar/AppBar.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using P = TacAppBarPlacement;

QRect screenGeometry()
{
    return QGuiApplication::primaryScreen()->geometry();
}

TEST(AppBar, DocksTheWindowOnTheLeftWhenCreated)
{
    QWidget window;
    window.resize(276, 598);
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
    EXPECT_EQ(window.geometry(),
              QRect(screen.right() + 1 - 270, screen.top(), 270, screen.height()));

    bar->setPlacement(P::bpLeft);
    EXPECT_EQ(window.geometry().left(), screen.left());
}

TEST(AppBar, IgnoresEdgesThatAreNotAllowed)
{
    QWidget window;
    const auto bar = createAppBar(&window);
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
    bar->setTaskIcon(TacAppBarShowBehavior::sbShowAlways);
    EXPECT_EQ(bar->taskIcon(), TacAppBarShowBehavior::sbShowAlways);
    EXPECT_EQ(window.geometry().topLeft(), screenGeometry().topLeft());
}

TEST(AppBar, ShowingTheWindowDocksItAgain)
{
    QWidget window;
    const auto bar = createAppBar(&window);
    window.move(40, 40);
    window.show();
    EXPECT_EQ(window.geometry().topLeft(), screenGeometry().topLeft());
}

} // namespace
