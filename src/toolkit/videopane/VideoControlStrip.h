#pragma once

#include <QWidget>

class QSlider;
class QToolButton;

namespace quorlin {

class PlaybackControls;
class SeekClock;

// The strip of controls over the bottom of the pane's video, as embedded web players have it:
// play/pause, a seek bar with the elapsed and total time, captions, mute and volume, full
// screen. It
// shows the playback's state and sends the user's actions to it; full screen belongs to the
// view, which hears fullScreenClicked and reports back through setFullScreen.
class VideoControlStrip : public QWidget
{
    Q_OBJECT

  public:
    VideoControlStrip(PlaybackControls& playback, QWidget* parent = nullptr);

    void setFullScreen(bool fullScreen);
    // The captions button shows only for a video that has captions; `shown` names the caption
    // on view, empty for none.
    void setCaptions(bool available, const QString& shown);
    // The playback's state as it is now (the strip otherwise follows its signals).
    void refresh();

    QSize sizeHint() const override;

  signals:
    void fullScreenClicked();
    void captionsClicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    // Clicks between the controls are the strip's: they must not pause the video behind it.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    void showStatus();
    void showVolume(int volume, bool muted);

    PlaybackControls& playback_;
    QToolButton* playPause_;
    SeekClock* seekClock_;
    QToolButton* captions_;
    QToolButton* mute_;
    QSlider* volume_;
    QToolButton* fullScreen_;
};

} // namespace quorlin
