/*
 * Forwards each playback request to the view while there is one, and answers Stopped, zero or
 * false once the guarded pointer has gone null. Play, pause and stop may throw from the view, so
 * they share one wrapper that swallows the player's error. Seeks and chapter jumps instead return
 * whether they were accepted, and only an accepted one leads to seekAsked.
 */
#include "DiscPlayback.h"

#include "DiscNavigation.h"
#include "MediaPlayerView.h"

namespace quorlin {

template <typename Command> void DiscPlayback::tryOnView(Command command)
{
    // Only MediaPlayerError is swallowed below; any other exception still reaches the caller.
    if (!view_)
        return;
    try {
        command(*view_);
    } catch (const MediaPlayerError&) {
        // The player said no; its state (and so what is reported) stays as it was.
    }
}

PlaybackStatus DiscPlayback::status() const
{
    return view_ ? view_->playbackStatus() : PlaybackStatus::Stopped;
}

void DiscPlayback::play()
{
    tryOnView([](MediaPlayerView& view) { view.play(); });
}

void DiscPlayback::pause()
{
    tryOnView([](MediaPlayerView& view) { view.pause(); });
}

void DiscPlayback::stop()
{
    tryOnView([](MediaPlayerView& view) { view.stop(); });
}

void DiscPlayback::seekTo(double seconds)
{
    if (view_ && view_->seek(seconds, false))
        seekAsked();
}

void DiscPlayback::seekBy(double seconds)
{
    if (view_ && view_->seek(seconds, true))
        seekAsked();
}

double DiscPlayback::position() const
{
    return view_ ? view_->position() : 0;
}

double DiscPlayback::duration() const
{
    return view_ ? view_->duration() : 0;
}

bool DiscPlayback::canGoNext() const
{
    return view_ && view_->navigation().canGoNextChapter();
}

bool DiscPlayback::canGoPrevious() const
{
    return view_ && view_->navigation().canGoPreviousChapter();
}

void DiscPlayback::next()
{
    if (view_ && view_->navigation().nextChapter())
        seekAsked();
}

void DiscPlayback::previous()
{
    if (view_ && view_->navigation().previousChapter())
        seekAsked();
}

void DiscPlayback::applyVolume()
{
    if (view_)
        view_->applyVolume();
}

} // namespace quorlin
