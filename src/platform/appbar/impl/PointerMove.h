#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

namespace quorlin {

// A window following the pointer sideways, as after the window menu's Move: the window grabs
// the pointer and the keyboard until the left button is released or Return is pressed (the move
// ends at the pointer) or Escape is pressed, the window hides or the toolkit replaces its native
// window (the move is cancelled). The arrow keys move the pointer.
class PointerMove final : public QObject
{
  public:
    // ended gets where the pointer was when the move ended, or nothing when it was cancelled.
    using Ended = std::function<void(std::optional<QPoint> pointer)>;

    PointerMove(QWidget* window, Ended ended);
    ~PointerMove() override;

    // Does nothing while the window is hidden or a move is already on.
    void begin();
    bool isMoving() const { return moving_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void follow(const QPoint& pointer);
    void keyPressed(int key);
    void end(std::optional<QPoint> pointer);
    void releaseGrabs();

    QPointer<QWidget> window_;
    Ended ended_;
    bool moving_ = false;
    int grabOffsetX_ = 0;
    bool hadMouseTracking_ = false;
};

} // namespace quorlin
