// The controls the pane gives the user's chosen video, under a real X server: mpv draws into the
// pane and the tests click, move and type on the real widgets, then read the picture's pixels
// and what mpv itself reports.
#include "MediaTestSupport.h"
#include "PaneFixture.h"
#include "flashplayer/FlashPlayer.h"
#include "mpv/MpvPlayer.h"
#include "mpv/MpvVideoWidget.h"
#include "playback/PlaybackControls.h"
#include "videopane/MovieView.h"
#include "videopane/VideoControlStrip.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <gtest/gtest.h>

using namespace quorlin;

namespace {

using namespace std::chrono_literals;

bool hasColour(const QImage& image, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); y += 4)
        for (int x = area.left(); x <= area.right(); x += 4)
            if (qGray(image.pixel(x, y)) > 40)
                return true;
    return false;
}

class PaneControlsTest : public PaneFixture
{
  protected:
    void SetUp() override
    {
        PaneFixture::SetUp();
        if (!HasFatalFailure())
            playChosenVideo("long.webm");
    }

    void playChosenVideo(const char* name)
    {
        flash_->loadMovie(0, testMediaDir() + name);
        flash_->enableUserControls();
        ASSERT_TRUE(waitUntil([&] { return playback().status() == PlaybackStatus::Playing; }));
        mpv().observe("volume", MpvPlayer::Format::Number);
        mpv().observe("mute", MpvPlayer::Format::Flag);
        ASSERT_TRUE(pictureMoves()) << "the video does not play";
    }

    template <typename Widget> Widget& control(const char* name)
    {
        auto* widget = strip().findChild<Widget*>(QLatin1String(name));
        return present(widget, name);
    }
    QPoint pictureCentre() { return video().rect().center(); }
    // Qt drops a move to where the pointer already is: each move goes somewhere new.
    void movePointer()
    {
        pointerShift_ = (pointerShift_ + 7) % 40;
        QTest::mouseMove(&video(), pictureCentre() + QPoint(pointerShift_, 0));
    }

    bool pictureMoves()
    {
        const QImage before = picture();
        return waitUntil([&] { return picture() != before; }, 5s);
    }
    // Still for as long as the moving test picture would have changed many times over, once
    // the frames already on their way have been shown.
    bool pictureStill()
    {
        return waitUntil(
            [&] {
                const QImage before = picture();
                QTest::qWait(600);
                return picture() == before;
            },
            4s);
    }
    void click(QWidget& widget, QPoint at) { QTest::mouseClick(&widget, Qt::LeftButton, {}, at); }
    void key(Qt::Key key) { QTest::keyClick(view().stage(), key); }

    int pointerShift_ = 0;
};

// Right after "Player" the keys go to the pane: Space pauses without a click first.
TEST_F(PaneControlsTest, TheChosenVideoTakesTheKeysAtOnce)
{
    // The result list had the keys when "Player" was clicked or pressed.
    QLineEdit list(&panel_);
    list.show();
    list.setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(panel_.focusWidget(), &list);
    newControl();
    playChosenVideo("clip.webm");
    QWidget* focused = panel_.focusWidget();
    ASSERT_EQ(focused, view().stage()) << "the pane did not take the keys";
    QTest::keyClick(focused, Qt::Key_Space);
    EXPECT_TRUE(waitUntil([&] { return mpv().flag("core-idle"); })) << "Space did not pause";
}

// A click that gives the pane the keys leaves the video playing; the next one pauses.
TEST_F(PaneControlsTest, AClickThatTakesTheKeysDoesNotPause)
{
    QLineEdit elsewhere(&panel_);
    elsewhere.show();
    elsewhere.setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(panel_.focusWidget(), &elsewhere);
    click(video(), pictureCentre());
    EXPECT_EQ(panel_.focusWidget(), view().stage());
    EXPECT_TRUE(pictureMoves()) << "the click that took the keys paused the video";
    EXPECT_FALSE(mpv().flag("pause"));
    click(video(), pictureCentre());
    EXPECT_TRUE(waitUntil([&] { return mpv().flag("core-idle"); })) << "the second click";
}

