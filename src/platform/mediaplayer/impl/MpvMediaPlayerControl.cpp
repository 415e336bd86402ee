#include "DiscPlayback.h"
#include "MediaPlayerView.h"
#include "mediaplayer/MediaPlayerControl.h"

#include <QPointer>

namespace quorlin {

namespace {

// The disc player on libmpv. The view may be deleted by its Qt parent first; the control then
// refuses every call, like a player that is gone.
class MpvMediaPlayerControl : public MediaPlayerControl, private PlaybackCommands
{
  public:
    MpvMediaPlayerControl(const DriveLetters& letters, const QString& resumeFile)
        : view_(new MediaPlayerView(letters, playback_, resumeFile))
    {
        playback_.setView(view_);
    }
    ~MpvMediaPlayerControl() override { delete view_.data(); }

    QWidget* widget() override { return view_; }
    int playState() override { return view().playState(); }
    void setURL(const QString& url) override { view().open(url); }
    PlaybackCommands& controls() override { return *this; }
    PlaybackControls* playback() override { return &playback_; }

  private:
    void play() override { view().play(); }
    void pause() override { view().pause(); }

    MediaPlayerView& view()
    {
        if (!view_)
            throw MediaPlayerError("The media player is not available.");
        return *view_;
    }

    DiscPlayback playback_; // made before the view, which reports to it
    QPointer<MediaPlayerView> view_;
};

} // namespace

std::unique_ptr<MediaPlayerControl> createMediaPlayerControl(const DriveLetters& letters,
                                                             const QString& resumeFile)
{
    return std::make_unique<MpvMediaPlayerControl>(letters, resumeFile);
}

} // namespace quorlin
