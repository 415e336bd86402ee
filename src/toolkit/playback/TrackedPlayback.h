#pragma once

#include "playback/PlaybackControls.h"

namespace quorlin {

// What every player's playback does alike on top of its own transport: it holds the user's
// volume and mute, and turns the player's reports into the interface's signals (a status
// change, the position, a seek that landed, a new medium).
class TrackedPlayback : public PlaybackControls
{
    Q_OBJECT

  public:
    using PlaybackControls::PlaybackControls;

    void togglePause() override;
    int volume() const override { return volume_; }
    void setVolume(int volume) override;
    bool isMuted() const override { return muted_; }
    void setMuted(bool muted) override;

    // The player's reports. An empty name: the player itself changed, anything may have.
    void reportStarted();
    void reportProperty(const QByteArray& name, const QVariant& value);
    void reportPlaybackRestarted();

  protected:
    // The user's level or mute changed: give it to the player.
    virtual void applyVolume() = 0;
    // A seek was sent; the next restart of playback reports where it landed.
    void seekAsked() { seeking_ = true; }

  private:
    Status lastStatus_ = Status::Stopped;
    bool seeking_ = false;
    int volume_ = 100;
    bool muted_ = false;
};

} // namespace quorlin
