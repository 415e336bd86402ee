/*
 * Plays a disc or another address through mpv in a stage widget holding the picture, a message and
 * two control bars. A phase, together with mpv's pause flag, decides what is reported as the
 * playback state. Opening makes the player on first use and then loads; each load sent is counted,
 * and mpv's file events settle that count and move the phase on. A timer watches the disc's medium
 * and stops playback when it is gone. Calls that need the player throw MediaPlayerError, which the
 * view's own button and signal handlers catch.
 */
#include "MediaPlayerView.h"

#include "DiscAddress.h"
#include "DiscNavigation.h"
#include "DiscNavigationBar.h"
#include "DiscPlayback.h"
#include "PlayerControlBar.h"
#include "mpv/MpvNames.h"
#include "mpv/MpvVideoWidget.h"
#include "opticaldrives/OpticalDrives.h"
#include "playback/FullScreenStage.h"
#include "playback/PlayerKeys.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace quorlin {

namespace {

// How often an opened disc is looked for while it is loaded: taking it out stops the player.
constexpr int MediumWatchMs = 1000;

// Shown in the picture instead of the noise an encrypted disc plays as without its keys.
constexpr char EncryptedDiscText[] =
    "This disc is encrypted (CSS), and no library that can read such discs is installed.\n\n"
    "On Debian, enable the contrib section, then run\n"
    "apt install libdvd-pkg\n"
    "dpkg-reconfigure libdvd-pkg\n"
    "and start the disc again.";

} // namespace

MediaPlayerView::MediaPlayerView(const DriveLetters& letters, DiscPlayback& playback,
                                 const QString& resumeFile, QWidget* parent)
    : QWidget(parent), letters_(letters), playback_(playback)
{
    reserveVideoSurface(*this);
    (new QVBoxLayout(this))->setContentsMargins(0, 0, 0, 0);
    stage_ = new QWidget(this);
    stage_->setObjectName(QStringLiteral("discStage"));
    stage_->setAccessibleName(tr("Disc player"));
    stage_->setFocusPolicy(Qt::StrongFocus);
    // Keys pressed on the stage and clicks on the picture are handled in eventFilter.
    stage_->installEventFilter(this);
    layout()->addWidget(stage_);
    fullScreen_ = std::make_unique<FullScreenStage>(*stage_, *this);
    // This local hides QWidget::layout() for the rest of the constructor, so the stage is added to
    // the view's own layout before it.
    auto* layout = new QVBoxLayout(stage_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    picture_ = new QWidget(stage_);
    picture_->installEventFilter(this);
    // Without this a child widget does not paint its own background, and the black set below would
    // not show.
    picture_->setAutoFillBackground(true);
    QPalette black = picture_->palette();
    black.setColor(QPalette::Window, Qt::black);
    picture_->setPalette(black);
    (new QVBoxLayout(picture_))->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picture_, 1);
    message_ = new QLabel(picture_);
    message_->setObjectName(QStringLiteral("discMessage"));
    message_->setWordWrap(true);
    message_->setAlignment(Qt::AlignCenter);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    message_->setContentsMargins(8, 8, 8, 8);
    QPalette white = message_->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    message_->setPalette(white);
    message_->hide();
    picture_->layout()->addWidget(message_);

    bar_ = new PlayerControlBar(stage_);
    // No player has been made yet, so this goes by whether mpv is switched off; makePlayer sets it
    // again once the outcome is known.
    bar_->setEnabled(!withoutPlayer());
    layout->addWidget(bar_);
    discBar_ = new DiscNavigationBar(stage_);
    discBar_->setEnabled(!withoutPlayer());
    layout->addWidget(discBar_);
    navigation_ = new DiscNavigation(*discBar_, resumeFile, this);
    // Another title of the same disc: load(false) spares reading the disc again. The error is
    // caught here because no caller of the signal expects it.
    connect(navigation_, &DiscNavigation::titleChosen, this, [this] {
        try {
            load(false);
        } catch (const MediaPlayerError&) {
            phase_ = Phase::Stopped;
            showState();
        }
    });
    connect(navigation_, &DiscNavigation::navigationChanged, &playback_,
            &DiscPlayback::reportNavigation);
    resize(sizeHint());

    connect(bar_, &PlayerControlBar::playPauseClicked, this, &MediaPlayerView::togglePlayPause);
    connect(bar_, &PlayerControlBar::stopClicked, this, [this] {
        try {
            stop();
        } catch (const MediaPlayerError&) {
            // What the player's own controls fail to do is the player's business.
        }
    });
    connect(bar_, &PlayerControlBar::seekRequested, &playback_, &PlaybackControls::seekTo);
    connect(bar_, &PlayerControlBar::fullScreenClicked, this,
            [this] { setFullScreen(!isFullScreen()); });
    connect(fullScreen_.get(), &FullScreenStage::fullScreenChanged, bar_,
            &PlayerControlBar::setFullScreen);

    // Only set up here; watchMedium starts it once a load has a medium to watch.
    mediumWatch_ = new QTimer(this);
    mediumWatch_->setInterval(MediumWatchMs);
    connect(mediumWatch_, &QTimer::timeout, this, &MediaPlayerView::checkMedium);
}