TEST_F(PaneControlsTest, ClickOnThePicturePausesAndResumes)
{
    click(video(), pictureCentre());
    // core-idle comes from mpv (pause is what was asked for): playback has stopped.
    ASSERT_TRUE(waitUntil([&] { return mpv().flag("core-idle"); })) << "mpv was not paused";
    EXPECT_EQ(playback().status(), PlaybackStatus::Paused);
    EXPECT_TRUE(pictureStill()) << "the paused picture changes";
    EXPECT_TRUE(strip().isVisible()) << "a paused video hides its controls";

    click(video(), pictureCentre());
    ASSERT_TRUE(waitUntil([&] { return !mpv().flag("pause"); }));
    EXPECT_TRUE(pictureMoves()) << "the resumed picture stands still";
}

TEST_F(PaneControlsTest, StripShowsWhileThePointerMovesAndStaysWhilePaused)
{
    EXPECT_FALSE(strip().isVisible()) << "controls over a video nobody pointed at";
    movePointer();
    ASSERT_TRUE(waitUntil([&] { return strip().isVisible(); }, 2s));
    EXPECT_EQ(strip().geometry().bottom(), view().stage()->height() - 1) << "not at the bottom";
    EXPECT_TRUE(waitUntil([&] { return !strip().isVisible(); }, 5s))
        << "the controls stay over a playing video with the pointer still";

    key(Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return playback().status() == PlaybackStatus::Paused; }));
    EXPECT_TRUE(strip().isVisible());
    QTest::qWait(2600);
    EXPECT_TRUE(strip().isVisible()) << "the controls of a paused video went away";
}

TEST_F(PaneControlsTest, SeekKeysAndTheSeekBarMoveThePlaybackAndTheTime)
{
    auto& time = control<QLabel>("timeText");
    EXPECT_TRUE(waitUntil([&] { return time.text().endsWith("/ 0:30"); }))
        << time.text().toStdString();

    // Paused, so that only the keys move the position.
    key(Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return mpv().flag("core-idle"); }));
    const double start = playback().position();
    key(Qt::Key_Right);
    ASSERT_TRUE(waitUntil([&] { return mpv().number("time-pos") > start + 4.5; }))
        << "Right did not seek forward: " << mpv().number("time-pos");
    const double later = mpv().number("time-pos");
    key(Qt::Key_Left);
    ASSERT_TRUE(waitUntil([&] { return mpv().number("time-pos") < later - 4; }))
        << "Left did not seek back: " << mpv().number("time-pos");

    // A click three quarters along the bar lands near 0:22, and the bar and time follow.
    movePointer();
    auto& bar = control<QSlider>("seekBar");
    click(bar, {bar.width() * 3 / 4, bar.height() / 2});
    ASSERT_TRUE(waitUntil([&] { return std::abs(mpv().number("time-pos") - 22.5) < 2.5; }))
        << "the click seeked to " << mpv().number("time-pos");
    EXPECT_TRUE(waitUntil([&] { return time.text().startsWith("0:2"); }))
        << time.text().toStdString();
    key(Qt::Key_Space); // playing again: the bar follows
    const int value = bar.value();
    EXPECT_TRUE(waitUntil([&] { return bar.value() > value; })) << "the bar stands still";
}

// A drag along the bar seeks as the handle goes, not only where the press landed.
TEST_F(PaneControlsTest, DraggingTheSeekBarSeeks)
{
    key(Qt::Key_Space); // paused, so that only the drag moves the position
    ASSERT_TRUE(waitUntil([&] { return mpv().flag("core-idle"); }));
    movePointer();
    auto& bar = control<QSlider>("seekBar");
    ASSERT_TRUE(waitUntil([&] { return bar.maximum() > 0; }));
    const QPoint from(bar.width() / 4, bar.height() / 2), to(bar.width() * 3 / 4, from.y());
    QTest::mousePress(&bar, Qt::LeftButton, {}, from);
    ASSERT_TRUE(bar.isSliderDown()) << "the press did not take hold of the handle";
    QMouseEvent drag(QEvent::MouseMove, to, bar.mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&bar, &drag);
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, to);
    EXPECT_TRUE(waitUntil([&] { return std::abs(mpv().number("time-pos") - 22.5) < 2.5; }))
        << "the drag seeked to " << mpv().number("time-pos");
}

