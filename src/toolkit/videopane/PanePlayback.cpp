#include "PanePlayback.h"

#include "MovieView.h"
#include "mpv/MpvNames.h"
#include "mpv/MpvPlayer.h"

#include <algorithm>

namespace quorlin {

MpvPlayer* PanePlayback::player() const
{
    return view_ ? view_->player() : nullptr;
}

PlaybackControls::Status PanePlayback::status() const
{
    const MpvPlayer* mpv = player();
    // The position exists only while a movie is open (not while it opens, after a failure or
    // a stop); a movie at its end stays open on its last picture, unless it never showed one.
    if (!mpv || view_->cannotPlay() || !mpv->available(mpvname::TimePos) ||
        mpv->flag(mpvname::IdleActive))
        return Status::Stopped;
    return mpv->flag(mpvname::Pause) || mpv->flag(mpvname::EofReached) ? Status::Paused
                                                                       : Status::Playing;
}

void PanePlayback::play()
{
    MpvPlayer* mpv = player();
    if (!mpv || status() == Status::Stopped)
        return;
    // At its end the movie starts again from the beginning, as web players do.
    if (mpv->flag(mpvname::EofReached))
        seek(0, "absolute");
    mpv->setFlag(mpvname::Pause, false);
    reportProperty(mpvname::Pause, {});
}

void PanePlayback::pause()
{
    if (MpvPlayer* mpv = player(); mpv && status() == Status::Playing) {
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
    if (!mpv || status() == Status::Stopped)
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
    return mpv && status() != Status::Stopped ? mpv->number(mpvname::Duration) : 0;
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
