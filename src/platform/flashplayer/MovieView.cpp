#include "flashplayer/MovieView.h"

#include "mpv/MpvPlayer.h"
#include "mpv/MpvVideoWidget.h"

#include <QAction>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

MovieView::MovieView(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    resize(sizeHint());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    pauseAction_ = new QAction(tr("Pause"), this);
    connect(pauseAction_, &QAction::triggered, this, &MovieView::togglePause);
    addAction(pauseAction_);
    setPopupMenuEnabled(true);
}

MovieView::~MovieView()
{
    releasePlayer(player_, video_);
}

void MovieView::makePlayer()
{
    if (std::exchange(playerTried_, true))
        return;
    player_ = MpvPlayer::create();
    if (!player_) {
        pendingUrl_.clear();
        setPopupMenuEnabled(popupMenuEnabled_);
        return;
    }
    // A movie that ends leaves its last picture in the pane (the placeholder stays on view).
    player_->setFlag("keep-open", true);
    applyVolume();
    if (!player_->rendersVideo())
        return;
    video_ = new MpvVideoWidget(*player_, this);
    video_->setContextMenuPolicy(Qt::NoContextMenu); // let the view's menu handle it
    layout()->addWidget(video_);
    video_->show();
    connect(video_, &MpvVideoWidget::renderingStarted, this, &MovieView::playPendingMovie);
}

bool MovieView::withoutPlayer() const
{
    return playerTried_ ? !player_ : MpvPlayer::switchedOff();
}

void MovieView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (pendingUrl_.isEmpty())
        return;
    makePlayer();
    playPendingMovie();
}

void MovieView::loadAndPlay(const QString& url)
{
    if (withoutPlayer())
        return;
    pendingUrl_ = url;
    // A pane never shown yet (its page is hidden) makes its player and starts its movie when
    // it first appears.
    if (!player_ && MpvPlayer::drawsPictures() && !isVisible())
        return;
    makePlayer();
    playPendingMovie();
}

// The movie waits until the picture can be drawn: opened before that, it would play unseen.
void MovieView::playPendingMovie()
{
    if (!player_ || pendingUrl_.isEmpty() || (video_ && !video_->isRendering()))
        return;
    player_->command({"loadfile", std::exchange(pendingUrl_, QString()).toUtf8(), "replace"});
    player_->setFlag("pause", false);
}

bool MovieView::isPlaying() const
{
    if (!player_)
        return false;
    // The playback position exists only once a movie is open (not while it is being opened,
    // nor after it ended or failed).
    return player_->available("time-pos") && !player_->flag("idle-active") &&
           !player_->flag("pause") && !player_->flag("eof-reached");
}

QString MovieView::moviePath() const
{
    return player_ ? player_->text("path") : QString();
}

void MovieView::setPopupMenuEnabled(bool enabled)
{
    popupMenuEnabled_ = enabled;
    // Without a menu the right button's press goes nowhere near the movie.
    setContextMenuPolicy(enabled && !withoutPlayer() ? Qt::ActionsContextMenu : Qt::NoContextMenu);
}

void MovieView::setVolume(int volume)
{
    volume_ = std::clamp(volume, 0, 100);
    applyVolume();
}

void MovieView::setVolumeControl(bool on)
{
    volumeControl_ = on;
    applyVolume();
}

// With volume control off the movie keeps its own level (mpv's 100); the stored volume is used
// only while volume control is on.
void MovieView::applyVolume()
{
    if (player_)
        player_->setNumber("volume", volumeControl_ ? volume_ : 100);
}

void MovieView::togglePause()
{
    if (!player_)
        return;
    const bool paused = !player_->flag("pause");
    player_->setFlag("pause", paused);
    pauseAction_->setText(paused ? tr("Play") : tr("Pause"));
}
