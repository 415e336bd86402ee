#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

namespace quorlin {

// The window's policy while the HTTP client waits for an answer (an HttpWaitHook): the user's
// input waits until the answer is in, so that the window's handlers stay one-at-a-time, and
// Escape gives the wait up. runEventLoop runs the wait; when it ends without the answer, the
// input held meanwhile is dropped.
void holdInputDuringWait(const std::function<bool()>& runEventLoop,
                         const std::function<void()>& giveUp);

// While it lives, the user's input to the program (keys, shortcuts, mouse, wheel, touch, tablet)
// is held back instead of delivered; when it ends, the held input is posted again in the order it
// came, unless it was dropped. Everything else (paint, timers, a window's close) goes on as usual.
// This keeps a window alive during a wait while its handler stays one-at-a-time. Input for a
// modal window (an error box shown meanwhile) is delivered as usual: the box must be answerable,
// and while it is up the rest of the program takes no input anyway. Escape pressed anywhere else
// is not held: it is handed to onEscape, which is to give up the wait.
class InputHold : public QObject
{
  public:
    explicit InputHold(std::function<void()> onEscape);
    ~InputHold() override;
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;

    // The held input is thrown away instead of posted again.
    void drop() { held_.clear(); }

    static bool isUserInput(QEvent::Type type);
    static bool isForModalWindow(const QObject* receiver);

  protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

  private:
    struct HeldEvent
    {
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event;
    };
    std::function<void()> onEscape_;
    std::vector<HeldEvent> held_;
};

} // namespace quorlin
