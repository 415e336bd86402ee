#include "PointerMove.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>

namespace quorlin {

namespace {

constexpr int ArrowStep = 10;

} // namespace

PointerMove::PointerMove(QWidget* window, Ended ended) : window_(window), ended_(std::move(ended))
{
}

PointerMove::~PointerMove()
{
    if (moving_)
        releaseGrabs();
}

void PointerMove::begin()
{
    if (moving_ || !window_ || !window_->isVisible())
        return;
    moving_ = true;
    grabOffsetX_ = QCursor::pos().x() - window_->x();
    // Moves without a button reach only widgets that track the mouse.
    hadMouseTracking_ = window_->hasMouseTracking();
    window_->setMouseTracking(true);
    window_->installEventFilter(this);
    window_->grabMouse(Qt::SizeAllCursor);
    window_->grabKeyboard();
}

bool PointerMove::eventFilter(QObject* watched, QEvent* event)
{
    if (!moving_ || watched != window_)
        return false;
    switch (event->type()) {
    case QEvent::MouseMove:
        // The pointer itself: a move the toolkit makes up after the window moved may carry an
        // older position.
        follow(QCursor::pos());
        return true;
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            end(mouse->globalPosition().toPoint());
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyRelease:
        return true;
    case QEvent::ShortcutOverride:
        // Keeps shortcuts from taking keys meant for the move.
        event->accept();
        return true;
    case QEvent::KeyPress:
        keyPressed(static_cast<QKeyEvent*>(event)->key());
        return true;
    case QEvent::Hide:
        end(std::nullopt);
        return false;
    case QEvent::WinIdChange:
        // The grabs went with the native window the toolkit replaced. Not before the new one
        // exists: whoever docks the window again would make one in the middle of the swap.
        if (window_->internalWinId())
            end(std::nullopt);
        return false;
    default:
        return false;
    }
}

// Only sideways: the bar keeps the screen's full height.
void PointerMove::follow(const QPoint& pointer)
{
    window_->move(pointer.x() - grabOffsetX_, window_->y());
}

void PointerMove::keyPressed(int key)
{
    switch (key) {
    case Qt::Key_Escape:
        end(std::nullopt);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        end(QCursor::pos());
        break;
    case Qt::Key_Left:
        QCursor::setPos(QCursor::pos() - QPoint(ArrowStep, 0));
        break;
    case Qt::Key_Right:
        QCursor::setPos(QCursor::pos() + QPoint(ArrowStep, 0));
        break;
    case Qt::Key_Up:
        QCursor::setPos(QCursor::pos() - QPoint(0, ArrowStep));
        break;
    case Qt::Key_Down:
        QCursor::setPos(QCursor::pos() + QPoint(0, ArrowStep));
        break;
    default:
        break;
    }
}

void PointerMove::end(std::optional<QPoint> pointer)
{
    moving_ = false;
    releaseGrabs();
    ended_(pointer);
}

void PointerMove::releaseGrabs()
{
    if (!window_)
        return;
    window_->removeEventFilter(this);
    window_->setMouseTracking(hadMouseTracking_);
    window_->releaseMouse();
    window_->releaseKeyboard();
}

} // namespace quorlin
