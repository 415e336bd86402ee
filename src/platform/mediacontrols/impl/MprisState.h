#pragma once

#include "FollowedPlayer.h"
#include "playback/PlaybackControls.h"

#include <QDBusObjectPath>
#include <QVariantMap>
#include <optional>

namespace quorlin {

// What the player interface of MPRIS 2 publishes, read from the followed player at one moment,
// and the values as they go on the bus. Kept apart from the bus so that the rules can be checked
// alone.
struct MprisPlayerState
{
    PlaybackStatus status = PlaybackStatus::Stopped;
    std::optional<TrackMetadata> track;
    double volume = 1;
    bool canSeek = false;
    bool canGoNext = false;
    bool canGoPrevious = false;

    static MprisPlayerState of(const FollowedPlayer& player);
    bool operator==(const MprisPlayerState&) const = default;

    bool canPlay() const { return track.has_value(); }
    bool canPause() const { return track.has_value(); }
};

// The desktop's volume, 0 to 1, is the player's level (0 to 100); muted reads as silent, and
// with no player followed yet it is full.
double desktopVolume(const PlaybackControls* playback);
// Sets the player's level from the desktop's; a level above nothing unmutes.
void setDesktopVolume(PlaybackControls& playback, double volume);

// "Playing", "Paused" or "Stopped".
QString playbackStatusName(PlaybackStatus status);

// The object path that names a track on the bus; the agreed "no track" path for none.
QDBusObjectPath trackPath(const std::optional<TrackMetadata>& track);

// The Metadata property: mpris:trackid always; xesam:title, mpris:length (microseconds) and
// mpris:artUrl when known.
QVariantMap metadataMap(const std::optional<TrackMetadata>& track);

// The player interface's properties whose values differ between two states, by their names on
// the bus, with their new values.
QVariantMap changedProperties(const MprisPlayerState& before, const MprisPlayerState& after);

// Microseconds, the bus's unit of time, from seconds.
qlonglong microseconds(double seconds);

} // namespace quorlin
