#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

namespace quorlin {

class SeekSlider;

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
    void showTime();

    QToolButton* playPause_;
    QToolButton* stop_;
    SeekSlider* seek_;
    QLabel* time_;
    QToolButton* fullScreen_;
    double duration_ = 0;
    double position_ = 0;
};

} // namespace quorlin
