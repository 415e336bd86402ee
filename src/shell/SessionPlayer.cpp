/*
 * Adapts one playback object to the interface of the desktop's media controls, joining its live
 * state with the label taken when a track began. beginTrack() stores that label, and track() shows
 * it only while playback is not stopped. The playback pointer is a QPointer that turns null when
 * its object is destroyed, so the methods test it at each call.
 */
#include "SessionPlayer.h"

#include <cmath>

namespace quorlin {

namespace {

constexpr double FullVolume = 100;

} // namespace

SessionPlayer::SessionPlayer(PlaybackControls* playback, std::function<TrackLabel()> describe)
    : playback_(playback), describe_(std::move(describe))
{
}

void SessionPlayer::beginTrack(std::uint64_t serial)
{
    const TrackLabel label = describe_();
    // The length is a placeholder that track() fills in at each call, as the duration may become
    // known later.
    track_ = TrackMetadata{serial, label.title, 0, label.artUrl};
}

PlaybackStatus SessionPlayer::status()
{
    if (!playback_)
        return PlaybackStatus::Stopped;
    switch (playback_->status()) {
    case PlaybackControls::Status::Playing:
        return PlaybackStatus::Playing;
    case PlaybackControls::Status::Paused:
        return PlaybackStatus::Paused;
    case PlaybackControls::Status::Stopped:
        break;
    }
    return PlaybackStatus::Stopped;
}

// A player stopped has nothing open (or only the pane's placeholder): no track to show.
std::optional<TrackMetadata> SessionPlayer::track()
{
    if (!track_ || status() == PlaybackStatus::Stopped)
        return std::nullopt;
    TrackMetadata track = *track_;
    // Needs no null test: status() reads as stopped without a playback object.
    track.lengthSeconds = playback_->duration();
    return track;
}

double SessionPlayer::positionSeconds()
{
    return playback_ ? playback_->position() : 0;
}

double SessionPlayer::volume()
{
    // Muted reads as volume 0, whatever level the player keeps.
    if (!playback_ || playback_->isMuted())
        return 0;
    return playback_->volume() / FullVolume;
}

bool SessionPlayer::canSeek()
{
    return playback_ && playback_->duration() > 0;
}

void SessionPlayer::play()
{
    if (playback_)
        playback_->play();
}

void SessionPlayer::pause()
{
    if (playback_)
        playback_->pause();
}

void SessionPlayer::stop()
{
    if (playback_)
        playback_->stop();
}

void SessionPlayer::seekTo(double seconds)
{
    if (playback_)
        playback_->seekTo(seconds);
}

void SessionPlayer::setVolume(double volume)
{
    if (!playback_)
        return;
    // Rounds because 0.29 * 100 falls just under 29 in floating point and a plain cast would give
    // 28.
    playback_->setVolume(static_cast<int>(std::lround(volume * FullVolume)));
    // Otherwise volume() would go on reading 0 after the user raised it. A volume of 0 leaves the
    // mute as it is.
    if (volume > 0 && playback_->isMuted())
        playback_->setMuted(false);
}

bool SessionPlayer::canGoNext()
{
    // track() comes first: a value from it proves that playback_ is not null.
    return track() && playback_->canGoNext();
}

bool SessionPlayer::canGoPrevious()
{
    return track() && playback_->canGoPrevious();
}

void SessionPlayer::next()
{
    if (playback_)
        playback_->next();
}

void SessionPlayer::previous()
{
    if (playback_)
        playback_->previous();
}

} // namespace quorlin
