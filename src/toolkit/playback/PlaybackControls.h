#pragma once

#include <QObject>

namespace quorlin {

// One player's transport, sound and progress as the user and the desktop see them: the pane's
// video chosen with "Player" or the disc. Used by the players' own controls and keys and by the
// desktop's media controls.
//
// Threads: the GUI thread. Errors: no call raises; a call that cannot apply (nothing open, no
// player object, mpv refusing) does nothing. Lifetime: see the player that hands it out.
class PlaybackControls : public QObject
{
    Q_OBJECT

  public:
    // Stopped: nothing the user chose is open (none yet, ended by stop or failure, or only the
    // pane's placeholder movie). A medium at its end stays Paused on its last picture.
    enum class Status { Stopped, Playing, Paused };
    Q_ENUM(Status)

    using QObject::QObject;

    virtual Status status() const = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    // Playing pauses; anything else plays.
    virtual void togglePause() = 0;
    virtual void stop() = 0;

    // Seconds from the start of the medium; positions beyond it are clamped by the player.
    virtual void seekTo(double seconds) = 0;
    virtual void seekBy(double seconds) = 0;
    virtual double position() const = 0;
    // 0 while unknown (nothing open, or a stream without a length).
    virtual double duration() const = 0;

    // The user's level, 0..100, and mute; kept while media come and go.
    virtual int volume() const = 0;
    virtual void setVolume(int volume) = 0;
    virtual bool isMuted() const = 0;
    virtual void setMuted(bool muted) = 0;

    // The next and previous part of the medium (a disc's chapters); a medium without parts has
    // neither, and the calls do nothing.
    virtual bool canGoNext() const { return false; }
    virtual bool canGoPrevious() const { return false; }
    virtual void next() {}
    virtual void previous() {}

  signals:
    // A medium the user chose has opened (each video chosen with "Player", each disc start).
    void started();
    void statusChanged(PlaybackControls::Status status);
    // Playback moved on (often, as mpv reports the position), or a seek landed.
    void positionChanged(double seconds);
    // A jump: a seek asked for through these controls or the player's own controls landed.
    void seeked(double seconds);
    void durationChanged(double seconds);
    void volumeChanged(int volume, bool muted);
    // What canGoNext or canGoPrevious answer may have changed.
    void navigationChanged();
};

} // namespace quorlin
