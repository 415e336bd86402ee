#include "playback/FullScreenStage.h"

#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

namespace quorlin {

FullScreenStage::FullScreenStage(QWidget& stage, QWidget& home) : stage_(stage), home_(home) {}

// The stage goes home before its window goes away: destroying the window would take it along.
// The owner destroys this before the home and the stage.
FullScreenStage::~FullScreenStage()
{
    leave();
}

void FullScreenStage::enter()
{
    if (window_)
        return;
    QScreen* screen = home_.window()->screen();
    // Above the docked bar, which keeps itself above other windows.
    window_ = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    window_->setWindowTitle(home_.window()->windowTitle());
    window_->setAutoFillBackground(true);
    QPalette black = window_->palette();
    black.setColor(QPalette::Window, Qt::black);
    window_->setPalette(black);
    auto* layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(&stage_);
    stage_.show();
    window_->installEventFilter(this);
    if (screen) {
        window_->setScreen(screen);
        window_->setGeometry(screen->geometry());
    }
    window_->showFullScreen();
    window_->activateWindow();
    stage_.setFocus();
    emit fullScreenChanged(true);
}

void FullScreenStage::leave()
{
    if (!window_)
        return;
    window_->removeEventFilter(this);
    home_.layout()->addWidget(&stage_);
    stage_.show();
    window_.reset();
    home_.window()->activateWindow();
    stage_.setFocus();
    emit fullScreenChanged(false);
}

void FullScreenStage::toggle()
{
    if (window_)
        leave();
    else
        enter();
}

// Closing the full-screen window (the window manager's close) leaves full screen; the player
// goes on in its home.
bool FullScreenStage::eventFilter(QObject* watched, QEvent* event)
{
    // The window manager gives the keys to a new window only when asked, once it is mapped.
    if (watched == window_.get() && event->type() == QEvent::Show)
        QMetaObject::invokeMethod(window_.get(), &QWidget::activateWindow, Qt::QueuedConnection);
    if (watched == window_.get() && event->type() == QEvent::Close) {
        event->ignore();
        // Not from inside the window's own event: leaving destroys the window.
        QMetaObject::invokeMethod(this, &FullScreenStage::leave, Qt::QueuedConnection);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace quorlin
