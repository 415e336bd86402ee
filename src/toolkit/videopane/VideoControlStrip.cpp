/*
 * Builds the row of controls and joins it to a PlaybackControls in both directions. Clicks and
 * slider moves call the playback's methods, and its signals bring back the status, duration,
 * position and volume to display, so the strip keeps no playback state of its own. Full screen and
 * captions clicks are passed on as signals, and those buttons change their look when setFullScreen
 * or setCaptions is called. refresh reads the values straight from the playback for moments when
 * no signal has come, such as construction.
 */
#include "VideoControlStrip.h"

#include "StripIcons.h"
#include "playback/PlaybackControls.h"
#include "playback/PlayerKeys.h"
#include "playback/SeekClock.h"
#include "playback/SeekSlider.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <QToolButton>

namespace quorlin {

namespace {

constexpr int StripHeight = 28;
constexpr int VolumeSliderWidth = 44;
// Dark enough for white text over any picture, light enough to see the picture through.
const QColor Shade(0, 0, 0, 170);
const QColor CaptionsOff(0x90, 0x90, 0x90);

QToolButton* makeButton(QWidget* parent, const char* objectName)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(objectName));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus); // the keys belong to the pane
    button->setIconSize({16, 16});
    return button;
}

} // namespace

// The playback is held by reference and must outlive the strip. The controls are children of the
// strip, so Qt deletes them with it and there is no cleanup by hand.
VideoControlStrip::VideoControlStrip(PlaybackControls& playback, QWidget* parent)
    : QWidget(parent), playback_(playback), playPause_(makeButton(this, "playPauseButton")),
      seekClock_(new SeekClock(this)), captions_(makeButton(this, "captionsButton")),
      mute_(makeButton(this, "muteButton")), volume_(new QSlider(Qt::Horizontal, this)),
      fullScreen_(makeButton(this, "fullScreenButton"))
{
    setAccessibleName(tr("Video controls"));
    setMouseTracking(true); // the pointer resting on the strip keeps it
    // The palette is copied, changed and set back, because palette() gives read-only access.
    QPalette white = seekClock_->clock()->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    seekClock_->clock()->setPalette(white);
    volume_->setObjectName(QStringLiteral("volumeSlider"));
    volume_->setAccessibleName(tr("Volume"));
    volume_->setFocusPolicy(Qt::NoFocus);
    volume_->setRange(0, 100);
    volume_->setSingleStep(VolumeStep);
    volume_->setFixedWidth(VolumeSliderWidth);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(2);
    layout->addWidget(playPause_);
    // The seek bar alone has a stretch factor, so it takes the width left over, including that of
    // a hidden captions button.
    layout->addWidget(seekClock_->slider(), 1);
    layout->addWidget(seekClock_->clock());
    layout->addWidget(captions_);
    layout->addWidget(mute_);
    layout->addWidget(volume_);
    layout->addWidget(fullScreen_);

    connect(playPause_, &QToolButton::clicked, &playback_, &PlaybackControls::togglePause);
    connect(seekClock_, &SeekClock::seekRequested, &playback_, &PlaybackControls::seekTo);
    connect(mute_, &QToolButton::clicked, this,
            [this] { playback_.setMuted(!playback_.isMuted()); });
    // This also fires for values set in code, which is why showVolume blocks the slider's signals.
    connect(volume_, &QSlider::valueChanged, &playback_, &PlaybackControls::setVolume);
    connect(fullScreen_, &QToolButton::clicked, this, &VideoControlStrip::fullScreenClicked);
    connect(captions_, &QToolButton::clicked, this, &VideoControlStrip::captionsClicked);
    captions_->setText(tr("CC"));
    setCaptions(false, {});

    connect(&playback_, &PlaybackControls::statusChanged, this, &VideoControlStrip::showStatus);
    connect(&playback_, &PlaybackControls::durationChanged, seekClock_, &SeekClock::setDuration);
    connect(&playback_, &PlaybackControls::positionChanged, seekClock_, &SeekClock::setPosition);
    connect(&playback_, &PlaybackControls::volumeChanged, this, &VideoControlStrip::showVolume);
    setFullScreen(false);
    refresh();
}

QSize VideoControlStrip::sizeHint() const
{
    // The layout decides the width, while the height is a set 28 pixels whatever the buttons ask
    // for.
    return {QWidget::sizeHint().width(), StripHeight};
}

void VideoControlStrip::refresh()
{
    showStatus();
    seekClock_->setDuration(playback_.duration());
    seekClock_->setPosition(playback_.position());
    showVolume(playback_.volume(), playback_.isMuted());
}

void VideoControlStrip::setFullScreen(bool fullScreen)
{
    fullScreen_->setIcon(
        stripIcon(fullScreen ? StripIcon::LeaveFullScreen : StripIcon::FullScreen));
    const QString name = fullScreen ? tr("Leave full screen") : tr("Full screen");
    fullScreen_->setToolTip(name);
    fullScreen_->setAccessibleName(name);
}

void VideoControlStrip::setCaptions(bool available, const QString& shown)
{
    captions_->setVisible(available);
    // Lit while a caption shows, dim while none does, as web players mark theirs.
    QPalette colours = captions_->palette();
    colours.setColor(QPalette::ButtonText, shown.isEmpty() ? CaptionsOff : Qt::white);
    captions_->setPalette(colours);
    QFont font = captions_->font();
    font.setBold(!shown.isEmpty());
    captions_->setFont(font);
    const QString name = shown.isEmpty() ? tr("Captions: off") : tr("Captions: %1").arg(shown);
    captions_->setToolTip(name);
    captions_->setAccessibleName(name);
}

void VideoControlStrip::paintEvent(QPaintEvent*)
{
    // An alpha of 170 out of 255 lets about a third of the picture through.
    QPainter(this).fillRect(rect(), Shade);
}

void VideoControlStrip::mousePressEvent(QMouseEvent* event)
{
    // An accepted event goes no further, whereas QWidget's own handler would ignore it and let it
    // pass to the parent.
    event->accept();
}

void VideoControlStrip::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends the second press of a double click as this event, not as a press, so it has to be
    // stopped as well.
    event->accept();
}

void VideoControlStrip::showStatus()
{
    // Paused and Stopped both show the Play button.
    const bool playing = playback_.status() == PlaybackStatus::Playing;
    playPause_->setIcon(stripIcon(playing ? StripIcon::Pause : StripIcon::Play));
    const QString name = playing ? tr("Pause") : tr("Play");
    playPause_->setToolTip(name);
    playPause_->setAccessibleName(name);
}

// A muted playback still shows its level on the slider; just the mute button's icon and name
// change.
void VideoControlStrip::showVolume(int volume, bool muted)
{
    const QSignalBlocker quiet(volume_); // showing the level is not setting it
    volume_->setValue(volume);
    mute_->setIcon(stripIcon(muted ? StripIcon::Muted : StripIcon::Volume));
    const QString name = muted ? tr("Unmute") : tr("Mute");
    mute_->setToolTip(name);
    mute_->setAccessibleName(name);
}

} // namespace quorlin
