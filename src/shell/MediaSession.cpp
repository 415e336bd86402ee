/*
 * Turns the desktop's media commands and questions into calls on one current player out of two,
 * and tells the media controls and the screen saver about changes. Signals from both players'
 * playback objects run into started() or update(), the two places that move current_; the
 * forwarding methods read it and give neutral answers while it is null. Both players are held by
 * reference, so they must outlive the session.
 */
#include "MediaSession.h"

#include "playback/PlaybackControls.h"
#include "screensaver/ScreenSaverInhibitor.h"

namespace quorlin {

MediaSession::MediaSession(SessionPlayer& pane, SessionPlayer& disc) : pane_(pane), disc_(disc)
{
    watch(pane_);
    watch(disc_);
}

void MediaSession::setOutputs(MediaControls* controls, ScreenSaverInhibitor* screenSaver)
{
    controls_ = controls;
    screenSaver_ = screenSaver;
    // Outputs that arrive while a player already runs get the present state at once, not at the
    // next signal.
    update();
}

void MediaSession::watch(SessionPlayer& player)
{
    PlaybackControls* playback = player.playback();
    if (!playback)
        return;
    connect(playback, &PlaybackControls::started, this, [this, &player] { started(player); });
    connect(playback, &PlaybackControls::statusChanged, this, &MediaSession::update);
    connect(playback, &PlaybackControls::durationChanged, this, &MediaSession::update);
    connect(playback, &PlaybackControls::volumeChanged, this, &MediaSession::update);
    connect(playback, &PlaybackControls::navigationChanged, this, &MediaSession::update);
    connect(playback, &PlaybackControls::seeked, this, [this, &player](double seconds) {
        // A seek in the other player is not reported, as positionSeconds() answers for the current
        // one.
        if (controls_ && current_ == &player)
            controls_->seeked(seconds);
    });
}

void MediaSession::started(SessionPlayer& player)
{
    // One counter serves both players, so no two tracks share a serial: pane 1, disc 2, pane again
    // 3.
    player.beginTrack(++tracksStarted_);
    current_ = &player;
    update();
}

void MediaSession::update()
{
    bool anyPlaying = false;
    for (SessionPlayer* player : {&pane_, &disc_}) {
        const bool playing = player->track() && player->status() == PlaybackStatus::Playing;
        // Only the change from not playing to playing moves current_. With the disc started over a
        // playing pane, a volume change in the pane leaves the controls on the disc. The map gives
        // false for a player seen for the first time.
        if (playing && !wasPlaying_[player])
            current_ = player;
        wasPlaying_[player] = playing;
        anyPlaying = anyPlaying || playing;
    }
    screenOn_ = anyPlaying;
    if (screenSaver_)
        screenSaver_->setInhibited(anyPlaying);
    if (controls_)
        controls_->refresh();
}

PlaybackStatus MediaSession::status()
{
    return current_ && current_->track() ? current_->status() : PlaybackStatus::Stopped;
}

std::optional<TrackMetadata> MediaSession::track()
{
    return current_ ? current_->track() : std::nullopt;
}

double MediaSession::positionSeconds()
{
    return current_ ? current_->positionSeconds() : 0;
}

double MediaSession::volume()
{
    return current_ ? current_->volume() : 1;
}

bool MediaSession::canSeek()
{
    return current_ && current_->canSeek();
}

void MediaSession::play()
{
    if (current_)
        current_->play();
}

void MediaSession::pause()
{
    if (current_)
        current_->pause();
}

void MediaSession::stop()
{
    if (current_)
        current_->stop();
}

void MediaSession::seekTo(double seconds)
{
    if (current_)
        current_->seekTo(seconds);
}

void MediaSession::setVolume(double volume)
{
    if (current_)
        current_->setVolume(volume);
}

bool MediaSession::canGoNext()
{
    return current_ && current_->canGoNext();
}

bool MediaSession::canGoPrevious()
{
    return current_ && current_->canGoPrevious();
}

void MediaSession::next()
{
    if (current_)
        current_->next();
}

void MediaSession::previous()
{
    if (current_)
        current_->previous();
}

} // namespace quorlin