// Tries to make the player once in the view's life. The flag is set before the attempt, so a null
// player afterwards means it failed, and it is not tried again.
void MediaPlayerView::makePlayer()
{
    if (std::exchange(playerTried_, true))
        return;
    player_ = MpvPlayer::create();
    bar_->setEnabled(!withoutPlayer());
    discBar_->setEnabled(!withoutPlayer());
    if (!player_)
        return;
    navigation_->setPlayer(player_.get());
    // The signals are connected before the properties are observed, so that no first value is
    // missed.
    connect(player_.get(), &MpvPlayer::fileStarted, this, &MediaPlayerView::onFileStarted);
    connect(player_.get(), &MpvPlayer::fileLoaded, this, &MediaPlayerView::onFileLoaded);
    connect(player_.get(), &MpvPlayer::fileEnded, this, &MediaPlayerView::onFileEnded);
    connect(player_.get(), &MpvPlayer::propertyChanged, this, &MediaPlayerView::onPropertyChanged);
    player_->observe(mpvname::Pause, MpvPlayer::Format::Flag);
    player_->observe(mpvname::TimePos, MpvPlayer::Format::Number);
    player_->observe(mpvname::Duration, MpvPlayer::Format::Number);
    connect(player_.get(), &MpvPlayer::playbackRestarted, &playback_,
            &DiscPlayback::reportPlaybackRestarted);
    // A level or mute set before the player existed had nothing to act on, so it is applied now.
    applyVolume();
    // With no video widget, load has no picture to wait for and goes ahead at once.
    if (!player_->rendersVideo())
        return;
    video_ = new MpvVideoWidget(*player_, picture_);
    picture_->layout()->addWidget(video_);
    video_->show();
    // Carries out the load that was held back until the widget could draw. Clearing the flag as it
    // is read keeps a later start of rendering from loading again.
    connect(video_, &MpvVideoWidget::renderingStarted, this, [this] {
        if (!std::exchange(loadWaitsForPicture_, false))
            return;
        try {
            load();
        } catch (const MediaPlayerError&) {
            phase_ = Phase::Stopped;
            showState();
        }
    });
}

// The place is remembered while the player can still be asked for it. The navigation is a Qt child
// and outlives this body, so it must let go of the player before that is released.
MediaPlayerView::~MediaPlayerView()
{
    navigation_->remember();
    navigation_->setPlayer(nullptr);
    fullScreen_.reset();
    releasePlayer(player_, video_);
}

MediaPlayerControl::PlayState MediaPlayerView::playState()
{
    requirePlayer();
    // Looks at the medium now, so that a disc taken out since the last tick is not reported as
    // playing for up to a second.
    checkMedium();
    switch (phase_) {
    case Phase::NoMedia:
        return MediaPlayerControl::Undefined;
    case Phase::Opening:
        return MediaPlayerControl::Transitioning;
    case Phase::Open:
        return player_->flag(mpvname::Pause) ? MediaPlayerControl::Paused
                                             : MediaPlayerControl::Playing;
    case Phase::Stopped:
        return MediaPlayerControl::Stopped;
    case Phase::Ended:
        return MediaPlayerControl::MediaEnded;
    }
    return MediaPlayerControl::Undefined;
}

