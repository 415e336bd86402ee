// The seek bar and clock of both players' bars: what a duration and a position show, that the
// handle stays in the user's hand while mpv reports on, and the seek a click asks for.
#include "playback/SeekClock.h"

#include "playback/SeekSlider.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using namespace quorlin;

namespace {

// Gives each test its own bar with a fresh seek clock. The order of the members matters: the seek
// clock is built on the bar, and the two references are taken from the seek clock.
class SeekClockTest : public testing::Test
{
  protected:
    QWidget bar;
    SeekClock seekClock{&bar};
    SeekSlider& slider = *seekClock.slider();
    QLabel& clock = *seekClock.clock();

    std::string clockText() const { return clock.text().toStdString(); }
};

struct TimeCase
{
    double duration;
    double position;
    int maximum;
    int value;
    const char* text;
};

// The parameter interface is mixed in separately because SeekClockTest already derives from
// testing::Test, which TestWithParam would bring in a second time.
class SeekClockTimes : public SeekClockTest, public testing::WithParamInterface<TimeCase>
{
};

TEST_P(SeekClockTimes, TheBarAndTheClockShowDurationAndPosition)
{
    seekClock.setDuration(GetParam().duration);
    seekClock.setPosition(GetParam().position);
    EXPECT_EQ(slider.minimum(), 0);
    EXPECT_EQ(slider.maximum(), GetParam().maximum);
    EXPECT_EQ(slider.value(), GetParam().value);
    EXPECT_EQ(clockText(), GetParam().text);
}

// The bar counts tenths of a second and cuts off the rest: 12.46 s becomes 124, while the clock
// shows whole seconds, 0:12. In the last row 10:59:09 is 39549 s, hence a maximum of 395490.
// Negative times count as zero.
INSTANTIATE_TEST_SUITE_P(
    Times, SeekClockTimes,
    testing::Values(TimeCase{0, 0, 0, 0, "0:00 / 0:00"},
                    TimeCase{-1, -5, 0, 0, "0:00 / 0:00"}, // unknown, and before the start
                    TimeCase{30, 12.46, 300, 124, "0:12 / 0:30"},
                    TimeCase{3900, 3700.5, 39000, 37005, "1:01:40 / 1:05:00"},
                    TimeCase{36000 + 59 * 60 + 9, 3599, 395490, 35990, "59:59 / 10:59:09"}));

TEST_F(SeekClockTest, ReadsNothingBeforeAnyMedium)
{
    EXPECT_EQ(slider.maximum(), 0);
    EXPECT_EQ(clockText(), "0:00 / 0:00");
    EXPECT_EQ(slider.accessibleName().toStdString(), "Seek");
    EXPECT_EQ(clock.accessibleName().toStdString(), "Elapsed and total time");
    EXPECT_EQ(slider.focusPolicy(), Qt::NoFocus) << "the keys are the player's, not the bar's";
    EXPECT_EQ(slider.parentWidget(), &bar);
    EXPECT_EQ(clock.parentWidget(), &bar);
}

TEST_F(SeekClockTest, TheHandleStaysWhereTheUserHoldsIt)
{
    seekClock.setDuration(600);
    seekClock.setPosition(10);
    // Marks the handle as held, the state a mouse press brings about. Position 11 would otherwise
    // move the bar to 110.
    slider.setSliderDown(true);
    slider.setSliderPosition(4000);
    seekClock.setPosition(11);
    EXPECT_EQ(slider.value(), 4000) << "the playback pulled the handle from the user's mouse";
    EXPECT_EQ(clockText(), "0:11 / 10:00") << "the clock stopped while the handle was held";

    slider.setSliderDown(false);
    // Letting go does not move the bar by itself here. The next reported position does, 400.2 s
    // giving 4002.
    seekClock.setPosition(400.2);
    EXPECT_EQ(slider.value(), 4002) << "the bar no longer follows once let go";
}

TEST_F(SeekClockTest, AClickAndADragAskForTheirPlaceInSeconds)
{
    // The fixed width makes the click's place known: 225 of 300 pixels is three quarters, or 2925
    // s of 3900.
    bar.resize(300, 30);
    slider.setGeometry(0, 0, 300, 30);
    seekClock.setDuration(3900);
    bar.show();
    // The window must be on screen before the simulated mouse click is sent.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    QSignalSpy seeks(&seekClock, &SeekClock::seekRequested);

    QTest::mouseClick(&slider, Qt::LeftButton, {}, {225, 15});
    ASSERT_EQ(seeks.count(), 1);
    const double clicked = seeks.at(0).at(0).toDouble();
    // The tolerance of 3 percent, 117 s, allows for the handle's width and margins, which depend
    // on the widget style. The next check is exact, as the signal must carry the slider's own
    // value in seconds.
    EXPECT_NEAR(clicked, 3900 * 0.75, 3900 * 0.03) << "a click three quarters along the bar";
    EXPECT_EQ(clicked, slider.value() / double(SeekClock::TicksPerSecond));

    slider.setSliderDown(true); // as a drag holds it
    slider.setSliderPosition(1234);
    // Pressing the handle down asks for no seek. Only the move does, with 1234 ticks giving 123.4
    // s.
    ASSERT_EQ(seeks.count(), 2);
    EXPECT_DOUBLE_EQ(seeks.at(1).at(0).toDouble(), 123.4);
}

} // namespace
