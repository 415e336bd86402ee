#pragma once

#include <QObject>

class QLabel;
class QWidget;

namespace quorlin {

class SeekSlider;

// The seek bar and the clock beside it ("0:12 / 0:30") that the pane's strip and the disc's bar
// both show. The two widgets are made on the bar, which places them among its other controls:
// a box of their own would change how the bar shares out its narrow width.
class SeekClock : public QObject
{
    Q_OBJECT

  public:
    // The seek bar counts tenths of a second.
    static constexpr int TicksPerSecond = 10;

    explicit SeekClock(QWidget* bar);

    SeekSlider* slider() const { return slider_; }
    QLabel* clock() const { return clock_; }

    // Unknown or negative times read as 0.
    void setDuration(double seconds);
    // The handle stays where the user holds it; the clock follows the playback all the same.
    void setPosition(double seconds);

  signals:
    // The user clicked or dragged the seek bar to this place.
    void seekRequested(double seconds);

  private:
    void showTime();

    SeekSlider* slider_;
    QLabel* clock_;
    double duration_ = 0;
    double position_ = 0;
};

} // namespace quorlin
