/*
 * Answers the MPRIS 2 bus calls by passing them to the player and the program's hooks. No player
 * state is cached: a property read asks the player again, and the ones that depend on having a
 * track use an MprisPlayerState snapshot, so that they follow the same rules as what refresh()
 * announces. Times arrive in microseconds and go to the player in seconds; both seek calls end in
 * seekTo, which holds the upper limit.
 */
#include "MprisAdaptors.h"

#include "MprisState.h"

#include <QGuiApplication>
#include <algorithm>

MprisRootAdaptor::MprisRootAdaptor(QObject* parent, MediaControlsHooks hooks)
    : QDBusAbstractAdaptor(parent), hooks_(std::move(hooks))
{
}

QString MprisRootAdaptor::identity() const
{
    return QGuiApplication::applicationDisplayName();
}

QString MprisRootAdaptor::desktopEntry() const
{
    return QGuiApplication::desktopFileName();
}

void MprisRootAdaptor::Raise()
{
    if (hooks_.raise)
        hooks_.raise();
}

void MprisRootAdaptor::Quit()
{
    if (hooks_.quit)
        hooks_.quit();
}

MprisPlayerAdaptor::MprisPlayerAdaptor(QObject* parent, MediaControlsPlayer& player)
    : QDBusAbstractAdaptor(parent), player_(player)
{
}

QString MprisPlayerAdaptor::playbackStatus() const
{
    return playbackStatusName(MprisPlayerState::of(player_).status);
}

QVariantMap MprisPlayerAdaptor::metadata() const
{
    return metadataMap(player_.track());
}

double MprisPlayerAdaptor::volume() const
{
    return player_.volume();
}

void MprisPlayerAdaptor::setVolume(double volume)
{
    // Bus clients may send any number, while the player's range is 0 to 1, so 1.5 is set as 1.
    player_.setVolume(std::clamp(volume, 0.0, 1.0));
}

qlonglong MprisPlayerAdaptor::position() const
{
    // Without a track the position is 0, whatever the player would say.
    return player_.track() ? microseconds(player_.positionSeconds()) : 0;
}

bool MprisPlayerAdaptor::canPlay() const
{
    return MprisPlayerState::of(player_).canPlay();
}

bool MprisPlayerAdaptor::canPause() const
{
    return MprisPlayerState::of(player_).canPause();
}

bool MprisPlayerAdaptor::canSeek() const
{
    return MprisPlayerState::of(player_).canSeek;
}

void MprisPlayerAdaptor::Pause()
{
    player_.pause();
}

void MprisPlayerAdaptor::PlayPause()
{
    if (player_.status() == PlaybackStatus::Playing)
        player_.pause();
    else
        player_.play();
}

void MprisPlayerAdaptor::Stop()
{
    player_.stop();
}

void MprisPlayerAdaptor::Play()
{
    player_.play();
}

void MprisPlayerAdaptor::Seek(qlonglong Offset)
{
    if (!canSeek())
        return;
    // Offset is relative and may be negative: 3 s into the track, -5000000 gives -2, which becomes
    // 0.
    seekTo(std::max(0.0, player_.positionSeconds() + Offset / 1e6));
}

// Only for the track on view: a request meant for an earlier track is dropped.
void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath& TrackId, qlonglong Position)
{
    const std::optional<TrackMetadata> track = player_.track();
    // canSeek() is false without a track, so the lines below may use track->.
    if (!canSeek() || TrackId != trackPath(track) || Position < 0)
        return;
    // A position past a known end is ignored, not shortened: with a length of 60 s, 61000000 does
    // nothing.
    if (track->lengthSeconds > 0 && Position > microseconds(track->lengthSeconds))
        return;
    seekTo(Position / 1e6);
}

void MprisPlayerAdaptor::seekTo(double seconds)
{
    const std::optional<TrackMetadata> track = player_.track();
    if (track && track->lengthSeconds > 0)
        seconds = std::min(seconds, track->lengthSeconds);
    // The player reports where the seek landed (MediaControls::seeked).
    player_.seekTo(seconds);
}
