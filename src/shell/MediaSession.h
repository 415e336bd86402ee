#pragma once

#include "SessionPlayer.h"
#include "mediacontrols/MediaControls.h"

#include <QObject>
#include <cstdint>
#include <map>

namespace quorlin {

class ScreenSaverInhibitor;

// What the desktop sees of the program's two players (the search page's video and the disc):
// its media controls speak for the one the user started last, and the screen stays on while
// either plays a track. A player without a track (the pane's placeholder movie) counts as
// stopped for both.
class MediaSession : public QObject, public MediaControlsPlayer
{
    Q_OBJECT

  public:
    MediaSession(SessionPlayer& pane, SessionPlayer& disc);

    // Where the session reports; either may be null (tests, a program without them).
    void setOutputs(MediaControls* controls, ScreenSaverInhibitor* screenSaver);

    // The player the controls speak for; null before any was started.
    MediaControlsPlayer* current() const { return current_; }
    bool keepsScreenOn() const { return screenOn_; }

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
    void watch(SessionPlayer& player);
    // A medium the user chose has opened in this player: it is the one the controls speak for.
    void started(SessionPlayer& player);
    // A player's state, track or volume may have changed. A player that has just begun to
    // play (the user resumed it) is taken as started.
    void update();

    SessionPlayer& pane_;
    SessionPlayer& disc_;
    SessionPlayer* current_ = nullptr;
    std::map<SessionPlayer*, bool> wasPlaying_;
    std::uint64_t tracksStarted_ = 0;
    bool screenOn_ = false;
    MediaControls* controls_ = nullptr;
    ScreenSaverInhibitor* screenSaver_ = nullptr;
};

} // namespace quorlin
