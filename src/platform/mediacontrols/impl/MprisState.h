#pragma once

#include "mediacontrols/MediaControls.h"

#include <QDBusObjectPath>
#include <QVariantMap>
#include <optional>

namespace quorlin {

// What the player interface of MPRIS 2 publishes, read from the player at one moment, and the
// values as they go on the bus. Kept apart from the bus so that the rules can be checked alone.
struct MprisPlayerState
{
    PlaybackStatus status = PlaybackStatus::Stopped;
    std::optional<TrackMetadata> track;
    double volume = 1;
    bool canSeek = false;
    bool canGoNext = false;
    bool canGoPrevious = false;

    static MprisPlayerState of(MediaControlsPlayer& player);
    bool operator==(const MprisPlayerState&) const = default;

    bool canPlay() const { return track.has_value(); }
    bool canPause() const { return track.has_value(); }
};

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
