#include "CaretBlink.h"

#include <QApplication>
#include <QEvent>
#include <QStyleHints>
#include <QTimer>

namespace quorlin {

namespace {

// GNOME's default blink timeout.
constexpr int BlinkForMs = 10000;

class CaretBlinkLimit : public QObject
{
  public:
    explicit CaretBlinkLimit(QApplication& app)
        : QObject(&app), flashTimeMs_(QGuiApplication::styleHints()->cursorFlashTime())
    {
        idle_.setSingleShot(true);
        idle_.setInterval(BlinkForMs);
        // A flash time of 0 keeps the caret on; the line edits take the change at once.
        connect(&idle_, &QTimer::timeout, this,
                [] { QGuiApplication::styleHints()->setCursorFlashTime(0); });
        app.installEventFilter(this);
        idle_.start();
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::FocusIn:
            if (!idle_.isActive())
                QGuiApplication::styleHints()->setCursorFlashTime(flashTimeMs_);
            idle_.start();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    const int flashTimeMs_; // the desktop's
    QTimer idle_;
};

} // namespace

void stopCaretBlinkWhenIdle(QApplication& app)
{
    new CaretBlinkLimit(app); // a child of the application object
}

} // namespace quorlin
