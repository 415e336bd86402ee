#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <functional>
#include <utility>

namespace quorlin {

// Calls back at the first paint event of a widget, before the widget draws itself: what the
// callback sees is what that paint shows.
class FirstPaintWatch : public QObject
{
  public:
    FirstPaintWatch(QWidget* widget, std::function<void()> onFirstPaint)
        : onFirstPaint_(std::move(onFirstPaint))
    {
        widget->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && onFirstPaint_)
            std::exchange(onFirstPaint_, nullptr)();
        return false;
    }

  private:
    std::function<void()> onFirstPaint_;
};

} // namespace quorlin
