#pragma once

#include "flashplayer/FlashPlayer.h"
#include "playback/PlaybackControls.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

class QAction;
class QLabel;
class QTimer;

namespace quorlin {

class FullScreenRendition;
class FullScreenStage;
class MpvPlayer;
class MpvVideoWidget;
class PaneCaptions;
class PanePlayback;
class VideoControlStrip;

// The video pane's movie view: a black area showing one movie played by mpv. The player is made
// for the first movie, and a view not on screen (its page hidden) puts that off until it first
// appears: until a movie is to be seen, the program loads neither libmpv nor a GL driver. When
// mpv cannot be made the view stays an empty black area and every load does nothing.
//
// The user's chosen video (after enableUserControls) gets the pane's controls: a click on the
// picture pauses and resumes, a control strip shows over the bottom of the picture while the
// pointer moves over it or the video is paused, the player keys work while the view has the
// focus, and a double click or F shows it full screen. The placeholder movie gets none of it.
// When the user's video cannot be played (the server's HTTP error, mpv's own failure, a stream
// that ends without a picture) the picture area says so, as web players do, until the next load.
// What is dropped on the view goes to its drop callback, which decides; the same place in the
// picture area shows a short message the callback may give back (a drop it refused).
class MovieView : public QWidget
{
    Q_OBJECT

  public:
    explicit MovieView(std::shared_ptr<PanePlayback> pane, QWidget* parent = nullptr);
    ~MovieView() override;

    // Null until the player is made, without a player, or when the player draws no picture.
    MpvVideoWidget* videoWidget() const { return video_; }
    MpvPlayer* player() const { return player_.get(); }

    // For a control that is replaced: the movie stops and the view leaves the screen at once,
    // while the view and its player are deleted a second later, when the next movie has
    // started and the stopped core lets go quickly. Letting go of a playing movie's video
    // output and core blocks for up to a few hundred milliseconds, which the next movie's start
    // would otherwise wait for.
    void retire();

    // Takes the user's controls away from the movie shown before.
    void loadAndPlay(const QString& url);
    // mpv's state of the movie it has open: Stopped while none is (while it opens, after a
    // failure or a stop, and without a player); one at its end stays open, Paused.
    PlaybackStatus movieStatus() const;
    // A movie is loaded, not paused and not at its end. False without a player.
    bool isPlaying() const { return movieStatus() == PlaybackStatus::Playing; }
    // The address of the movie mpv has open; empty when none.
    QString moviePath() const;
    void setPopupMenuEnabled(bool enabled);
    void setVolume(int volume);
    void setVolumeControl(bool on);
    // The movie loaded last is the user's video: it gets the controls and the pane's playback.
    void enableUserControls();
    bool hasUserControls() const { return userControls_; }
    // Sets mpv's level from the control's settings and, for the user's video, the user's.
    void applyVolume();

    // The picture with the control strip over it: what takes the keys and goes full screen.
    QWidget* stage() const { return stage_; }
    // Null until the user's controls were first given.
    VideoControlStrip* controlStrip() const { return strip_; }
    // Null without a player.
    PaneCaptions* captions() const { return captions_; }
    // The user's video cannot be played: its message is on view (null until first needed).
    bool cannotPlay() const { return !cannotPlayReason_.isEmpty(); }
    QLabel* cannotPlayMessage() const { return cannotPlayMessage_; }
    bool isFullScreen() const;
    void setFullScreen(bool fullScreen);

    // Null: the view takes no drops.
    void setOnDrop(std::function<void(const MovieDrop&)> onDrop);
    // Over the picture for a few seconds, then the cannot-play message again if there was one.
    void showMessage(const QString& text);
    // Where Tab and Shift+Tab on the picture take the keys.
    void setKeysLeadTo(QWidget* neighbour) { keysLeadTo_ = neighbour; }

    QSize sizeHint() const override { return {270, 198}; }

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void makePlayer();
    // Players are switched off, or making this view's player failed.
    bool withoutPlayer() const;
    void playPendingMovie();
    void togglePause();
    void disableUserControls();
    void onPlayerProperty(const QByteArray& name, const QVariant& value);
    void onLogMessage(const QByteArray& prefix, const QString& text);
    void checkPictureAtEnd();
    void showCannotPlay(const QString& reason);
    void showInPicture(const QString& text);
    void endMessage();
    void clearCannotPlay();
    void placeCannotPlayMessage();
    bool handleStageEvent(QEvent* event);
    void showStrip();
    void hideStripWhenIdle();
    void hideStrip();
    void onStatusChanged(PlaybackStatus status);
    void placeStrip();
    void showCaptions();
    void placeCaptions();
    void onFullScreenChanged(bool fullScreen);

    std::shared_ptr<PanePlayback> pane_;
    std::unique_ptr<MpvPlayer> player_;
    bool playerTried_ = false;
    QWidget* stage_ = nullptr;
    MpvVideoWidget* video_ = nullptr; // child of stage_; deleted before player_
    VideoControlStrip* strip_ = nullptr;
    QLabel* cannotPlayMessage_ = nullptr; // child of stage_, over the picture
    QString cannotPlayReason_;            // empty while nothing failed
    QString httpErrorReason_;             // the server's reason for the movie loaded last
    QTimer* stripIdle_ = nullptr;
    QTimer* messageShown_ = nullptr; // a drop's message gives way when it runs out
    std::function<void(const MovieDrop&)> onDrop_;
    QPointer<QWidget> keysLeadTo_;
    std::unique_ptr<FullScreenStage> fullScreen_; // destroyed first: it may hold the stage
    QAction* pauseAction_ = nullptr;
    QString pendingUrl_; // loaded when the picture can first be drawn
    QString loadedUrl_;  // the address given for the movie loaded last
    PaneCaptions* captions_ = nullptr;
    FullScreenRendition* rendition_ = nullptr;
    bool popupMenuEnabled_ = true;
    int volume_ = 100;
    bool volumeControl_ = false;
    bool userControls_ = false;
    bool clickTookFocus_ = false; // the press that follows gives the keys, nothing more
};

// The pane's playback, shared by every movie view of one pane: it speaks for the view that shows
// the user's chosen video (attached by that view) and holds the user's volume, mute and caption
// language, which outlive each view. Without an attached view it reads as Stopped and commands
// do nothing.
class PanePlayback : public PlaybackControls
{
    Q_OBJECT

  public:
    // What the attached view's mpv holds; a video that cannot be played reads as Stopped.
    PlaybackStatus status() const override;
    double position() const override;
    double duration() const override;
    void seekTo(double seconds) override;
    void seekBy(double seconds) override;
    // At its end, the movie plays again from the beginning.
    void play() override;
    void pause() override;
    void stop() override;

    // The view now shows the user's video (it replaces any other view), or no longer does.
    void attach(MovieView& view);
    void detach(const MovieView& view);
    bool isAttached(const MovieView& view) const { return view_ == &view; }

    // The language of the captions the user chose last (empty: none), kept for the next video.
    QString captionLanguage() const { return captionLanguage_; }
    void setCaptionLanguage(const QString& language) { captionLanguage_ = language; }

  protected:
    void applyVolume() override;

  private:
    MpvPlayer* player() const;
    void seek(double seconds, const char* how);

    QPointer<MovieView> view_;
    QString captionLanguage_;
};

} // namespace quorlin
