#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

// While it lives, the user's input to the program (keys, shortcuts, mouse, wheel, touch, tablet)
// is held back instead of delivered; when it ends, the held input is posted again in the order it
// came, unless it was dropped. Everything else (paint, timers, a window's close) goes on as usual.
// This keeps a window alive during a wait while its handler stays one-at-a-time.
class InputHold : public QObject
{
  public:
    InputHold();
    ~InputHold() override;
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;

    // The held input is thrown away instead of posted again.
    void drop() { held_.clear(); }

    static bool isUserInput(QEvent::Type type);

  protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

  private:
    struct HeldEvent
    {
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event;
    };
    std::vector<HeldEvent> held_;
};