TEST_F(PaneControlsTest, VolumeAndMuteAreThePanesOwnAndOutliveTheVideo)
{
    ASSERT_TRUE(waitUntil([&] { return mpv().number("volume") == 100; }));
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    ASSERT_TRUE(waitUntil([&] { return mpv().number("volume") == 90; }))
        << "Down: mpv's volume is " << mpv().number("volume");
    EXPECT_EQ(control<QSlider>("volumeSlider").value(), 90);
    key(Qt::Key_Up);
    ASSERT_TRUE(waitUntil([&] { return mpv().number("volume") == 95; }));
    key(Qt::Key_M);
    ASSERT_TRUE(waitUntil([&] { return mpv().flag("mute"); })) << "M did not mute mpv";
    EXPECT_EQ(control<QToolButton>("muteButton").accessibleName(), "Unmute");
    key(Qt::Key_M);
    ASSERT_TRUE(waitUntil([&] { return !mpv().flag("mute"); })) << "M again did not unmute";
    EXPECT_EQ(control<QToolButton>("muteButton").accessibleName(), "Mute");
    key(Qt::Key_M);
    ASSERT_TRUE(waitUntil([&] { return mpv().flag("mute"); }));

    // The next chosen video, in a new control, starts at the user's level, still muted.
    newControl();
    playChosenVideo("clip.webm");
    EXPECT_TRUE(waitUntil([&] { return mpv().number("volume") == 95 && mpv().flag("mute"); }))
        << "the next video: volume " << mpv().number("volume") << " mute " << mpv().flag("mute");

    // The placeholder loaded into that control keeps the control's own settings.
    flash_->loadMovie(0, testMediaDir() + "clip2.webm");
    EXPECT_TRUE(waitUntil([&] { return mpv().number("volume") == 100 && !mpv().flag("mute"); }));
    EXPECT_EQ(playback().status(), PlaybackStatus::Stopped);
}

// Play on a video that has ended starts it again from its beginning, as web players do.
TEST_F(PaneControlsTest, PlayAtTheEndStartsFromTheBeginning)
{
    playback().seekTo(playback().duration() - 0.3);
    ASSERT_TRUE(waitUntil([&] { return mpv().flag("eof-reached"); }, 10s)) << "never ended";
    EXPECT_EQ(playback().status(), PlaybackStatus::Paused)
        << "an ended video rests on its last picture";
    key(Qt::Key_Space);
    EXPECT_TRUE(waitUntil([&] {
        return playback().status() == PlaybackStatus::Playing && !mpv().flag("eof-reached") &&
               mpv().number("time-pos") < 5;
    })) << "Space at the end: at "
        << mpv().number("time-pos");
    EXPECT_TRUE(pictureMoves());
}

// The clock beside the seek bar past its first boundary: a video of an hour and five minutes.
TEST_F(PaneControlsTest, TheClockReadsPastAnHour)
{
    const QString hour = QDir::temp().filePath(
        QStringLiteral("quorlin-hour-%1.webm").arg(QCoreApplication::applicationPid()));
    // One picture a minute: an hour's video made in a moment.
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=64x48:rate=1/60", "-t",
                  "3900", "-pix_fmt", "yuv420p", hour});
    ASSERT_TRUE(ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0)
        << ffmpeg.readAllStandardError().toStdString();
    newControl();
    flash_->loadMovie(0, hour);
    flash_->enableUserControls();
    ASSERT_TRUE(waitUntil([&] { return playback().status() == PlaybackStatus::Playing; }));
    playback().pause();
    playback().seekTo(3700);
    // The position lands on a picture near 1:01:40 (one a minute); either way past the hour.
    const QRegularExpression pastAnHour(QStringLiteral("^1:0[12]:[0-5][0-9] / 1:05:00$"));
    const auto& time = control<QLabel>("timeText");
    EXPECT_TRUE(waitUntil([&] { return pastAnHour.match(time.text()).hasMatch(); }))
        << "the clock reads " << time.text().toStdString();
    QFile::remove(hour);
}

