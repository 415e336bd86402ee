#include "PanePlayback.h"

#include "MovieView.h"
#include "mpv/MpvPlayer.h"

#include <algorithm>

MpvPlayer* PanePlayback::player() const
{
    return view_ ? view_->player() : nullptr;
}

PlaybackControls::Status PanePlayback::status() const
{
    const MpvPlayer* mpv = player();
    // The position exists only while a movie is open (not while it opens, after a failure or
    // a stop); a movie at its end stays open on its last picture, unless it never showed one.
    if (!mpv || view_->cannotPlay() || !mpv->available("time-pos") || mpv->flag("idle-active"))
        return Status::Stopped;
    return mpv->flag("pause") || mpv->flag("eof-reached") ? Status::Paused : Status::Playing;
}

void PanePlayback::play()
{
    MpvPlayer* mpv = player();
    if (!mpv || status() == Status::Stopped)
        return;
    // At its end the movie starts again from the beginning, as web players do.
    if (mpv->flag("eof-reached"))
        seek(0, "absolute");
    mpv->setFlag("pause", false);
    reportProperty("pause", {});
}

void PanePlayback::pause()
{
    if (MpvPlayer* mpv = player(); mpv && status() == Status::Playing) {
        mpv->setFlag("pause", true);
        reportProperty("pause", {});
    }
}

void PanePlayback::stop()
{
    if (MpvPlayer* mpv = player())
        mpv->command({"stop"});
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
    if (mpv->command({"seek", QByteArray::number(seconds), how, "exact"}) >= 0)
        seekAsked();
}

double PanePlayback::position() const
{
    const MpvPlayer* mpv = player();
    return mpv ? mpv->number("time-pos") : 0;
}

double PanePlayback::duration() const
{
    const MpvPlayer* mpv = player();
    return mpv && status() != Status::Stopped ? mpv->number("duration") : 0;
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