void MediaPlayerView::open(const QString& url)
{
    makePlayer();
    requirePlayer();
    // Kept because play loads the same address again after a stop or the end. When no player is
    // available, the throw above leaves the former address in place.
    url_ = url;
    load();
}

// Resumes a file that is open or still opening, and loads the address afresh after a stop or the
// end. With no media it does nothing.
void MediaPlayerView::play()
{
    requirePlayer();
    switch (phase_) {
    case Phase::Opening:
    case Phase::Open:
        check(player_->setFlag(mpvname::Pause, false));
        break;
    case Phase::Stopped:
    case Phase::Ended:
        load();
        break;
    case Phase::NoMedia:
        break;
    }
}

void MediaPlayerView::pause()
{
    requirePlayer();
    if (phase_ == Phase::Opening || phase_ == Phase::Open)
        check(player_->setFlag(mpvname::Pause, true));
    // A refused pause throws above, so the place is then not remembered here.
    navigation_->remember();
}

void MediaPlayerView::stop()
{
    requirePlayer();
    if (phase_ != Phase::Opening && phase_ != Phase::Open)
        return;
    // The place has to be taken before the command, since mpv has no position once the file is
    // unloaded.
    navigation_->remember();
    check(player_->command({mpvname::Stop}));
    loadWaitsForPicture_ = false;
    // A loaded event already on its way must not bring the phase back to Open; the flag holds it
    // off until the next load clears it. With the count at zero, the end event that follows is not
    // mistaken for that of a replaced file.
    stopping_ = true;
    pendingLoads_ = 0;
    phase_ = Phase::Stopped;
    showState();
}

// Before the first open there is no player yet, and none is needed to answer.
bool MediaPlayerView::withoutPlayer() const
{
    return playerTried_ ? !player_ : MpvPlayer::switchedOff();
}

// Without libmpv no player can be made: that is known at once, before the caller goes on to
// search the drives for a disc the player could not play.
void MediaPlayerView::requirePlayer() const
{
    if (withoutPlayer() || (!playerTried_ && !MpvPlayer::libraryLoads()))
        throw MediaPlayerError("The media player is not available.");
}

// mpv reports errors as negative codes; zero and above mean success.
void MediaPlayerView::check(int error) const
{
    if (error < 0)
        throw MediaPlayerError(
            ("The media player refused: " + MpvPlayer::errorText(error)).toStdString());
}

// A disc start address whose letter is in the drive table plays that drive (or folder) as a
// DVD; everything else goes to mpv as it is. An address that names nothing ends the opening
// with an error, which leaves the player stopped, so the next start looks for a disc again.
void MediaPlayerView::load(bool readDisc)
{
    stopping_ = false;
    // Nothing is sent to mpv until the widget renders. The phase reads Opening meanwhile, so a
    // stop still works and cancels the wait.
    if (video_ && !video_->isRendering()) {
        loadWaitsForPicture_ = true;
        phase_ = Phase::Opening;
        showState();
        return;
    }
    const std::optional<char> letter = discAddressLetter(url_);
    const std::string target = letter ? letters_.resolve(*letter) : std::string();
    // Watching begins before the load, so a disc taken out during it is noticed. An empty target
    // ends the watch on an earlier disc.
    watchMedium(target);
    showMessage({});
    if (!target.empty()) {
        if (readDisc || !navigation_->hasDisc())
            navigation_->opening(target);
        // A target that is not empty came from resolving a letter, so the letter can be
        // dereferenced here.
        if (encryptedWithoutKeys(*letter, navigation_->structure())) {
            // Stopped, not opened: the next start looks at the disc again.
            showMessage(tr(EncryptedDiscText));
            phase_ = Phase::Stopped;
            showState();
            return;
        }
        check(player_->setProperty(mpvname::DvdDevice, QByteArray::fromStdString(target)));
        check(player_->command(navigation_->loadCommand()));
    } else {
        navigation_->closed();
        check(player_->command({mpvname::LoadFile, url_.toUtf8(), "replace"}));
    }
    // Counts loads whose start event is still to come. If B replaces A, the count is 1 when A's
    // end arrives, which is therefore ignored; B's start makes it 0, and B's loaded event then
    // opens it.
    ++pendingLoads_;
    phase_ = Phase::Opening;
    // mpv keeps its pause flag from one file to the next, so a new load would otherwise begin
    // paused after an earlier pause.
    check(player_->setFlag(mpvname::Pause, false));
    showState();
}

