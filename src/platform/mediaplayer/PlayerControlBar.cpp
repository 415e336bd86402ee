/*
 * Builds the bar of buttons, seek slider and time text, and turns the user's clicks and drags into
 * signals. It commands no player itself: its owner acts on the signals and reports the results
 * back through setPlaying, setDuration and setPosition. duration_ and position_ hold the last
 * reported values, from which showTime writes the text.
 */
#include "mediaplayer/PlayerControlBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QStyle>
#include <QToolButton>

namespace {

// The seek bar counts tenths of a second.
constexpr int ticksPerSecond = 10;

QString clockText(double seconds)
{
    // Whole seconds, cut off: 125.9 gives 2:05. Hours are not split off, so 3700 gives 61:40;
    // zero, negative and NaN values give 0:00.
    const int whole = seconds > 0 ? int(seconds) : 0;
    return QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

PlayerControlBar::PlayerControlBar(QWidget* parent)
    : QWidget(parent), playPause_(new QToolButton(this)), stop_(new QToolButton(this)),
      seek_(new QSlider(Qt::Horizontal, this)), time_(new QLabel(this))
{
    playPause_->setObjectName(QStringLiteral("playPauseButton"));
    stop_->setObjectName(QStringLiteral("stopButton"));
    seek_->setObjectName(QStringLiteral("seekBar"));
    time_->setObjectName(QStringLiteral("timeText"));

    stop_->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
    stop_->setToolTip(tr("Stop"));
    // Until a duration is known there is nowhere to drag to.
    seek_->setRange(0, 0);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->setSpacing(2);
    layout->addWidget(playPause_);
    layout->addWidget(stop_);
    layout->addWidget(seek_, 1);
    layout->addWidget(time_);

    connect(playPause_, &QToolButton::clicked, this, &PlayerControlBar::playPauseClicked);
    connect(stop_, &QToolButton::clicked, this, &PlayerControlBar::stopClicked);
    // sliderMoved comes from the user's drag and not from setValue, so a reported position does
    // not ask for a seek.
    connect(seek_, &QSlider::sliderMoved, this,
            [this](int ticks) { emit seekRequested(double(ticks) / ticksPerSecond); });
    setPlaying(false);
    showTime();
}

void PlayerControlBar::setPlaying(bool playing)
{
    playPause_->setIcon(
        style()->standardIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    playPause_->setToolTip(playing ? tr("Pause") : tr("Play"));
}

void PlayerControlBar::setDuration(double seconds)
{
    duration_ = seconds > 0 ? seconds : 0;
    // A duration of 12.34 s gives a range of 0 to 123 ticks.
    seek_->setRange(0, int(duration_ * ticksPerSecond));
    showTime();
}

void PlayerControlBar::setPosition(double seconds)
{
    position_ = seconds > 0 ? seconds : 0;
    // Do not pull the handle from under the user's mouse.
    if (!seek_->isSliderDown())
        seek_->setValue(int(position_ * ticksPerSecond));
    showTime();
}

void PlayerControlBar::showTime()
{
    time_->setText(clockText(position_) + QStringLiteral(" / ") + clockText(duration_));
}
