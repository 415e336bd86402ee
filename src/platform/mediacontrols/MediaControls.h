#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace quorlin {

// What the desktop's media controls (media keys, the panel's media applet) see of a player.
enum class PlaybackStatus { Stopped, Playing, Paused };

// The track a player has open. The id names this one start of a track: a new start of the same
// video is another track.
struct TrackMetadata
{
    std::uint64_t serial = 0;
    QString title;
    double lengthSeconds = 0; // 0 while not known
    QString artUrl;           // the track's picture; empty when it has none

    bool operator==(const TrackMetadata&) const = default;
};

// The player the desktop's controls speak for. Threads: the GUI thread. Each call may be made
// at any time; a player without a track answers Stopped and ignores the commands.
class MediaControlsPlayer
{
  public:
    virtual ~MediaControlsPlayer() = default;

    virtual PlaybackStatus status() = 0;
    virtual std::optional<TrackMetadata> track() = 0; // none: nothing to show
    virtual double positionSeconds() = 0;
    virtual double volume() = 0; // 0 to 1
    virtual bool canSeek() = 0;
    // A next or previous part of the track (a disc's chapter) to go to.
    virtual bool canGoNext() = 0;
    virtual bool canGoPrevious() = 0;

    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual void seekTo(double seconds) = 0; // from the track's start
    virtual void setVolume(double volume) = 0;
    virtual void next() = 0;
    virtual void previous() = 0;
};

// The program as a media player on the desktop's bus. Without a session bus it does nothing,
// silently. Threads: the GUI thread. Lifetime: the player given to create outlives it.
class MediaControls
{
  public:
    virtual ~MediaControls() = default;

    // The player's state, track or volume may have changed: the desktop is told what did.
    virtual void refresh() = 0;
    // The player's position jumped (a seek landed, whoever asked for it).
    virtual void seeked(double positionSeconds) = 0;
};

struct MediaControlsHooks
{
    std::function<void()> raise; // brings the program's window forward
    std::function<void()> quit;  // ends the program
    // Plays the file or http(s) address uri; answers why it was refused, empty when taken.
    // Without it the program opens nothing it is handed.
    std::function<QString(const QString& uri)> openUri;
};

// The real one: MPRIS 2 on the session D-Bus.
std::unique_ptr<MediaControls> createMediaControls(MediaControlsPlayer& player,
                                                   MediaControlsHooks hooks);

} // namespace quorlin