void MediaPlayerView::onFileStarted()
{
    // A stop sets the count to zero while a start event may still be under way; the test keeps it
    // from going negative.
    if (pendingLoads_ > 0)
        --pendingLoads_;
}

void MediaPlayerView::onFileLoaded()
{
    // While a newer load is waiting this event belongs to an older file, and after a stop it comes
    // too late.
    if (pendingLoads_ > 0 || stopping_)
        return;
    // The phase changes before anything is reported, because status, position and duration read as
    // stopped and zero in any other phase.
    phase_ = Phase::Open;
    navigation_->loaded();
    showState();
    playback_.reportStarted();
}

void MediaPlayerView::onFileEnded(MpvPlayer::EndReason reason)
{
    // A file replaced by a newer load: the newer one decides the state.
    if (pendingLoads_ > 0)
        return;
    // Only reaching the end of the file counts as Ended; errors, stops and other reasons all leave
    // the player Stopped.
    phase_ = reason == MpvPlayer::EndReason::Eof ? Phase::Ended : Phase::Stopped;
    if (phase_ == Phase::Ended)
        navigation_->ended();
    else
        navigation_->unloaded();
    bar_->setPosition(0);
    showState();
}

void MediaPlayerView::onPropertyChanged(const QByteArray& name, const QVariant& value)
{
    playback_.reportProperty(name, value);
    navigation_->propertyChanged(name, value);
    if (name == mpvname::TimePos)
        bar_->setPosition(value.toDouble());
    else if (name == mpvname::Duration)
        bar_->setDuration(value.toDouble());
    else if (name == mpvname::Pause)
        showState();
}

// playState throws as well when there is no player, so it is asked inside the try.
void MediaPlayerView::togglePlayPause()
{
    try {
        if (playState() == MediaPlayerControl::Playing)
            pause();
        else
            play();
    } catch (const MediaPlayerError&) {
        // What the player's own controls fail to do is the player's business.
    }
}

// Returns false instead of throwing when nothing is open or mpv refuses. An absolute -5 is raised
// to 0, while a relative -5 goes back five seconds. With "exact" mpv lands on the time itself and
// not on a nearby keyframe.
bool MediaPlayerView::seek(double seconds, bool relative)
{
    if (!player_ || phase_ != Phase::Open)
        return false;
    return player_->command({mpvname::Seek,
                             QByteArray::number(relative ? seconds : std::max(0.0, seconds)),
                             relative ? "relative" : "absolute", "exact"}) >= 0;
}

// Unlike playState this neither throws nor looks at the medium, and a file still opening or at its
// end reads as Stopped.
PlaybackStatus MediaPlayerView::playbackStatus() const
{
    if (!player_ || phase_ != Phase::Open)
        return PlaybackStatus::Stopped;
    return player_->flag(mpvname::Pause) ? PlaybackStatus::Paused : PlaybackStatus::Playing;
}

double MediaPlayerView::position() const
{
    return player_ && phase_ == Phase::Open ? player_->number(mpvname::TimePos) : 0;
}

double MediaPlayerView::duration() const
{
    return player_ && phase_ == Phase::Open ? player_->number(mpvname::Duration) : 0;
}

// The user's level and mute (the player's own, set with the keys or the desktop's controls).
void MediaPlayerView::applyVolume()
{
    if (!player_)
        return;
    player_->setNumber(mpvname::Volume, playback_.volume());
    player_->setFlag(mpvname::Mute, playback_.isMuted());
}

