#pragma once

#include "playback/TrackedPlayback.h"

#include <QPointer>

namespace quorlin {

class MovieView;
class MpvPlayer;

// The pane's playback, shared by every control of one pane: it speaks for the movie view that
// shows the user's chosen video (attached by that view) and holds the user's volume and mute,
// which outlive each control. Without an attached view it reads as Stopped and commands do
// nothing.
class PanePlayback : public TrackedPlayback
{
    Q_OBJECT

  public:
    Status status() const override;
    void play() override;
    void pause() override;
    void stop() override;
    void seekTo(double seconds) override;
    void seekBy(double seconds) override;
    double position() const override;
    double duration() const override;

    // The view now shows the user's video (it replaces any other view), or no longer does.
    void attach(MovieView& view);
    void detach(const MovieView& view);
    bool isAttached(const MovieView& view) const { return view_ == &view; }

    // The language of the captions the user chose last (empty: none), kept for the next video.
    QString captionLanguage() const { return captionLanguage_; }
    void setCaptionLanguage(const QString& language) { captionLanguage_ = language; }

  protected:
    void applyVolume() override;

  private:
    MpvPlayer* player() const;
    void seek(double seconds, const char* how);

    QPointer<MovieView> view_;
    QString captionLanguage_;
};

} // namespace quorlin
