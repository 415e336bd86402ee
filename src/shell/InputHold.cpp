/*
 * Keeps user input from its receivers while a nested event loop waits. An event filter on the
 * application object sees each event before its receiver, and queues a copy of what must wait. The
 * lifetime of InputHold bounds the wait: its destructor lifts the filter and posts the queue
 * again, so a drop has to come before it.
 */
#include "InputHold.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace quorlin {

void holdInputDuringWait(const std::function<bool()>& runEventLoop,
                         const std::function<void()>& giveUp)
{
    InputHold hold(giveUp);
    if (!runEventLoop())
        hold.drop();
}

InputHold::InputHold(std::function<void()> onEscape) : onEscape_(std::move(onEscape))
{
    QCoreApplication::instance()->installEventFilter(this);
}

InputHold::~InputHold()
{
    QCoreApplication::instance()->removeEventFilter(this);
    // A receiver deleted during the wait leaves a null QPointer, and its event is freed with the
    // queue. postEvent takes ownership, hence the release.
    for (HeldEvent& held : held_)
        if (held.receiver)
            QCoreApplication::postEvent(held.receiver, held.event.release());
}

bool InputHold::isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

bool InputHold::isForModalWindow(const QObject* receiver)
{
    // Window system input arrives at the QWindow before any widget, so both kinds of receiver are
    // checked.
    if (const auto* widget = qobject_cast<const QWidget*>(receiver))
        return widget->window()->isModal();
    if (const auto* window = qobject_cast<const QWindow*>(receiver))
        return window->modality() != Qt::NonModal;
    return false;
}

bool InputHold::eventFilter(QObject* receiver, QEvent* event)
{
    if (!isUserInput(event->type()) || isForModalWindow(receiver))
        return false;
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        onEscape_();
        return true;
    }
    // The original event lives only for this delivery, so a clone is kept.
    held_.push_back({receiver, std::unique_ptr<QEvent>(event->clone())});
    return true;
}

} // namespace quorlin
