/*
 * Gives players a shared volume, mute and report handling on top of their own transport. A setter
 * stores the value, hands it to applyVolume() and then signals it; an unchanged value stops before
 * both. Reports go through reportProperty(), which signals a changed status ahead of any position
 * or duration.
 */
#include "playback/TrackedPlayback.h"

#include "mpv/MpvNames.h"

#include <QVariant>
#include <algorithm>
#include <utility>

namespace quorlin {

void TrackedPlayback::togglePause()
{
    if (status() == Status::Playing)
        pause();
    else
        play();
}

void TrackedPlayback::setVolume(int volume)
{
    volume = std::clamp(volume, 0, 100);
    if (std::exchange(volume_, volume) == volume)
        return;
    applyVolume();
    emit volumeChanged(volume_, muted_);
}

void TrackedPlayback::setMuted(bool muted)
{
    if (std::exchange(muted_, muted) == muted)
        return;
    applyVolume();
    emit volumeChanged(volume_, muted_);
}

void TrackedPlayback::reportStarted()
{
    emit started();
    // The empty name sends the new medium's duration and position, after listeners have heard
    // started().
    reportProperty({}, {});
}

void TrackedPlayback::reportProperty(const QByteArray& name, const QVariant& value)
{
    const Status now = status();
    if (std::exchange(lastStatus_, now) != now)
        emit statusChanged(now);
    // The position is taken from the report itself, while the duration is asked from the player
    // again.
    if (name == mpvname::TimePos)
        emit positionChanged(value.toDouble());
    else if (name == mpvname::Duration)
        emit durationChanged(duration());
    else if (name.isEmpty()) {
        seeking_ = false;
        emit durationChanged(duration());
        emit positionChanged(position());
    }
}

// mpv has the new position by the time playback goes on from it.
void TrackedPlayback::reportPlaybackRestarted()
{
    // Reading and clearing the flag together gives one seeked() per restart, however many seeks
    // were sent before it.
    if (std::exchange(seeking_, false))
        emit seeked(position());
}

} // namespace quorlin