// The strip's own buttons and volume bar, clicked with the mouse, do what the keys do.
TEST_F(PaneControlsTest, StripButtonsWorkByMouse)
{
    movePointer(); // twice: the first may land where an earlier test left the pointer
    movePointer();
    ASSERT_TRUE(waitUntil([&] { return strip().isVisible(); }, 2s));
    const auto press = [&](QWidget& widget) { click(widget, widget.rect().center()); };
    auto& playPause = control<QToolButton>("playPauseButton");
    press(playPause);
    EXPECT_TRUE(waitUntil([&] { return mpv().flag("core-idle"); })) << "play/pause did not pause";
    press(playPause);
    EXPECT_TRUE(waitUntil([&] { return !mpv().flag("pause"); })) << "play/pause did not resume";
    press(control<QToolButton>("muteButton"));
    EXPECT_TRUE(waitUntil([&] { return mpv().flag("mute"); })) << "the mute button did not mute";
    // A click left of the handle (at 100) takes the volume one page down.
    auto& volume = control<QSlider>("volumeSlider");
    click(volume, {volume.width() / 4, volume.height() / 2});
    EXPECT_TRUE(waitUntil([&] { return mpv().number("volume") == 90; }))
        << "the volume bar: mpv's volume is " << mpv().number("volume");
    press(control<QToolButton>("fullScreenButton"));
    EXPECT_TRUE(waitUntil([&] { return view().isFullScreen(); })) << "no full screen";
    press(control<QToolButton>("fullScreenButton"));
    EXPECT_TRUE(waitUntil([&] { return view().stage()->window() == &panel_; })) << "not back";
}

TEST_F(PaneControlsTest, PlaceholderMovieGetsNoControls)
{
    newControl();
    flash_->loadMovie(0, testMediaDir() + "long.webm");
    ASSERT_TRUE(waitUntil([&] { return flash_->isPlaying(); }));
    ASSERT_TRUE(pictureMoves());
    EXPECT_EQ(view().controlStrip(), nullptr);
    click(video(), pictureCentre());
    key(Qt::Key_Space);
    movePointer();
    EXPECT_TRUE(pictureMoves()) << "the placeholder paused";
    EXPECT_TRUE(flash_->isPlaying());
    EXPECT_EQ(view().contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_EQ(playback().status(), PlaybackStatus::Stopped);
}

TEST_F(PaneControlsTest, FullScreenShowsTheVideoAloneAndComesBackPlaying)
{
    QWidget* stage = view().stage();
    QScreen* screen = panel_.screen();
    key(Qt::Key_F);
    ASSERT_TRUE(waitUntil([&] {
        return stage->window() != &panel_ && stage->window()->geometry() == screen->geometry();
    })) << "not full screen";
    EXPECT_TRUE(stage->window()->isFullScreen());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(stage->window()));
    EXPECT_TRUE(pictureMoves()) << "full screen stopped the picture";
    // The picture fills the screen's height: colour well away from a pane-sized middle.
    const QImage shot = screen->grabWindow(0).toImage();
    const QPoint middle = shot.rect().center();
    EXPECT_TRUE(hasColour(shot, QRect(middle.x() - 300, middle.y() - 300, 20, 20)));
    EXPECT_TRUE(hasColour(shot, QRect(middle.x() + 280, middle.y() + 280, 20, 20)));

    key(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return stage->window() == &panel_; })) << "not back in the pane";
    EXPECT_EQ(stage->geometry(), QRect(0, 0, 270, 198));
    EXPECT_EQ(playback().status(), PlaybackStatus::Playing);
    EXPECT_TRUE(pictureMoves()) << "the video stands still back in the pane";

    // A double click toggles full screen and leaves playing as it was.
    QTest::mouseDClick(&video(), Qt::LeftButton, {}, pictureCentre());
    ASSERT_TRUE(waitUntil([&] { return view().isFullScreen(); }));
    EXPECT_TRUE(waitUntil([&] { return playback().status() == PlaybackStatus::Playing; }, 1s));
    QTest::mouseDClick(&video(), Qt::LeftButton, {}, pictureCentre());
    EXPECT_TRUE(waitUntil([&] { return stage->window() == &panel_; }));
}

TEST_F(PaneControlsTest, ControlsCarryAccessibleNames)
{
    const auto name = [](QWidget& widget) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&widget);
        return accessible ? accessible->text(QAccessible::Name) : QString();
    };
    EXPECT_EQ(name(*view().stage()), "Video");
    EXPECT_EQ(name(control<QToolButton>("playPauseButton")), "Pause");
    EXPECT_EQ(name(control<QSlider>("seekBar")), "Seek");
    EXPECT_EQ(name(control<QToolButton>("muteButton")), "Mute");
    EXPECT_EQ(name(control<QSlider>("volumeSlider")), "Volume");
    EXPECT_EQ(name(control<QToolButton>("fullScreenButton")), "Full screen");
    playback().pause();
    ASSERT_TRUE(waitUntil([&] { return playback().status() == PlaybackStatus::Paused; }));
    EXPECT_EQ(name(control<QToolButton>("playPauseButton")), "Play");
}

} // namespace
