#pragma once

#include <QString>
#include <QWidget>
#include <memory>

class MpvPlayer;
class MpvVideoWidget;
class QAction;

// The video pane's movie view: a black area showing one movie played by mpv. Without a player
// (mpv could not be created) it stays an empty black area and every load does nothing.
class MovieView : public QWidget
{
    Q_OBJECT

  public:
    explicit MovieView(std::unique_ptr<MpvPlayer> player, QWidget* parent = nullptr);
    ~MovieView() override;

    bool hasPlayer() const { return player_ != nullptr; }
    // Null without a player or when the player draws no picture.
    MpvVideoWidget* videoWidget() const { return video_; }

    void loadAndPlay(const QString& url);
    // A movie is loaded, not paused and not at its end. False without a player.
    bool isPlaying() const;
    // The address of the movie mpv has open; empty when none.
    QString moviePath() const;
    void setPopupMenuEnabled(bool enabled);
    void setVolume(int volume);
    void setVolumeControl(bool on);

    QSize sizeHint() const override { return {270, 198}; }

  private:
    void applyVolume();
    void togglePause();

    std::unique_ptr<MpvPlayer> player_;
    MpvVideoWidget* video_ = nullptr; // child; deleted before player_
    QAction* pauseAction_ = nullptr;
    QString pendingUrl_; // loaded when the picture can first be drawn
    int volume_ = 100;
    bool volumeControl_ = false;
};
