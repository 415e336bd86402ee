#pragma once

#include "DiscMedium.h"
#include "mediaplayer/MediaPlayerControl.h"
#include "mpv/MpvPlayer.h"
#include "playback/PlaybackControls.h"

#include <QWidget>
#include <memory>
#include <optional>

class QKeyEvent;
class QLabel;
class QTimer;

namespace quorlin {

class DiscNavigation;
class DiscNavigationBar;
class DiscPlayback;
class DriveLetters;
struct DiscStructure;
class FullScreenStage;
class MpvVideoWidget;
class PlayerControlBar;

// The disc player: mpv's picture with our control bar under it, and the player's state as
// Windows Media Player publishes it. The player is made by the first open: until then no libmpv
// is loaded and the view answers as a player without media. Every call raises MediaPlayerError
// when there is no player (players are switched off, or making it failed) or when mpv refuses
// a command.
//
// The player keys work while the view has the focus, and F or a double click on the picture
// shows the picture with its controls full screen; the playback reports to the DiscPlayback.
class MediaPlayerView : public QWidget
{
    Q_OBJECT

  public:
    // resumeFile keeps where the last discs were left (DiscResume); empty: for this run only.
    MediaPlayerView(const DriveLetters& letters, DiscPlayback& playback,
                    const QString& resumeFile = {}, QWidget* parent = nullptr);
    ~MediaPlayerView() override;

    // A disc opened from a folder that has been taken out (or changed) since shows as stopped.
    MediaPlayerControl::PlayState playState();
    // Opens the media and plays it (the player starts by itself on a new address).
    void open(const QString& url);
    void play();
    void pause();
    void stop();

    // For DiscPlayback; none of these raises.
    PlaybackStatus playbackStatus() const;
    // False when nothing is open to seek in, or mpv refused.
    bool seek(double seconds, bool relative);
    double position() const;
    double duration() const;
    void applyVolume();

    // The picture with the control bar: what takes the keys and goes full screen.
    QWidget* stage() const { return stage_; }
    bool isFullScreen() const;
    void setFullScreen(bool fullScreen);

    // Null until the player is made, without a player, or when the player draws no picture.
    MpvVideoWidget* videoWidget() const { return video_; }
    // Null until the player is made, or without a player.
    MpvPlayer* player() const { return player_.get(); }
    // The disc's chapters, titles and tracks.
    DiscNavigation& navigation() const { return *navigation_; }

    QSize sizeHint() const override { return {270, 240}; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Opening: a load was asked for and has not finished. Open: loaded, playing or paused.
    enum class Phase { NoMedia, Opening, Open, Stopped, Ended };

    void makePlayer();
    // Players are switched off, or making this view's player failed.
    bool withoutPlayer() const;
    void requirePlayer() const;
    void check(int error) const;
    // readDisc: the disc is read again and opened where it was left; false: the disc open
    // goes on at the title chosen.
    void load(bool readDisc = true);
    void onFileStarted();
    void onFileLoaded();
    void onFileEnded(MpvPlayer::EndReason reason);
    void onPropertyChanged(const QByteArray& name, const QVariant& value);
    void togglePlayPause();
    void showState();
    void watchMedium(const std::string& target);
    bool handleDiscKey(const QKeyEvent& event);
    bool encryptedWithoutKeys(char letter, const std::optional<DiscStructure>& disc);
    // An empty text shows the picture again.
    void showMessage(const QString& text);
    void checkMedium();

    std::unique_ptr<MpvPlayer> player_;
    bool playerTried_ = false;
    const DriveLetters& letters_;
    DiscPlayback& playback_;
    QWidget* stage_ = nullptr;
    QWidget* picture_ = nullptr;      // child of stage_
    MpvVideoWidget* video_ = nullptr; // child of picture_; deleted before player_
    PlayerControlBar* bar_ = nullptr;
    DiscNavigationBar* discBar_ = nullptr;
    DiscNavigation* navigation_ = nullptr; // child of this view
    QLabel* message_ = nullptr;            // child of picture_
    QString url_;
    Phase phase_ = Phase::NoMedia;
    int pendingLoads_ = 0; // loads asked for whose file has not started yet
    bool stopping_ = false;
    bool loadWaitsForPicture_ = false; // opened before the picture could first be drawn
    std::optional<DiscMedium> medium_; // the disc opened, while it is watched
    QTimer* mediumWatch_ = nullptr;
    std::unique_ptr<FullScreenStage> fullScreen_; // reset first: it may hold the stage
};

} // namespace quorlin
