#pragma once

#include <QObject>
#include <memory>

struct mpv_render_context;
struct mpv_render_param;

namespace quorlin {

class MpvPlayer;
struct MpvLibrary;

// One of mpv's render contexts for a player, of either render API. It must be destroyed before
// its player core.
class MpvRenderContext : public QObject
{
    Q_OBJECT

  public:
    // Null when mpv refuses the parameters (the API type and what it needs).
    static std::unique_ptr<MpvRenderContext> create(MpvPlayer& player, mpv_render_param* params);
    ~MpvRenderContext() override;

    // Draws the current frame with the API's target parameters; true when this drew the first new
    // picture of the file open (see MpvVideoWidget::frameDrawn).
    bool render(mpv_render_param* params);

  signals:
    // On the GUI thread: mpv has a new frame to draw.
    void frameReady();

  private:
    MpvRenderContext(MpvPlayer& player, mpv_render_context* render);
    void onUpdate();
    bool nextFrameIsNewPicture() const;

    const MpvLibrary& api_; // loaded, since the player exists
    mpv_render_context* render_;
    bool frameDrawnForFile_ = false;
};

} // namespace quorlin
