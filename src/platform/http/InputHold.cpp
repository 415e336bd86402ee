/*
 * Filters the events of the whole application: user input is cloned into a queue and swallowed,
 * and the destructor hands what is left in the queue back to the event loop.
 */
#include "http/InputHold.h"

#include <QCoreApplication>

InputHold::InputHold()
{
    QCoreApplication::instance()->installEventFilter(this);
}

InputHold::~InputHold()
{
    QCoreApplication::instance()->removeEventFilter(this);
    // A receiver destroyed meanwhile has a null QPointer, and its event is freed with the queue;
    // postEvent() takes ownership of the others.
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

bool InputHold::eventFilter(QObject* receiver, QEvent* event)
{
    if (!isUserInput(event->type()))
        return false;
    // The original belongs to its sender and may be gone once this returns, hence the clone.
    held_.push_back({receiver, std::unique_ptr<QEvent>(event->clone())});
    return true;
}
