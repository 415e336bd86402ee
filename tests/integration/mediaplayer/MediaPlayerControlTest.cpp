/*
 * Drives the disc player through its control interface, without picture or sound, and checks the
 * state it reports after each request. The fixture maps drive letter D to a DVD folder in the test
 * media and hands that mapping to the players the tests make. States are waited for with the event
 * loop running, since a request such as an open returns before it has finished. The closing test
 * needs no player: it checks which texts count as a disc's start address and which letter they
 * name.
 */
#include "mediaplayer/MediaPlayerControl.h"

#include "DiscAddress.h"
#include "MediaTestSupport.h"
#include "opticaldrives/OpticalDrives.h"

#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>

using namespace quorlin;

namespace {

using State = MediaPlayerControl::PlayState;

class MediaPlayerControlTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        useHeadlessMpv();
        // Cleared before and after each test, because the environment belongs to the whole
        // process: left set, it would make the players of later tests refuse their calls.
        qunsetenv("QUORLIN_NO_MPV");
        // A folder stands in for the disc. No other letter is assigned, so an E: address leads to
        // no media.
        letters_.assign('D', (testMediaDir() + "DVD").toStdString());
    }
    void TearDown() override { qunsetenv("QUORLIN_NO_MPV"); }

    bool reaches(MediaPlayerControl& player, State state)
    {
        return waitUntil([&] { return player.playState() == state; });
    }

    DriveLetters letters_;
};

TEST_F(MediaPlayerControlTest, DiscBehindADriveLetterPlaysPausesResumesStopsAndEnds)
{
    auto player = createMediaPlayerControl(letters_);
    EXPECT_EQ(player->playState(), State::Undefined);

    // The address is in lower case and must still find the drive assigned as 'D'.
    player->setURL("d:\\video_ts\\VIDEO_TS.IFO");
    // Read before the event loop runs again, so setURL itself has to change the state.
    EXPECT_EQ(player->playState(), State::Transitioning);
    ASSERT_TRUE(reaches(*player, State::Playing));

    player->controls().pause();
    EXPECT_TRUE(reaches(*player, State::Paused));
    player->controls().play();
    EXPECT_TRUE(reaches(*player, State::Playing));

    auto* stop = player->widget()->findChild<QToolButton*>("stopButton");
    ASSERT_NE(stop, nullptr);
    stop->click();
    EXPECT_TRUE(reaches(*player, State::Stopped));

    // From stopped, play opens the disc again; it runs to its end (three seconds).
    player->controls().play();
    // Playing has to be seen first, then the end; the three seconds fit well within waitUntil's
    // default of 15.
    ASSERT_TRUE(reaches(*player, State::Playing));
    EXPECT_TRUE(reaches(*player, State::MediaEnded));
}

TEST_F(MediaPlayerControlTest, OtherAddressesAreOpenedAsGiven)
{
    auto player = createMediaPlayerControl(letters_);
    player->setURL(testMediaDir() + "clip.webm");
    EXPECT_TRUE(reaches(*player, State::Playing));
}

TEST_F(MediaPlayerControlTest, AddressThatNamesNoMediaLeavesThePlayerStopped)
{
    for (const QString& url :
         {QStringLiteral("E:\\VIDEO_TS\\VIDEO_TS.IFO"),
          QStringLiteral("?:\\VIDEO_TS\\VIDEO_TS.IFO"), testMediaDir() + "missing.webm"}) {
        SCOPED_TRACE(url.toStdString());
        // A new player for each address, so that a Stopped left by the address before cannot
        // satisfy the wait.
        auto player = createMediaPlayerControl(letters_);
        player->setURL(url);
        EXPECT_TRUE(reaches(*player, State::Stopped));
        player->controls().play(); // tries again, quietly
        EXPECT_TRUE(reaches(*player, State::Stopped));
    }
}

TEST_F(MediaPlayerControlTest, PlayAndPauseWithoutMediaDoNothing)
{
    auto player = createMediaPlayerControl(letters_);
    player->controls().play();
    player->controls().pause();
    // Undefined, not Stopped: Stopped is what a player shows after an address failed to open, and
    // here none was given.
    EXPECT_EQ(player->playState(), State::Undefined);
}

TEST_F(MediaPlayerControlTest, WithoutPlayerEveryCallIsRefused)
{
    // Set before the player is made. The widget must exist all the same; only the calls throw.
    qputenv("QUORLIN_NO_MPV", "1");
    auto player = createMediaPlayerControl(letters_);
    ASSERT_NE(player->widget(), nullptr);
    EXPECT_THROW(player->playState(), MediaPlayerError);
    EXPECT_THROW(player->setURL("D:\\VIDEO_TS\\VIDEO_TS.IFO"), MediaPlayerError);
    EXPECT_THROW(player->controls().play(), MediaPlayerError);
    EXPECT_THROW(player->controls().pause(), MediaPlayerError);
    // The throw itself is checked above; this repeat reads the message.
    try {
        player->controls().play();
    } catch (const MediaPlayerError& error) {
        EXPECT_STREQ(error.what(), "The media player is not available.");
    }
}

TEST(DiscAddressTest, LetterOfAStartAddress)
{
    // Accepted is one letter, a colon and \VIDEO_TS\VIDEO_TS.IFO with backslashes, in either case,
    // and the letter comes back in upper case: "e:\video_ts\video_ts.ifo" gives 'E'. Anything
    // before the letter, forward slashes or another IFO file gives no letter.
    const std::pair<const char*, std::optional<char>> cases[] = {
        {"D:\\VIDEO_TS\\VIDEO_TS.IFO", 'D'},
        {"e:\\video_ts\\video_ts.ifo", 'E'},
        {"?:\\VIDEO_TS\\VIDEO_TS.IFO", std::nullopt},
        {"D:/VIDEO_TS/VIDEO_TS.IFO", std::nullopt},
        {"DD:\\VIDEO_TS\\VIDEO_TS.IFO", std::nullopt},
        {"D:\\VIDEO_TS\\VTS_01_0.IFO", std::nullopt},
        {"http://host/D:\\VIDEO_TS\\VIDEO_TS.IFO", std::nullopt},
    };
    for (const auto& [url, letter] : cases)
        EXPECT_EQ(discAddressLetter(QString::fromLatin1(url)), letter) << url;
}

} // namespace
