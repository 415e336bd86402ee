/*
 * Turns the state of the followed player into the values that go on the bus, and a volume from the
 * bus back into a player level. MprisPlayerState::of takes a snapshot, and changedProperties
 * compares two snapshots and converts just the differing fields through the helpers here. Nothing
 * is kept between calls.
 */
#include "MprisState.h"

#include <cmath>

namespace quorlin {

namespace {

constexpr char TrackPathPrefix[] = "/org/quorlin/player/track/";
constexpr char NoTrackPath[] = "/org/mpris/MediaPlayer2/TrackList/NoTrack";
constexpr double FullVolume = 100;

} // namespace

// The track implies a player followed.
MprisPlayerState MprisPlayerState::of(const FollowedPlayer& player)
{
    MprisPlayerState state;
    state.track = player.track();
    const PlaybackControls* playback = player.playback();
    // Read before the track test, because a followed player has a volume even with nothing opened;
    // desktopVolume also accepts null.
    state.volume = desktopVolume(playback);
    if (!state.track)
        return state;
    state.status = playback->status();
    // Without a known length there is nothing to seek within, so a duration of 0 turns seeking
    // off.
    state.canSeek = playback->duration() > 0;
    state.canGoNext = playback->canGoNext();
    state.canGoPrevious = playback->canGoPrevious();
    return state;
}

double desktopVolume(const PlaybackControls* playback)
{
    if (!playback)
        return 1;
    return playback->isMuted() ? 0 : playback->volume() / FullVolume;
}

void setDesktopVolume(PlaybackControls& playback, double volume)
{
    // Rounded because the product can fall just under the whole number: 0.29 * 100 gives 28.999…,
    // which a bare cast would turn into 28.
    playback.setVolume(static_cast<int>(std::lround(volume * FullVolume)));
    // Unmuting comes after the new level is set, so the old level is not heard in between. A
    // volume of 0 leaves the mute state as it is.
    if (volume > 0 && playback.isMuted())
        playback.setMuted(false);
}

QString playbackStatusName(PlaybackStatus status)
{
    switch (status) {
    case PlaybackStatus::Playing:
        return QStringLiteral("Playing");
    case PlaybackStatus::Paused:
        return QStringLiteral("Paused");
    case PlaybackStatus::Stopped:
        break;
    }
    return QStringLiteral("Stopped");
}

QDBusObjectPath trackPath(const std::optional<TrackMetadata>& track)
{
    if (!track)
        return QDBusObjectPath(QLatin1String(NoTrackPath));
    return QDBusObjectPath(QLatin1String(TrackPathPrefix) + QString::number(track->serial));
}

qlonglong microseconds(double seconds)
{
    return std::llround(seconds * 1e6);
}

QVariantMap metadataMap(const std::optional<TrackMetadata>& track)
{
    QVariantMap map;
    // Inserted before the early return, so the map has a track id even without a track. The
    // QDBusObjectPath is wrapped as its own type and does not go out as a plain string.
    map.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(trackPath(track)));
    if (!track)
        return map;
    if (!track->title.isEmpty())
        map.insert(QStringLiteral("xesam:title"), track->title);
    if (track->lengthSeconds > 0)
        map.insert(QStringLiteral("mpris:length"), microseconds(track->lengthSeconds));
    if (!track->artUrl.isEmpty())
        map.insert(QStringLiteral("mpris:artUrl"), track->artUrl);
    return map;
}

QVariantMap changedProperties(const MprisPlayerState& before, const MprisPlayerState& after)
{
    QVariantMap changed;
    if (before.status != after.status)
        changed.insert(QStringLiteral("PlaybackStatus"), playbackStatusName(after.status));
    // Metadata is one property on the bus, so a difference in the track sends the whole map again.
    if (before.track != after.track)
        changed.insert(QStringLiteral("Metadata"), metadataMap(after.track));
    if (before.volume != after.volume)
        changed.insert(QStringLiteral("Volume"), after.volume);
    // canPlay and canPause both follow from having a track: they appear here when a track comes or
    // goes, not when one replaces another.
    if (before.canPlay() != after.canPlay())
        changed.insert(QStringLiteral("CanPlay"), after.canPlay());
    if (before.canPause() != after.canPause())
        changed.insert(QStringLiteral("CanPause"), after.canPause());
    if (before.canSeek != after.canSeek)
        changed.insert(QStringLiteral("CanSeek"), after.canSeek);
    if (before.canGoNext != after.canGoNext)
        changed.insert(QStringLiteral("CanGoNext"), after.canGoNext);
    if (before.canGoPrevious != after.canGoPrevious)
        changed.insert(QStringLiteral("CanGoPrevious"), after.canGoPrevious);
    return changed;
}

} // namespace quorlin
