#pragma once

#include "mediaplayer/DiscMedium.h"
#include "mediaplayer/MediaPlayerControl.h"
#include "mpv/MpvPlayer.h"

#include <QWidget>
#include <memory>
#include <optional>

class DriveLetters;
class MpvVideoWidget;
class PlayerControlBar;
class QTimer;

// The disc player: mpv's picture with our control bar under it, and the player's state as
// Windows Media Player publishes it. The player is made by the first open: until then no libmpv
// is loaded and the view answers as a player without media. Every call raises MediaPlayerError
// when there is no player (players are switched off, or making it failed) or when mpv refuses
// a command.
class MediaPlayerView : public QWidget
{
    Q_OBJECT

  public:
    explicit MediaPlayerView(const DriveLetters& letters, QWidget* parent = nullptr);
    ~MediaPlayerView() override;

    // A disc opened from a folder that has been taken out (or changed) since shows as stopped.
    MediaPlayerControl::PlayState playState();
    // Opens the media and plays it (the player starts by itself on a new address).
    void open(const QString& url);
    void play();
    void pause();
    void stop();

    // Null until the player is made, without a player, or when the player draws no picture.
    MpvVideoWidget* videoWidget() const { return video_; }

    QSize sizeHint() const override { return {270, 240}; }

  private:
    // Opening: a load was asked for and has not finished. Open: loaded, playing or paused.
    enum class Phase { NoMedia, Opening, Open, Stopped, Ended };

    void makePlayer();
    // Players are switched off, or making this view's player failed.
    bool withoutPlayer() const;
    void requirePlayer() const;
    void check(int error) const;
    void load();
    void onFileStarted();
    void onFileLoaded();
    void onFileEnded(MpvPlayer::EndReason reason);
    void onPropertyChanged(const QByteArray& name, const QVariant& value);
    void togglePlayPause();
    void seek(double seconds);
    void showState();
    void watchMedium(const std::string& target);
    void checkMedium();

    std::unique_ptr<MpvPlayer> player_;
    bool playerTried_ = false;
    const DriveLetters& letters_;
    QWidget* picture_ = nullptr;
    MpvVideoWidget* video_ = nullptr; // child of picture_; deleted before player_
    PlayerControlBar* bar_ = nullptr;
    QString url_;
    Phase phase_ = Phase::NoMedia;
    int pendingLoads_ = 0; // loads asked for whose file has not started yet
    bool stopping_ = false;
    bool loadWaitsForPicture_ = false; // opened before the picture could first be drawn
    std::optional<DiscMedium> medium_; // the disc opened, while it is watched
    QTimer* mediumWatch_ = nullptr;
};
