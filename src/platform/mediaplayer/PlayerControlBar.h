#pragma once

#include <QWidget>

class QLabel;
class QSlider;
class QToolButton;

// The disc player's own controls under the picture: play/pause, stop, a seek bar and the time.
class PlayerControlBar : public QWidget
{
    Q_OBJECT

  public:
    explicit PlayerControlBar(QWidget* parent = nullptr);

    void setPlaying(bool playing);
    void setDuration(double seconds);
    void setPosition(double seconds);

  signals:
    void playPauseClicked();
    void stopClicked();
    void seekRequested(double seconds);

  private:
    void showTime();

    QToolButton* playPause_;
    QToolButton* stop_;
    QSlider* seek_;
    QLabel* time_;
    double duration_ = 0;
    double position_ = 0;
};
