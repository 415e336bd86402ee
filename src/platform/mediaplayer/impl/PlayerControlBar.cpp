/*
 * Lays out the player's buttons, seek slider and clock in one row and passes user input on as the
 * bar's own signals. A click changes nothing here: the buttons' look follows setPlaying and
 * setFullScreen, which the owner calls once the state is known. Position and duration go straight
 * to the SeekClock, which supplies both the slider and the clock.
 */
#include "PlayerControlBar.h"

#include "playback/SeekClock.h"
#include "playback/SeekSlider.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

namespace quorlin {

PlayerControlBar::PlayerControlBar(QWidget* parent)
    : QWidget(parent), playPause_(new QToolButton(this)), stop_(new QToolButton(this)),
      seekClock_(new SeekClock(this)), fullScreen_(new QToolButton(this))
{
    playPause_->setObjectName(QStringLiteral("playPauseButton"));
    stop_->setObjectName(QStringLiteral("stopButton"));
    fullScreen_->setObjectName(QStringLiteral("fullScreenButton"));
    stop_->setAccessibleName(tr("Stop"));
    // The keys belong to the player's stage.
    for (QToolButton* control : {playPause_, stop_, fullScreen_})
        control->setFocusPolicy(Qt::NoFocus);

    stop_->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
    stop_->setToolTip(tr("Stop"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->setSpacing(2);
    layout->addWidget(playPause_);
    layout->addWidget(stop_);
    // Stretch 1 against 0 for the others: the slider takes the spare width when the bar grows.
    layout->addWidget(seekClock_->slider(), 1);
    layout->addWidget(seekClock_->clock());
    layout->addWidget(fullScreen_);

    // Signal to signal: the button's checked argument is dropped, so a receiver must look up the
    // current state itself.
    connect(playPause_, &QToolButton::clicked, this, &PlayerControlBar::playPauseClicked);
    connect(stop_, &QToolButton::clicked, this, &PlayerControlBar::stopClicked);
    connect(seekClock_, &SeekClock::seekRequested, this, &PlayerControlBar::seekRequested);
    connect(fullScreen_, &QToolButton::clicked, this, &PlayerControlBar::fullScreenClicked);
    // These two calls give both buttons their first icon, tooltip and accessible name, which are
    // set nowhere above.
    setPlaying(false);
    setFullScreen(false);
}

void PlayerControlBar::setPlaying(bool playing)
{
    // The button shows what a click will do, not the current state: true gives the Pause icon.
    playPause_->setIcon(
        style()->standardIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    const QString name = playing ? tr("Pause") : tr("Play");
    playPause_->setToolTip(name);
    playPause_->setAccessibleName(name);
}

void PlayerControlBar::setFullScreen(bool fullScreen)
{
    fullScreen_->setIcon(style()->standardIcon(fullScreen ? QStyle::SP_TitleBarNormalButton
                                                          : QStyle::SP_TitleBarMaxButton));
    const QString name = fullScreen ? tr("Leave full screen") : tr("Full screen");
    fullScreen_->setToolTip(name);
    fullScreen_->setAccessibleName(name);
}

void PlayerControlBar::setDuration(double seconds)
{
    seekClock_->setDuration(seconds);
}

void PlayerControlBar::setPosition(double seconds)
{
    seekClock_->setPosition(seconds);
}

} // namespace quorlin
