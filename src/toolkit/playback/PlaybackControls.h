#pragma once

#include <QObject>

namespace quorlin {

// Stopped: nothing the user chose is open (none yet, ended by stop or failure, or only the
// pane's placeholder movie). A medium at its end stays Paused on its last picture.
enum class PlaybackStatus { Stopped, Playing, Paused };

// One player's transport, sound and progress as the user and the desktop see them: the pane's
// video chosen with "Player" or the disc. Used by the players' own controls and keys and by the
// desktop's media controls. Each player supplies its transport; what every player does alike
// is here: it holds the user's volume and mute, and turns the player's reports into the
// signals (a status change, the position, a seek that landed, a new medium).
//
// Threads: the GUI thread. Errors: no call raises; a call that cannot apply (nothing open, no
// player object, mpv refusing) does nothing. Lifetime: see the player that hands it out.
class PlaybackControls : public QObject
{
    Q_OBJECT

  public:
    using QObject::QObject;

    virtual PlaybackStatus status() const = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    // Playing pauses; anything else plays.
    void togglePause();
    virtual void stop() = 0;

    // Seconds from the start of the medium; positions beyond it are clamped by the player.
    virtual void seekTo(double seconds) = 0;
    virtual void seekBy(double seconds) = 0;
    virtual double position() const = 0;
    // 0 while unknown (nothing open, or a stream without a length).
    virtual double duration() const = 0;

    // The user's level, 0..100, and mute; kept while media come and go.
    int volume() const { return volume_; }
    void setVolume(int volume);
    bool isMuted() const { return muted_; }
    void setMuted(bool muted);

    // The next and previous part of the medium (a disc's chapters); a medium without parts has
    // neither, and the calls do nothing.
    virtual bool canGoNext() const { return false; }
    virtual bool canGoPrevious() const { return false; }
    virtual void next() {}
    virtual void previous() {}

    // A medium the user chose has opened here at least once.
    bool hasStarted() const { return started_; }
    // What the desktop counts as playing: a medium the user chose plays here (not the pane's
    // placeholder movie, nor a player nothing was started in yet).
    bool playsChosenMedium() const { return started_ && status() == PlaybackStatus::Playing; }

    // The player's reports. An empty name: the player itself changed, anything may have.
    void reportStarted();
    void reportProperty(const QByteArray& name, const QVariant& value);
    void reportPlaybackRestarted();

  signals:
    // A medium the user chose has opened (each video chosen with "Player", each disc start).
    void started();
    void statusChanged(PlaybackStatus status);
    // Playback moved on (often, as mpv reports the position), or a seek landed.
    void positionChanged(double seconds);
    // A jump: a seek asked for through these controls or the player's own controls landed.
    void seeked(double seconds);
    void durationChanged(double seconds);
    void volumeChanged(int volume, bool muted);
    // What canGoNext or canGoPrevious answer may have changed.
    void navigationChanged();

  protected:
    // The user's level or mute changed: give it to the player.
    virtual void applyVolume() = 0;
    // A seek was sent; the next restart of playback reports where it landed.
    void seekAsked() { seeking_ = true; }

  private:
    PlaybackStatus lastStatus_ = PlaybackStatus::Stopped;
    bool seeking_ = false;
    bool started_ = false;
    int volume_ = 100;
    bool muted_ = false;
};

// Calls react, for as long as context lives, after each report of playback that may come with
// a change of its state, its medium's length, its volume or its chapters: all it reports but
// the steady stream of positions.
template <typename React>
void onStateReports(PlaybackControls* playback, const QObject* context, React react)
{
    QObject::connect(playback, &PlaybackControls::statusChanged, context, react);
    QObject::connect(playback, &PlaybackControls::durationChanged, context, react);
    QObject::connect(playback, &PlaybackControls::volumeChanged, context, react);
    QObject::connect(playback, &PlaybackControls::navigationChanged, context, react);
}

} // namespace quorlin
