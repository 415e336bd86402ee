#pragma once

#include <QString>
#include <QWidget>
#include <memory>

class MpvPlayer;
class MpvVideoWidget;
class QAction;

// The video pane's movie view: a black area showing one movie played by mpv. The player is made
// for the first movie, and a view not on screen (its page hidden) puts that off until it first
// appears: until a movie is to be seen, the program loads neither libmpv nor a GL driver. When
// mpv cannot be made the view stays an empty black area and every load does nothing.
class MovieView : public QWidget
{
    Q_OBJECT

  public:
    explicit MovieView(QWidget* parent = nullptr);
    ~MovieView() override;

    // Null until the player is made, without a player, or when the player draws no picture.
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

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void makePlayer();
    // Players are switched off, or making this view's player failed.
    bool withoutPlayer() const;
    void playPendingMovie();
    void applyVolume();
    void togglePause();

    std::unique_ptr<MpvPlayer> player_;
    bool playerTried_ = false;
    MpvVideoWidget* video_ = nullptr; // child; deleted before player_
    QAction* pauseAction_ = nullptr;
    QString pendingUrl_; // loaded when the picture can first be drawn
    bool popupMenuEnabled_ = true;
    int volume_ = 100;
    bool volumeControl_ = false;
};
