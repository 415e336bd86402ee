#pragma once

#include <QWidget>

class QToolButton;

namespace quorlin {

class SeekClock;

// The disc player's own controls under the picture: play/pause, stop, a seek bar, the time and
// full screen.
class PlayerControlBar : public QWidget
{
    Q_OBJECT

  public:
    explicit PlayerControlBar(QWidget* parent = nullptr);

    void setPlaying(bool playing);
    void setDuration(double seconds);
    void setPosition(double seconds);
    void setFullScreen(bool fullScreen);

  signals:
    void playPauseClicked();
    void stopClicked();
    void seekRequested(double seconds);
    void fullScreenClicked();

  private:
    QToolButton* playPause_;
    QToolButton* stop_;
    SeekClock* seekClock_;
    QToolButton* fullScreen_;
};

} // namespace quorlin
