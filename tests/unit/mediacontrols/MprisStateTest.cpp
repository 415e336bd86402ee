#include "MprisState.h"

#include "FakePlayback.h"

#include <QMetaType>
#include <gtest/gtest.h>

using namespace quorlin;

namespace {

// The tests share this track: serial 7 becomes the last part of the object path, and 12.5 seconds
// becomes 12'500'000 microseconds.
TrackMetadata video()
{
    return {7, QStringLiteral("Sample one"), 12.5, QStringLiteral("http://127.0.0.1/vi/a/0.jpg")};
}

TEST(MprisMetadata, CarriesTheTrackWithTheTypesClientsExpect)
{
    const QVariantMap map = metadataMap(video());
    // The exact type is asserted before the value, because QVariant converts on reading:
    // toLongLong below would accept an int or a double just as well.
    ASSERT_EQ(map.value("mpris:trackid").metaType(), QMetaType::fromType<QDBusObjectPath>());
    EXPECT_EQ(map.value("mpris:trackid").value<QDBusObjectPath>().path(),
              "/org/quorlin/player/track/7");
    EXPECT_EQ(map.value("xesam:title").toString(), "Sample one");
    // Microseconds, as a 64-bit integer ("x" on the bus).
    ASSERT_EQ(map.value("mpris:length").metaType(), QMetaType::fromType<qlonglong>());
    EXPECT_EQ(map.value("mpris:length").toLongLong(), 12'500'000);
    EXPECT_EQ(map.value("mpris:artUrl").toString(), "http://127.0.0.1/vi/a/0.jpg");
}

TEST(MprisMetadata, LeavesOutWhatIsNotKnown)
{
    const QVariantMap none = metadataMap(std::nullopt);
    EXPECT_EQ(none.keys(), QStringList{"mpris:trackid"});
    EXPECT_EQ(none.value("mpris:trackid").value<QDBusObjectPath>().path(),
              "/org/mpris/MediaPlayer2/TrackList/NoTrack");

    // A length of 0 and an empty art URL count as unknown, so their keys are left out instead of
    // being sent with empty values.
    TrackMetadata disc{2, QStringLiteral("MY_DISC"), 0, QString()};
    EXPECT_EQ(metadataMap(disc).keys(), (QStringList{"mpris:trackid", "xesam:title"}));
}

TEST(MprisState, ChangedPropertiesNameWhatDiffers)
{
    const MprisPlayerState idle;
    MprisPlayerState playing;
    playing.status = PlaybackStatus::Playing;
    playing.track = video();
    playing.canSeek = true;
    MprisPlayerState paused = playing;
    paused.status = PlaybackStatus::Paused;
    MprisPlayerState quieter = playing;
    quieter.volume = 0.5;
    MprisPlayerState nextTrack = playing;
    nextTrack.track->serial = 8;
    MprisPlayerState lastChapter = playing;
    lastChapter.canGoPrevious = true;
    MprisPlayerState middleChapter = lastChapter;
    middleChapter.canGoNext = true;

    const struct
    {
        const char* what;
        const MprisPlayerState& before;
        const MprisPlayerState& after;
        QStringList changed;
    } cases[] = {
        {"nothing", playing, playing, {}},
        {"a track starts",
         idle,
         playing,
         {"CanPause", "CanPlay", "CanSeek", "Metadata", "PlaybackStatus"}},
        {"pause", playing, paused, {"PlaybackStatus"}},
        {"volume", playing, quieter, {"Volume"}},
        {"the same video started again", playing, nextTrack, {"Metadata"}},
        {"to the second chapter", playing, middleChapter, {"CanGoNext", "CanGoPrevious"}},
        {"to the last chapter", middleChapter, lastChapter, {"CanGoNext"}},
        {"the track goes",
         playing,
         idle,
         {"CanPause", "CanPlay", "CanSeek", "Metadata", "PlaybackStatus"}},
    };
    for (const auto& c : cases) {
        const QVariantMap changed = changedProperties(c.before, c.after);
        EXPECT_EQ(changed.keys(), c.changed) << c.what;
    }
    EXPECT_EQ(changedProperties(playing, paused).value("PlaybackStatus").toString(), "Paused");
    EXPECT_EQ(changedProperties(playing, quieter).value("Volume").toDouble(), 0.5);
}

TEST(MprisState, APlayerWithoutATrackIsStoppedAndCannotSeek)
{
    FakePlayback player;
    FollowedPlayer followed{{{&player, [] { return TrackLabel{"Sample one", {}}; }}}};
    player.become(PlaybackStatus::Playing); // something that is no track (the placeholder, say)
    const MprisPlayerState state = MprisPlayerState::of(followed);
    EXPECT_EQ(state.status, PlaybackStatus::Stopped);
    EXPECT_FALSE(state.canSeek);
    EXPECT_FALSE(state.canPlay());

    player.start();
    EXPECT_EQ(MprisPlayerState::of(followed).status, PlaybackStatus::Playing);
    EXPECT_TRUE(MprisPlayerState::of(followed).canSeek);
    player.duration_ = 0; // a stream without a length
    EXPECT_FALSE(MprisPlayerState::of(followed).canSeek);
}

} // namespace
