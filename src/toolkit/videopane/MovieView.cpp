#include "MovieView.h"

#include "FullScreenRendition.h"
#include "PaneCaptions.h"
#include "VideoControlStrip.h"
#include "mpv/MpvNames.h"
#include "mpv/MpvPlayer.h"
#include "mpv/MpvVideoWidget.h"
#include "playback/FullScreenStage.h"
#include "playback/PlayerKeys.h"

#include <QAction>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace quorlin {

namespace {

// How long a replaced control's view waits, stopped and hidden, before it is deleted.
constexpr int RetiredViewLifeMs = 1000;

// How long the control strip stays after the pointer last moved, while the video plays.
constexpr int StripIdleMs = 2000;

// What the picture area says when the user's video cannot be played, followed by the reason.
constexpr char CannotPlayText[] = "This video cannot be played: ";
// The reason when the movie opened but reached its end before it showed a single picture.
constexpr char NoPictureReason[] = "the stream ended without a picture";
// A server's reason is its own text; longer than this it would not fit the pane.
constexpr int MaxReasonChars = 200;
constexpr int CannotPlayMarginPx = 12;
// Long enough to be read, short enough not to hide a video that goes on under it.
constexpr int DropMessageMs = 4000;
// mpv's own bottom margin of subtitles, and the height its margins are counted in.
constexpr int MpvSubtitleMarginY = 22;
constexpr int MpvSubtitleScaleHeight = 720;
constexpr int CaptionGapPx = 4;
// Plain and dark as in web players, readable over any theme and any picture.
const QColor CannotPlayBackground(0x20, 0x20, 0x20);
const QColor CannotPlayForeground(0xf0, 0xf0, 0xf0);

// ffmpeg's line for an HTTP error status ("http: HTTP error 502 <reason phrase>"): the phrase,
// or the code when the server gave none; empty for any other line.
QString httpErrorReason(const QString& line)
{
    static const QLatin1String marker("HTTP error ");
    const qsizetype at = line.indexOf(marker);
    if (at < 0)
        return {};
    const QString status = line.mid(at + marker.size()).trimmed();
    const qsizetype space = status.indexOf(u' ');
    if (space < 0)
        return status.isEmpty() ? QString() : QStringLiteral("HTTP error ") + status;
    return status.mid(space + 1).trimmed();
}

// The one address of a file or of an http(s) page a drag may carry: anything else could not
// play, and the pointer says so before the button is let go.
bool mayBeDropped(const QMimeData& data)
{
    const auto playable = [](const QUrl& url) {
        const QString scheme = url.scheme();
        return url.isValid() && (scheme == u"file" || scheme == u"http" || scheme == u"https");
    };
    if (data.hasUrls())
        return data.urls().size() == 1 && playable(data.urls().front());
    return data.hasText() && playable(QUrl(data.text().trimmed(), QUrl::StrictMode));
}

// C, as in web players; the player keys leave it free.
bool isCaptionsKey(const QKeyEvent& event)
{
    return event.key() == Qt::Key_C && !(event.modifiers() & ~Qt::KeypadModifier);
}

void makeBlack(QWidget& widget)
{
    widget.setAutoFillBackground(true);
    QPalette black = widget.palette();
    black.setColor(QPalette::Window, Qt::black);
    widget.setPalette(black);
}

} // namespace

