// Under a real X server: the disc player makes its player, and with it its picture, only when it
// is first given something to play; then mpv draws into the picture above the control bar.
#include "MediaTestSupport.h"
#include "mediaplayer/MediaPlayerControl.h"
#include "mpv/MpvVideoWidget.h"
#include "opticaldrives/OpticalDrives.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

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

} // namespace
