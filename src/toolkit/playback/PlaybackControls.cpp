/*
 * Filters a player's raw reports into change signals and holds the user's volume and mute. Every
 * report first compares the current status with the last one sent, so a status is announced only
 * when it differs. A landed seek is announced only if seekAsked() came before the restart.
 */
#include "playback/PlaybackControls.h"

#include "mpv/MpvNames.h"

#include <QVariant>
#include <algorithm>
#include <utility>

namespace quorlin {

void PlaybackControls::togglePause()
{
    if (status() == PlaybackStatus::Playing)
        pause();
    else
        play();
}

void PlaybackControls::setVolume(int volume)
{
    volume = std::clamp(volume, 0, 100);
    // Stored before applyVolume() runs, so the player can read the new level there. At 100, a
    // request for 130 clamps to 100 and ends here.
    if (std::exchange(volume_, volume) == volume)
        return;
    applyVolume();
    emit volumeChanged(volume_, muted_);
}

void PlaybackControls::setMuted(bool muted)
{
    if (std::exchange(muted_, muted) == muted)
        return;
    applyVolume();
    emit volumeChanged(volume_, muted_);
}

void PlaybackControls::reportStarted()
{
    // Set before the signal, so a slot that asks hasStarted() already gets true.
    started_ = true;
    emit started();
    reportProperty({}, {});
}

void PlaybackControls::reportProperty(const QByteArray& name, const QVariant& value)
{
    const PlaybackStatus now = status();
    if (std::exchange(lastStatus_, now) != now)
        emit statusChanged(now);
    if (name == mpvname::TimePos)
        emit positionChanged(value.toDouble());
    else if (name == mpvname::Duration)
        emit durationChanged(duration());
    else if (name.isEmpty()) {
        // A pending seek is dropped, or the next restart would be announced as its landing.
        seeking_ = false;
        emit durationChanged(duration());
        emit positionChanged(position());
    }
}

// mpv has the new position by the time playback goes on from it.
void PlaybackControls::reportPlaybackRestarted()
{
    if (std::exchange(seeking_, false))
        emit seeked(position());
}

} // namespace quorlin
