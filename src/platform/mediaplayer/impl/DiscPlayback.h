#pragma once

#include "playback/PlaybackControls.h"

#include <QPointer>

namespace quorlin {

class MediaPlayerView;

// The disc player's playback for the user's keys and the desktop's media controls. It belongs
// to the control and outlives the view (which its Qt parent may destroy first): from then on
// it reads as Stopped and does nothing. What the player refuses is ignored here, as the
// player's own controls ignore it.
class DiscPlayback : public PlaybackControls
{
    Q_OBJECT

  public:
    void setView(MediaPlayerView* view) { view_ = view; }

    PlaybackStatus status() const override;
    void play() override;
    void pause() override;
    void stop() override;
    void seekTo(double seconds) override;
    void seekBy(double seconds) override;
    double position() const override;
    double duration() const override;
    // By chapter: a chapter jump is a seek, reported where it lands.
    bool canGoNext() const override;
    bool canGoPrevious() const override;
    void next() override;
    void previous() override;

    void reportNavigation() { emit navigationChanged(); }

  protected:
    void applyVolume() override;

  private:
    template <typename Command> void tryOnView(Command command);

    QPointer<MediaPlayerView> view_;
};

} // namespace quorlin
