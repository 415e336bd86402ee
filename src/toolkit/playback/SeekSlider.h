#pragma once

#include <QSlider>

namespace quorlin {

// A horizontal seek bar: a click puts the handle where the pointer is instead of stepping a page
// towards it, and the drag goes on from there. Both report the place through seekRequested.
class SeekSlider : public QSlider
{
    Q_OBJECT

  public:
    explicit SeekSlider(QWidget* parent = nullptr);

  signals:
    void seekRequested(int value);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace quorlin
