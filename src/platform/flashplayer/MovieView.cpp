#include "flashplayer/MovieView.h"

#include "mpv/MpvPlayer.h"
#include "mpv/MpvVideoWidget.h"

#include <QAction>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

MovieView::MovieView(std::unique_ptr<MpvPlayer> player, QWidget* parent)
    : QWidget(parent), player_(std::move(player))
{
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    resize(sizeHint());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (player_ && player_->rendersVideo()) {
        video_ = new MpvVideoWidget(*player_, this);
        layout->addWidget(video_);
        connect(video_, &MpvVideoWidget::renderingStarted, this, [this] {
            if (!pendingUrl_.isEmpty())
                loadAndPlay(std::exchange(pendingUrl_, QString()));
        });
    }

    pauseAction_ = new QAction(tr("Pause"), this);
    connect(pauseAction_, &QAction::triggered, this, &MovieView::togglePause);
    addAction(pauseAction_);
    setPopupMenuEnabled(true);
    // A movie that ends leaves its last picture in the pane (the placeholder stays on view).
    if (player_)
        player_->setFlag("keep-open", true);
}

MovieView::~MovieView()
{
    releasePlayer(player_, video_);
}

void MovieView::loadAndPlay(const QString& url)
{
    if (!player_)
        return;
    // A pane never shown yet (its page is hidden) starts its movie when it first appears.
    if (video_ && !video_->isRendering()) {
        pendingUrl_ = url;
        return;
    }
    player_->command({"loadfile", url.toUtf8(), "replace"});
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
    // Without a menu the right button's press goes nowhere near the movie.
    const Qt::ContextMenuPolicy policy =
        enabled && player_ ? Qt::ActionsContextMenu : Qt::NoContextMenu;
    setContextMenuPolicy(policy);
    if (video_)
        video_->setContextMenuPolicy(Qt::NoContextMenu); // let the view's menu handle it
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
