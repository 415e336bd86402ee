// Which player the desktop's controls speak for, and what they read of it: the program's two
// players as playbacks the test drives, reporting as the real ones do.
#include "FollowedPlayer.h"

#include "FakePlayback.h"
#include "MprisState.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

using namespace quorlin;

namespace {

class FollowedPlayerTest : public testing::Test
{
  protected:
    FollowedPlayerTest()
    {
        QObject::connect(&followed, &FollowedPlayer::changed, [this] { ++changes; });
        QObject::connect(&followed, &FollowedPlayer::seeked,
                         [this](double seconds) { seeks.push_back(seconds); });
    }

    std::optional<QString> title() const
    {
        const auto track = followed.track();
        return track ? std::optional<QString>(track->title) : std::nullopt;
    }

    FakePlayback pane;
    FakePlayback disc;
    FollowedPlayer followed{{{&pane,
                              [] {
                                  return TrackLabel{"Bars & Tone", "http://x/vi/1.jpg"};
                              }},
                             {nullptr,
                              [] {
                                  return TrackLabel{"no playback", {}};
                              }},
                             {&disc, [] {
                                  return TrackLabel{"MY_DISC", {}};
                              }}}};
    int changes = 0;
    std::vector<double> seeks;
};

TEST_F(FollowedPlayerTest, NothingStartedIsNoTrack)
{
    // The pane's placeholder movie plays, but reads as no medium the user chose.
    pane.become(PlaybackStatus::Playing);
    EXPECT_EQ(followed.playback(), nullptr);
    EXPECT_FALSE(followed.track());
    const MprisPlayerState state = MprisPlayerState::of(followed);
    EXPECT_EQ(state.status, PlaybackStatus::Stopped);
    EXPECT_FALSE(state.canSeek);
    EXPECT_FALSE(state.canPlay());
    EXPECT_DOUBLE_EQ(state.volume, 1.0);
}

TEST_F(FollowedPlayerTest, SpeaksForThePlayerStartedLast)
{
    pane.start();
    EXPECT_EQ(followed.playback(), &pane);
    EXPECT_EQ(title(), "Bars & Tone");
    EXPECT_EQ(followed.track()->artUrl, "http://x/vi/1.jpg");
    EXPECT_DOUBLE_EQ(followed.track()->lengthSeconds, 30);
    EXPECT_GT(changes, 0);

    disc.start(); // the disc plays beside the video
    EXPECT_EQ(followed.playback(), &disc);
    EXPECT_EQ(title(), "MY_DISC");

    disc.become(PlaybackStatus::Paused);
    pane.become(PlaybackStatus::Paused);
    EXPECT_EQ(followed.playback(), &disc);
    pane.become(PlaybackStatus::Playing); // resumed by the user: started last again
    EXPECT_EQ(followed.playback(), &pane);
    EXPECT_EQ(title(), "Bars & Tone");
}

TEST_F(FollowedPlayerTest, EachStartIsANewTrackAcrossThePlayers)
{
    pane.start();
    const auto first = followed.track()->serial;
    pane.start();
    const auto second = followed.track()->serial;
    EXPECT_NE(second, first);
    disc.start();
    EXPECT_NE(followed.track()->serial, first);
    EXPECT_NE(followed.track()->serial, second);
}

// The label is the one of the medium's start, not of a later choice.
TEST_F(FollowedPlayerTest, TheTrackIsNamedAsItStarts)
{
    QString name = "first";
    FakePlayback player;
    FollowedPlayer one{{{&player, [&] { return TrackLabel{name, {}}; }}}};
    player.start();
    name = "chosen since";
    EXPECT_EQ(one.track()->title, "first");
}

// Parked: the pane's control shows the placeholder again, which its playback reads as stopped.
TEST_F(FollowedPlayerTest, AParkedVideoIsNoLongerATrack)
{
    pane.start();
    pane.become(PlaybackStatus::Stopped);
    EXPECT_EQ(followed.playback(), &pane);
    EXPECT_FALSE(followed.track());
    EXPECT_EQ(MprisPlayerState::of(followed).status, PlaybackStatus::Stopped);
}

TEST_F(FollowedPlayerTest, WhatThePlayersReportIsAChange)
{
    pane.start();
    const struct
    {
        const char* what;
        std::function<void()> report;
    } reports[] = {
        {"status", [&] { pane.become(PlaybackStatus::Paused); }},
        {"length", [&] { emit pane.durationChanged(31); }},
        {"volume", [&] { pane.setVolume(40); }},
        {"chapters", [&] { emit disc.navigationChanged(); }},
    };
    for (const auto& r : reports) {
        const int before = changes;
        r.report();
        EXPECT_GT(changes, before) << r.what;
    }
}

TEST_F(FollowedPlayerTest, TellsOnlyTheFollowedPlayersSeeks)
{
    pane.start();
    disc.start();
    emit pane.seeked(4);
    emit disc.seeked(9);
    EXPECT_EQ(seeks, std::vector<double>{9});
}

// The desktop's volume (0 to 1) is the player's level (0 to 100); muted reads as silent, and a
// level above nothing set from the desktop unmutes.
TEST_F(FollowedPlayerTest, DesktopVolumeIsThePlayersLevel)
{
    pane.start();
    EXPECT_DOUBLE_EQ(MprisPlayerState::of(followed).volume, 1.0);
    setDesktopVolume(pane, 0.25);
    EXPECT_EQ(pane.volume(), 25);
    EXPECT_DOUBLE_EQ(desktopVolume(&pane), 0.25);
    pane.setMuted(true);
    EXPECT_DOUBLE_EQ(desktopVolume(&pane), 0.0);
    setDesktopVolume(pane, 0.0);
    EXPECT_TRUE(pane.isMuted());
    setDesktopVolume(pane, 0.5);
    EXPECT_EQ(pane.volume(), 50);
    EXPECT_FALSE(pane.isMuted());
}

TEST_F(FollowedPlayerTest, ChaptersCountOnlyWithATrack)
{
    disc.canGoNext_ = true;
    disc.start();
    EXPECT_TRUE(MprisPlayerState::of(followed).canGoNext);
    EXPECT_FALSE(MprisPlayerState::of(followed).canGoPrevious);
    disc.become(PlaybackStatus::Stopped);
    EXPECT_FALSE(MprisPlayerState::of(followed).canGoNext);
}

} // namespace
