/*
 * Keeps a seek bar and a time label in step with the playback, converting between seconds and the
 * slider's whole ticks. Duration and position come in from outside and are stored for the label;
 * the user's moves go out as seekRequested, and nothing here seeks by itself.
 */
#include "playback/SeekClock.h"

#include "playback/ClockText.h"
#include "playback/SeekSlider.h"

#include <QLabel>

namespace quorlin {

SeekClock::SeekClock(QWidget* bar)
    : QObject(bar), slider_(new SeekSlider(bar)), clock_(new QLabel(bar))
{
    slider_->setObjectName(QStringLiteral("seekBar"));
    slider_->setAccessibleName(tr("Seek"));
    slider_->setFocusPolicy(Qt::NoFocus); // the keys belong to the player's stage
    slider_->setRange(0, 0);
    clock_->setObjectName(QStringLiteral("timeText"));
    clock_->setAccessibleName(tr("Elapsed and total time"));
    // Dividing as double keeps the tenths: tick 123 asks for 12.3 s.
    connect(slider_, &SeekSlider::seekRequested, this,
            [this](int ticks) { emit seekRequested(double(ticks) / TicksPerSecond); });
    showTime();
}

void SeekClock::setDuration(double seconds)
{
    // The comparison is also false for NaN, which therefore becomes 0.
    duration_ = seconds > 0 ? seconds : 0;
    // The cast drops what is finer than a tick: 30.57 s gives a maximum of 305.
    slider_->setRange(0, int(duration_ * TicksPerSecond));
    showTime();
}

void SeekClock::setPosition(double seconds)
{
    position_ = seconds > 0 ? seconds : 0;
    // Do not pull the handle from under the user's mouse.
    if (!slider_->isSliderDown())
        slider_->setValue(int(position_ * TicksPerSecond));
    showTime();
}

void SeekClock::showTime()
{
    clock_->setText(clockText(position_) + QStringLiteral(" / ") + clockText(duration_));
}

} // namespace quorlin
