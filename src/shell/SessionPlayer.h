#pragma once

#include "mediacontrols/MediaControls.h"
#include "playback/PlaybackControls.h"

#include <QPointer>
#include <functional>

namespace quorlin {

// What the desktop shows of a track: its title and picture.
struct TrackLabel
{
    QString title;
    QString artUrl;
};

// One of the program's players (the pane's chosen video, the disc) as the desktop's media
// controls see it: the player's own playback with the track it started last. Without a
// playback object (a player that offers none) it is a player with nothing open.
class SessionPlayer : public MediaControlsPlayer
{
  public:
    // describe names the medium that has just started.
    SessionPlayer(PlaybackControls* playback, std::function<TrackLabel()> describe);

    PlaybackControls* playback() const { return playback_; }
    // The medium that started is the track from now on, as describe names it.
    void beginTrack(std::uint64_t serial);

    PlaybackStatus status() override;
    std::optional<TrackMetadata> track() override;
    double positionSeconds() override;
    double volume() override;
    bool canSeek() override;
    bool canGoNext() override;
    bool canGoPrevious() override;
    void play() override;
    void pause() override;
    void stop() override;
    void seekTo(double seconds) override;
    void setVolume(double volume) override;
    void next() override;
    void previous() override;

  private:
    QPointer<PlaybackControls> playback_;
    std::function<TrackLabel()> describe_;
    std::optional<TrackMetadata> track_;
};

} // namespace quorlin