MovieView::MovieView(std::shared_ptr<PanePlayback> pane, QWidget* parent)
    : QWidget(parent), pane_(std::move(pane))
{
    makeBlack(*this);
    resize(sizeHint());
    reserveVideoSurface(*this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    stage_ = new QWidget(this);
    stage_->setObjectName(QStringLiteral("movieStage"));
    stage_->setAccessibleName(tr("Video"));
    makeBlack(*stage_);
    (new QVBoxLayout(stage_))->setContentsMargins(0, 0, 0, 0);
    stage_->installEventFilter(this);
    layout->addWidget(stage_);
    fullScreen_ = std::make_unique<FullScreenStage>(*stage_, *this);

    stripIdle_ = new QTimer(this);
    stripIdle_->setSingleShot(true);
    stripIdle_->setInterval(StripIdleMs);
    connect(stripIdle_, &QTimer::timeout, this, &MovieView::hideStripWhenIdle);
    messageShown_ = new QTimer(this);
    messageShown_->setSingleShot(true);
    messageShown_->setInterval(DropMessageMs);
    connect(messageShown_, &QTimer::timeout, this, &MovieView::endMessage);

    pauseAction_ = new QAction(tr("Pause"), this);
    connect(pauseAction_, &QAction::triggered, this, &MovieView::togglePause);
    addAction(pauseAction_);
    setPopupMenuEnabled(true);
}

MovieView::~MovieView()
{
    disableUserControls();
    pane_->disconnect(this); // the pane outlives this view
    fullScreen_.reset();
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
    player_->setFlag(mpvname::KeepOpen, true);
    applyVolume();
    connect(player_.get(), &MpvPlayer::propertyChanged, this, &MovieView::onPlayerProperty);
    captions_ = new PaneCaptions(*player_, *pane_, this);
    rendition_ = new FullScreenRendition(*player_, this);
    connect(captions_, &PaneCaptions::changed, this, &MovieView::showCaptions);
    connect(player_.get(), &MpvPlayer::fileLoaded, this, [this] {
        if (!pane_->isAttached(*this))
            return;
        pane_->reportStarted();
        // Asked once the movie plays, so that its start waits for nothing.
        captions_->lookUp(loadedUrl_);
    });
    connect(player_.get(), &MpvPlayer::playbackRestarted, this, [this] {
        rendition_->playbackRestarted();
        if (pane_->isAttached(*this))
            pane_->reportPlaybackRestarted();
    });
    connect(player_.get(), &MpvPlayer::fileEnded, this,
            [this](MpvPlayer::EndReason reason, const QString& error) {
                if (reason == MpvPlayer::EndReason::Error)
                    showCannotPlay(httpErrorReason_.isEmpty() ? error : httpErrorReason_);
            });
    // The server's reason for an HTTP error reaches us only through ffmpeg's warning.
    connect(player_.get(), &MpvPlayer::logMessage, this,
            [this](const QByteArray& prefix, const QByteArray&, const QString& text) {
                onLogMessage(prefix, text);
            });
    player_->requestLogMessages("warn");
    // Known from the movie's first picture on, and kept while its last one stays on view.
    player_->observe("dwidth", MpvPlayer::Format::Number);
    // A caption's track appears once mpv has fetched its file.
    player_->observe(mpvname::TrackCount, MpvPlayer::Format::Number);
    if (!player_->rendersVideo())
        return;
    video_ = new MpvVideoWidget(*player_, stage_);
    video_->setContextMenuPolicy(Qt::NoContextMenu); // let the view's menu handle it
    // Pointer moves over the picture reach the stage (the strip shows) only through tracking.
    video_->setMouseTracking(true);
    stage_->layout()->addWidget(video_);
    video_->show();
    if (strip_)
        strip_->raise();
    connect(video_, &MpvVideoWidget::renderingStarted, this, &MovieView::playPendingMovie);
}

void MovieView::retire()
{
    setOnDrop(nullptr);
    disableUserControls();
    pane_->disconnect(this);
    hide();
    if (player_) {
        player_->disconnect(this);
        player_->command({mpvname::Stop});
    }
    QTimer::singleShot(RetiredViewLifeMs, this, &QObject::deleteLater);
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
    disableUserControls();
    clearCannotPlay();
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
    captions_->clear();
    rendition_->forget();
    loadedUrl_ = std::exchange(pendingUrl_, QString());
    player_->command({mpvname::LoadFile, loadedUrl_.toUtf8(), "replace"});
    player_->setFlag(mpvname::Pause, false);
}

// The position exists only while a movie is open (not while it opens, nor after it ended or
// failed).
PlaybackStatus MovieView::movieStatus() const
{
    if (!player_ || !player_->available(mpvname::TimePos) || player_->flag(mpvname::IdleActive))
        return PlaybackStatus::Stopped;
    return player_->flag(mpvname::Pause) || player_->flag(mpvname::EofReached)
               ? PlaybackStatus::Paused
               : PlaybackStatus::Playing;
}

QString MovieView::moviePath() const
{
    return player_ ? player_->text(mpvname::Path) : QString();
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
// only while volume control is on. The user's level and mute, the pane's own, scale the user's
// video on top of that; the placeholder keeps its sound.
void MovieView::applyVolume()
{
    if (!player_)
        return;
    const double level = volumeControl_ ? volume_ : 100;
    player_->setNumber(mpvname::Volume, userControls_ ? level * pane_->volume() / 100 : level);
    player_->setFlag(mpvname::Mute, userControls_ && pane_->isMuted());
}

void MovieView::togglePause()
{
    if (!player_)
        return;
    const bool paused = !player_->flag(mpvname::Pause);
    player_->setFlag(mpvname::Pause, paused);
    pauseAction_->setText(paused ? tr("Play") : tr("Pause"));
}

void MovieView::enableUserControls()
{
    if (withoutPlayer() || userControls_)
        return;
    userControls_ = true;
    if (!strip_) {
        strip_ = new VideoControlStrip(*pane_, stage_);
        strip_->hide();
        connect(strip_, &VideoControlStrip::fullScreenClicked, this,
                [this] { setFullScreen(!isFullScreen()); });
        // The player, and with it the captions, may be made after the strip (a hidden pane).
        connect(strip_, &VideoControlStrip::captionsClicked, this, [this] {
            if (captions_)
                captions_->cycle();
        });
        connect(fullScreen_.get(), &FullScreenStage::fullScreenChanged, strip_,
                &VideoControlStrip::setFullScreen);
        connect(fullScreen_.get(), &FullScreenStage::fullScreenChanged, this,
                &MovieView::onFullScreenChanged);
        connect(pane_.get(), &PlaybackControls::statusChanged, this, &MovieView::onStatusChanged);
    }
    stage_->setFocusPolicy(Qt::StrongFocus);
    stage_->setMouseTracking(true);
    // The chosen video takes the keys at once, as players do: Space right after "Player".
    stage_->setFocus(Qt::OtherFocusReason);
    pane_->attach(*this);
    strip_->refresh();
    showCaptions();
    placeCaptions();
    applyVolume();
}

void MovieView::disableUserControls()
{
    if (!std::exchange(userControls_, false))
        return;
    fullScreen_->leave();
    pane_->detach(*this);
    stripIdle_->stop();
    strip_->hide();
    stage_->unsetCursor();
    stage_->setFocusPolicy(Qt::NoFocus);
    stage_->setMouseTracking(false);
    applyVolume();
}

bool MovieView::isFullScreen() const
{
    return fullScreen_->isFullScreen();
}

void MovieView::setFullScreen(bool fullScreen)
{
    if (!userControls_ || fullScreen == isFullScreen())
        return;
    fullScreen_->toggle();
    showStrip();
}

void MovieView::onFullScreenChanged(bool fullScreen)
{
    if (!userControls_ || !rendition_)
        return;
    if (!fullScreen) {
        rendition_->leave(loadedUrl_);
        return;
    }
    const QScreen* screen = stage_->screen();
    if (screen)
        rendition_->enter(loadedUrl_, screen->size() * screen->devicePixelRatio());
}

void MovieView::onPlayerProperty(const QByteArray& name, const QVariant& value)
{
    if (name == mpvname::TrackCount)
        captions_->tracksChanged();
    // Checked once this round of mpv's events is through: the picture's size may come after.
    if (name == mpvname::EofReached && value.toBool() && userControls_)
        QMetaObject::invokeMethod(this, &MovieView::checkPictureAtEnd, Qt::QueuedConnection);
    if (pane_->isAttached(*this))
        pane_->reportProperty(name, value);
}

void MovieView::onLogMessage(const QByteArray& prefix, const QString& text)
{
    if (prefix != "ffmpeg")
        return;
    const QString reason = httpErrorReason(text);
    if (reason.isEmpty())
        return;
    httpErrorReason_ = reason;
    // mpv's own end of the file may have come first, with its plainer "loading failed".
    if (cannotPlay())
        showCannotPlay(reason);
}

void MovieView::checkPictureAtEnd()
{
    if (!player_ || !userControls_ || cannotPlay() || !player_->flag(mpvname::EofReached) ||
        player_->available("dwidth"))
        return;
    showCannotPlay(QString::fromLatin1(NoPictureReason));
    // Stopped, not paused at its end: nothing of it can be played again.
    player_->command({mpvname::Stop});
}

// Only the user's video says it failed: the placeholder's pane stays as it is.
void MovieView::showCannotPlay(const QString& reason)
{
    if (!userControls_ || reason.isEmpty())
        return;
    cannotPlayReason_ =
        reason.size() > MaxReasonChars ? reason.left(MaxReasonChars - 1) + QChar(0x2026) : reason;
    messageShown_->stop();
    showInPicture(QString::fromLatin1(CannotPlayText) + cannotPlayReason_);
    if (pane_->isAttached(*this))
        pane_->reportProperty({}, {});
}

void MovieView::showMessage(const QString& text)
{
    showInPicture(text);
    messageShown_->start();
}

void MovieView::endMessage()
{
    if (cannotPlay())
        showInPicture(QString::fromLatin1(CannotPlayText) + cannotPlayReason_);
    else if (cannotPlayMessage_)
        cannotPlayMessage_->hide();
}

void MovieView::showInPicture(const QString& text)
{
    if (!cannotPlayMessage_) {
        cannotPlayMessage_ = new QLabel(stage_);
        cannotPlayMessage_->setObjectName(QStringLiteral("cannotPlayMessage"));
        // The reason is the server's text: never markup.
        cannotPlayMessage_->setTextFormat(Qt::PlainText);
        cannotPlayMessage_->setWordWrap(true);
        cannotPlayMessage_->setAlignment(Qt::AlignCenter);
        cannotPlayMessage_->setMargin(CannotPlayMarginPx);
        cannotPlayMessage_->setAutoFillBackground(true);
        QPalette colours = cannotPlayMessage_->palette();
        colours.setColor(QPalette::Window, CannotPlayBackground);
        colours.setColor(QPalette::WindowText, CannotPlayForeground);
        cannotPlayMessage_->setPalette(colours);
        // Clicks go on to the stage, which has nothing to play.
        cannotPlayMessage_->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    cannotPlayMessage_->setText(text);
    cannotPlayMessage_->setAccessibleName(text);
    placeCannotPlayMessage();
    cannotPlayMessage_->show();
    cannotPlayMessage_->raise();
    hideStrip();
}

void MovieView::clearCannotPlay()
{
    cannotPlayReason_.clear();
    httpErrorReason_.clear();
    messageShown_->stop();
    if (cannotPlayMessage_)
        cannotPlayMessage_->hide();
}

void MovieView::placeCannotPlayMessage()
{
    if (cannotPlayMessage_)
        cannotPlayMessage_->setGeometry(stage_->rect());
}

void MovieView::setOnDrop(std::function<void(const MovieDrop&)> onDrop)
{
    onDrop_ = std::move(onDrop);
    setAcceptDrops(bool(onDrop_));
}

void MovieView::dragEnterEvent(QDragEnterEvent* event)
{
    if (onDrop_ && mayBeDropped(*event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void MovieView::dropEvent(QDropEvent* event)
{
    if (!onDrop_)
        return;
    event->acceptProposedAction();
    const QMimeData& data = *event->mimeData();
    MovieDrop drop{data.urls(), data.hasUrls() ? QString() : data.text()};
    // The callback may replace this control, and so retire this view: it runs once the drop is
    // through, and only while the control still wants it (a copy lives through the call).
    QMetaObject::invokeMethod(
        this,
        [this, drop = std::move(drop)] {
            if (const auto onDrop = onDrop_)
                onDrop(drop);
        },
        Qt::QueuedConnection);
}

bool MovieView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == stage_ && userControls_ && handleStageEvent(event))
        return true;
    return QWidget::eventFilter(watched, event);
}

// The picture's own events reach the stage too: the video widget takes none of them.
bool MovieView::handleStageEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
        showStrip();
        return false;
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        // A click that gave the pane the keys (Qt moves the focus before the press arrives)
        // only does that; a click on a pane that had them pauses.
        if (!std::exchange(clickTookFocus_, false))
            pane_->togglePause();
        showStrip();
        return true;
    case QEvent::FocusIn:
        clickTookFocus_ = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
        return false;
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        // Its two presses paused and resumed again, as in web players: it only toggles.
        setFullScreen(!isFullScreen());
        return true;
    case QEvent::KeyPress:
        if (const int key = static_cast<QKeyEvent*>(event)->key();
            (key == Qt::Key_Tab || key == Qt::Key_Backtab) && keysLeadTo_) {
            // As the user left it: the list's own place (its focus frame) stays.
            keysLeadTo_->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (isCaptionsKey(*static_cast<QKeyEvent*>(event)) && captions_ && captions_->available()) {
            captions_->cycle();
            showStrip();
            return true;
        }
        if (!handlePlayerKey(*static_cast<QKeyEvent*>(event), *pane_, *fullScreen_))
            return false;
        showStrip();
        return true;
    case QEvent::Leave:
        if (pane_->status() != PlaybackStatus::Paused)
            hideStrip();
        return false;
    case QEvent::Resize:
        placeStrip();
        placeCaptions();
        placeCannotPlayMessage();
        return false;
    default:
        return false;
    }
}

void MovieView::showStrip()
{
    // A video that cannot play has nothing to control; the strip would cover its message.
    if (!userControls_ || cannotPlay())
        return;
    placeStrip();
    strip_->show();
    strip_->raise();
    stage_->unsetCursor();
    stripIdle_->start();
}

// While the video plays the strip goes when the pointer has been still for a while (unless it
// rests on the strip); paused, it stays.
void MovieView::hideStripWhenIdle()
{
    if (pane_->status() == PlaybackStatus::Paused)
        return;
    if (strip_->underMouse()) {
        stripIdle_->start();
        return;
    }
    hideStrip();
}

void MovieView::hideStrip()
{
    stripIdle_->stop();
    if (strip_)
        strip_->hide();
    if (isFullScreen())
        stage_->setCursor(Qt::BlankCursor);
}

void MovieView::onStatusChanged(PlaybackStatus status)
{
    if (!userControls_)
        return;
    switch (status) {
    case PlaybackStatus::Paused:
        showStrip();
        stripIdle_->stop();
        break;
    case PlaybackStatus::Playing:
        if (strip_->isVisible())
            stripIdle_->start();
        break;
    case PlaybackStatus::Stopped:
        hideStrip();
        break;
    }
}

void MovieView::showCaptions()
{
    if (strip_)
        strip_->setCaptions(userControls_ && captions_ && captions_->available(),
                            captions_ ? captions_->shownLabel() : QString());
}

// Captions sit above the strip's place, where the strip never covers them. mpv counts the margin
// in pixels of a picture 720 high, whatever the height it draws at.
void MovieView::placeCaptions()
{
    if (!player_ || !strip_ || stage_->height() <= 0)
        return;
    const int margin =
        (strip_->sizeHint().height() + CaptionGapPx) * MpvSubtitleScaleHeight / stage_->height();
    player_->setProperty("sub-margin-y",
                         QByteArray::number(std::max(margin + 1, MpvSubtitleMarginY)));
}

void MovieView::placeStrip()
{
    if (!strip_)
        return;
    const int height = strip_->sizeHint().height();
    strip_->setGeometry(0, stage_->height() - height, stage_->width(), height);
}

// The pane's playback: what the user's controls, keys and the desktop do to the attached view.
MpvPlayer* PanePlayback::player() const
{
    return view_ ? view_->player() : nullptr;
}

// A video that cannot be played is stopped, whatever mpv still holds of it.
PlaybackStatus PanePlayback::status() const
{
    return view_ && !view_->cannotPlay() ? view_->movieStatus() : PlaybackStatus::Stopped;
}

void PanePlayback::play()
{
    MpvPlayer* mpv = player();
    if (!mpv || status() == PlaybackStatus::Stopped)
        return;
    // At its end the movie starts again from the beginning, as web players do.
    if (mpv->flag(mpvname::EofReached))
        seek(0, "absolute");
    mpv->setFlag(mpvname::Pause, false);
    reportProperty(mpvname::Pause, {});
}

void PanePlayback::pause()
{
    if (MpvPlayer* mpv = player(); mpv && status() == PlaybackStatus::Playing) {
        mpv->setFlag(mpvname::Pause, true);
        reportProperty(mpvname::Pause, {});
    }
}

void PanePlayback::stop()
{
    if (MpvPlayer* mpv = player())
        mpv->command({mpvname::Stop});
}

void PanePlayback::seekTo(double seconds)
{
    seek(std::max(0.0, seconds), "absolute");
}

void PanePlayback::seekBy(double seconds)
{
    seek(seconds, "relative");
}

void PanePlayback::seek(double seconds, const char* how)
{
    MpvPlayer* mpv = player();
    if (!mpv || status() == PlaybackStatus::Stopped)
        return;
    if (mpv->command({mpvname::Seek, QByteArray::number(seconds), how, "exact"}) >= 0)
        seekAsked();
}

double PanePlayback::position() const
{
    const MpvPlayer* mpv = player();
    return mpv ? mpv->number(mpvname::TimePos) : 0;
}

double PanePlayback::duration() const
{
    const MpvPlayer* mpv = player();
    return mpv && status() != PlaybackStatus::Stopped ? mpv->number(mpvname::Duration) : 0;
}

void PanePlayback::applyVolume()
{
    if (view_)
        view_->applyVolume();
}

void PanePlayback::attach(MovieView& view)
{
    if (view_ == &view)
        return;
    view_ = &view;
    reportProperty({}, {});
}

void PanePlayback::detach(const MovieView& view)
{
    if (view_ != &view)
        return;
    view_ = nullptr;
    reportProperty({}, {});
}

} // namespace quorlin