bool MediaPlayerView::isFullScreen() const
{
    return fullScreen_->isFullScreen();
}

void MediaPlayerView::setFullScreen(bool fullScreen)
{
    // The stage is switched by a toggle, so asking for the state it already has must do nothing.
    if (fullScreen != isFullScreen())
        fullScreen_->toggle();
}

bool MediaPlayerView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == stage_ && event->type() == QEvent::KeyPress) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        // The disc's keys come first; a key neither handler takes goes on to the stage.
        return handleDiscKey(key) || handlePlayerKey(key, playback_, *fullScreen_);
    }
    // The keys are read from the stage, so a click on the picture gives it the focus. The click
    // itself is passed on.
    if (watched == picture_ && event->type() == QEvent::MouseButtonPress)
        stage_->setFocus(Qt::MouseFocusReason);
    if (watched == picture_ && event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        fullScreen_->toggle();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The disc's own keys, beside the players' common ones.
bool MediaPlayerView::handleDiscKey(const QKeyEvent& event)
{
    // Ctrl+C or Shift+A is left alone, while Page Up on the numeric keypad, which carries the
    // keypad modifier, still counts.
    if (event.modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (event.key()) {
    case Qt::Key_PageUp:
        playback_.previous();
        return true;
    case Qt::Key_PageDown:
        playback_.next();
        return true;
    case Qt::Key_A:
        navigation_->cycleAudio();
        return true;
    case Qt::Key_C:
        navigation_->cycleSubtitle();
        return true;
    case Qt::Key_T:
        navigation_->cycleTitle();
        return true;
    default:
        return false;
    }
}

// A CSS disc, as its drive or its own sectors say, with no library to decrypt it.
bool MediaPlayerView::encryptedWithoutKeys(char letter, const std::optional<DiscStructure>& disc)
{
    // Either sign is enough, and the structure may be absent when the disc could not be read. The
    // library is looked for only when the disc is encrypted, and anew at each load, so one
    // installed meanwhile is found.
    const bool encrypted = letters_.copyrightProtection(letter) == DriveLetters::CssProtection ||
                           (disc && disc->scrambled);
    return encrypted && !cssLibraryLoads();
}

// The message and the video take turns in the picture: text hides the video, and an empty text
// brings it back.
void MediaPlayerView::showMessage(const QString& text)
{
    message_->setText(text);
    message_->setVisible(!text.isEmpty());
    if (video_)
        video_->setVisible(text.isEmpty());
}

void MediaPlayerView::showState()
{
    // The player is asked only in the Open phase, which cannot be reached without one, so this
    // also works while there is none.
    bar_->setPlaying(phase_ == Phase::Open && !player_->flag(mpvname::Pause));
    // The phase is the view's own and not an mpv property, so its change is passed on here by
    // name, without a value.
    playback_.reportProperty("phase", {});
}

void MediaPlayerView::watchMedium(const std::string& target)
{
    // A target may yield no medium to watch; the timer is then stopped as well.
    medium_ = target.empty() ? std::nullopt : DiscMedium::of(target);
    if (medium_)
        mediumWatch_->start();
    else
        mediumWatch_->stop();
}

// A disc taken out (or swapped for another) while it is loaded, playing, paused or at its end:
// the player stops, as it would with no disc, so that the next start looks for a disc again.
void MediaPlayerView::checkMedium()
{
    if (!medium_ || medium_->stillInPlace())
        return;
    // Forgotten first, so that further checks return at once and the removal is handled a single
    // time.
    medium_.reset();
    mediumWatch_->stop();
    navigation_->closed();
    if (phase_ == Phase::Opening || phase_ == Phase::Open) {
        // The result is not checked: this also runs from the timer, where nothing would catch an
        // error, and the phase becomes Stopped either way.
        player_->command({mpvname::Stop});
        stopping_ = true;
        pendingLoads_ = 0;
        loadWaitsForPicture_ = false;
    }
    if (phase_ == Phase::NoMedia)
        return;
    phase_ = Phase::Stopped;
    bar_->setPosition(0);
    showState();
}

} // namespace quorlin
