#include "PlayerControlBar.h"

#include "playback/ClockText.h"
#include "playback/SeekSlider.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

namespace quorlin {

namespace {

// The seek bar counts tenths of a second.
constexpr int TicksPerSecond = 10;

} // namespace

PlayerControlBar::PlayerControlBar(QWidget* parent)
    : QWidget(parent), playPause_(new QToolButton(this)), stop_(new QToolButton(this)),
      seek_(new SeekSlider(this)), time_(new QLabel(this)), fullScreen_(new QToolButton(this))
{
    playPause_->setObjectName(QStringLiteral("playPauseButton"));
    stop_->setObjectName(QStringLiteral("stopButton"));
    seek_->setObjectName(QStringLiteral("seekBar"));
    time_->setObjectName(QStringLiteral("timeText"));
    fullScreen_->setObjectName(QStringLiteral("fullScreenButton"));
    stop_->setAccessibleName(tr("Stop"));
    seek_->setAccessibleName(tr("Seek"));
    time_->setAccessibleName(tr("Elapsed and total time"));
    // The keys belong to the player's stage.
    for (QWidget* control : {static_cast<QWidget*>(playPause_), static_cast<QWidget*>(stop_),
                             static_cast<QWidget*>(seek_), static_cast<QWidget*>(fullScreen_)})
        control->setFocusPolicy(Qt::NoFocus);

    stop_->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
    stop_->setToolTip(tr("Stop"));
    seek_->setRange(0, 0);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->setSpacing(2);
    layout->addWidget(playPause_);
    layout->addWidget(stop_);
    layout->addWidget(seek_, 1);
    layout->addWidget(time_);
    layout->addWidget(fullScreen_);

    connect(playPause_, &QToolButton::clicked, this, &PlayerControlBar::playPauseClicked);
    connect(stop_, &QToolButton::clicked, this, &PlayerControlBar::stopClicked);
    connect(seek_, &SeekSlider::seekRequested, this,
            [this](int ticks) { emit seekRequested(double(ticks) / TicksPerSecond); });
    connect(fullScreen_, &QToolButton::clicked, this, &PlayerControlBar::fullScreenClicked);
    setPlaying(false);
    setFullScreen(false);
    showTime();
}

void PlayerControlBar::setPlaying(bool playing)
{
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
    duration_ = seconds > 0 ? seconds : 0;
    seek_->setRange(0, int(duration_ * TicksPerSecond));
    showTime();
}

void PlayerControlBar::setPosition(double seconds)
{
    position_ = seconds > 0 ? seconds : 0;
    // Do not pull the handle from under the user's mouse.
    if (!seek_->isSliderDown())
        seek_->setValue(int(position_ * TicksPerSecond));
    showTime();
}

void PlayerControlBar::showTime()
{
    time_->setText(clockText(position_) + QStringLiteral(" / ") + clockText(duration_));
}

} // namespace quorlin
