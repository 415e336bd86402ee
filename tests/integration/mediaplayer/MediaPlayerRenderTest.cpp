// Under a real X server: the disc player makes its player, and with it its picture, only when it
// is first given something to play; then mpv draws into the picture above the control bar.
#include "MediaPlayerView.h"
#include "MediaTestSupport.h"
#include "Present.h"
#include "mediaplayer/MediaPlayerControl.h"
#include "mpv/MpvPlayer.h"
#include "mpv/MpvVideoWidget.h"
#include "opticaldrives/OpticalDrives.h"
#include "playback/PlaybackControls.h"

#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using namespace quorlin;

namespace {

int brightPixels(const QImage& image)
{
    int bright = 0;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            bright += qGray(image.pixel(x, y)) > 40;
    return bright;
}

TEST(MediaPlayerRenderTest, PictureIsMadeByTheFirstOpenAndShowsTheMovie)
{
    DriveLetters letters;
    QWidget panel;
    panel.resize(270, 240);
    auto player = createMediaPlayerControl(letters);
    player->widget()->setParent(&panel);
    player->widget()->resize(270, 240);
    panel.show();

    // Asked about and told to play with nothing open: still no player, no picture.
    EXPECT_EQ(player->playState(), MediaPlayerControl::Undefined);
    player->controls().play();
    ASSERT_TRUE(waitUntil([&] { return player->widget()->isVisible(); }));
    EXPECT_EQ(player->widget()->findChild<MpvVideoWidget*>(), nullptr)
        << "a player made before anything was opened";

    player->setURL(testMediaDir() + "clip.webm");
    auto* video = player->widget()->findChild<MpvVideoWidget*>();
    ASSERT_NE(video, nullptr) << "the open made no picture";
    bool drawn = false;
    QObject::connect(video, &MpvVideoWidget::frameDrawn, [&] { drawn = true; });

    EXPECT_TRUE(waitUntil([&] { return player->playState() == MediaPlayerControl::Playing; }));
    ASSERT_TRUE(waitUntil([&] { return drawn; }));
    EXPECT_GT(brightPixels(video->grabFramebuffer()), 0);
    EXPECT_GT(video->height(), 150) << "the picture does not fill the pane above the bar";
}

// A file opened paused draws one picture and no more: the widget must say so at that picture,
// not wait for a later one.
TEST(MediaPlayerRenderTest, TheOnePictureOfAPausedFileIsReportedDrawn)
{
    QWidget panel;
    panel.resize(270, 240);
    auto player = MpvPlayer::create();
    ASSERT_NE(player, nullptr);
    auto* video = new MpvVideoWidget(*player, &panel);
    video->resize(270, 240);
    bool drawn = false;
    QObject::connect(video, &MpvVideoWidget::frameDrawn, [&] { drawn = true; });
    panel.show();
    ASSERT_TRUE(waitUntil([&] { return video->isRendering(); }));

    player->setFlag("pause", true);
    player->command({"loadfile", (testMediaDir() + "clip.webm").toUtf8()});
    EXPECT_TRUE(waitUntil([&] { return drawn; }, std::chrono::seconds(5)))
        << "the paused file's picture was never reported drawn";
    EXPECT_GT(brightPixels(video->grabFramebuffer()), 0);
    delete video; // before its player
}

// The disc player keeps its control bar and takes the pane's keys; full screen shows its picture
// with the bar on the whole screen and puts both back.
TEST(MediaPlayerRenderTest, PlayerKeysAndFullScreenWorkOnTheDiscPlayer)
{
    DriveLetters letters;
    QWidget panel;
    panel.resize(270, 240);
    auto player = createMediaPlayerControl(letters);
    auto* view = qobject_cast<MediaPlayerView*>(player->widget());
    ASSERT_NE(view, nullptr);
    view->setParent(&panel);
    view->resize(270, 240);
    panel.show();
    PlaybackControls& playback = present(player->playback(), "disc playback");
    player->setURL(testMediaDir() + "long.webm");
    ASSERT_TRUE(waitUntil([&] { return playback.status() == PlaybackStatus::Playing; }));
    QWidget* stage = view->stage();
    MpvPlayer& mpv = present(view->player(), "mpv core");
    mpv.observe("volume", MpvPlayer::Format::Number);
    mpv.observe("mute", MpvPlayer::Format::Flag);

    QTest::keyClick(stage, Qt::Key_Space);
    EXPECT_TRUE(waitUntil([&] { return player->playState() == MediaPlayerControl::Paused; }));
    // Paused, so that only the key moves the position.
    const double before = playback.position();
    QTest::keyClick(stage, Qt::Key_Right);
    EXPECT_TRUE(waitUntil([&] { return playback.position() > before + 4.5; }))
        << "Right did not seek: " << playback.position();
    QTest::keyClick(stage, Qt::Key_Space);
    EXPECT_TRUE(waitUntil([&] { return player->playState() == MediaPlayerControl::Playing; }));
    QTest::keyClick(stage, Qt::Key_Down);
    QTest::keyClick(stage, Qt::Key_M);
    EXPECT_EQ(playback.volume(), 95);
    EXPECT_TRUE(playback.isMuted());
    EXPECT_TRUE(waitUntil([&] { return mpv.number("volume") == 95 && mpv.flag("mute"); }))
        << "mpv's volume " << mpv.number("volume") << " mute " << mpv.flag("mute");

    QTest::keyClick(stage, Qt::Key_F);
    QScreen* screen = panel.screen();
    ASSERT_TRUE(waitUntil([&] {
        return stage->window() != &panel && stage->window()->geometry() == screen->geometry();
    })) << "not full screen";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(stage->window()));
    auto* video = view->videoWidget();
    ASSERT_NE(video, nullptr);
    EXPECT_GT(video->height(), screen->geometry().height() / 2) << "the picture stayed small";
    EXPECT_NE(stage->findChild<QWidget*>("fullScreenButton"), nullptr) << "the bar stayed home";
    QTest::keyClick(stage, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return stage->window() == &panel; }));
    EXPECT_EQ(player->playState(), MediaPlayerControl::Playing);
    const QImage frame = video->grabFramebuffer();
    EXPECT_TRUE(waitUntil([&] { return video->grabFramebuffer() != frame; }))
        << "the picture stands still after full screen";

    // A double click on the picture goes full screen and back.
    QTest::mouseDClick(video, Qt::LeftButton, {}, video->rect().center());
    EXPECT_TRUE(waitUntil([&] { return view->isFullScreen(); })) << "double click: no full screen";
    QTest::mouseDClick(video, Qt::LeftButton, {}, video->rect().center());
    EXPECT_TRUE(waitUntil([&] { return stage->window() == &panel; })) << "double click: not back";
}

} // namespace
