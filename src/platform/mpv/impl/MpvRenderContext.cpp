#include "MpvRenderContext.h"

#include "MpvLibrary.h"
#include "mpv/MpvNames.h"
#include "mpv/MpvPlayer.h"

#include <QMetaObject>

namespace quorlin {

std::unique_ptr<MpvRenderContext> MpvRenderContext::create(MpvPlayer& player,
                                                           mpv_render_param* params)
{
    const MpvLibrary& api = *MpvLibrary::load();
    mpv_render_context* render = nullptr;
    if (api.mpv_render_context_create(&render, player.handle(), params) < 0)
        return nullptr;
    return std::unique_ptr<MpvRenderContext>(new MpvRenderContext(player, render));
}

MpvRenderContext::MpvRenderContext(MpvPlayer& player, mpv_render_context* render)
    : api_(*MpvLibrary::load()), render_(render)
{
    connect(&player, &MpvPlayer::fileStarted, this, [this] { frameDrawnForFile_ = false; });
    api_.mpv_render_context_set_update_callback(
        render_,
        [](void* self) {
            // Called on one of mpv's threads; a call queued for a context since freed is dropped
            // with the object.
            QMetaObject::invokeMethod(static_cast<MpvRenderContext*>(self),
                                      &MpvRenderContext::onUpdate, Qt::QueuedConnection);
        },
        this);
    // A file still open from an earlier render context has lost its video output.
    if (!player.flag(mpvname::IdleActive))
        player.command({"video-reload"});
}

MpvRenderContext::~MpvRenderContext()
{
    api_.mpv_render_context_set_update_callback(render_, nullptr, nullptr);
    api_.mpv_render_context_free(render_);
}

bool MpvRenderContext::render(mpv_render_param* params)
{
    const bool drawsNewPicture = !frameDrawnForFile_ && nextFrameIsNewPicture();
    api_.mpv_render_context_render(render_, params);
    if (drawsNewPicture)
        frameDrawnForFile_ = true;
    return drawsNewPicture;
}

// Asked of the render context itself: the observed properties (vo-configured) reach this thread
// through the event queue and may arrive a frame after the picture they describe.
bool MpvRenderContext::nextFrameIsNewPicture() const
{
    mpv_render_frame_info next{};
    mpv_render_param query{MPV_RENDER_PARAM_NEXT_FRAME_INFO, &next};
    return api_.mpv_render_context_get_info(render_, query) >= 0 &&
           (next.flags & MPV_RENDER_FRAME_INFO_PRESENT) &&
           !(next.flags & MPV_RENDER_FRAME_INFO_REDRAW);
}

void MpvRenderContext::onUpdate()
{
    if (api_.mpv_render_context_update(render_) & MPV_RENDER_UPDATE_FRAME)
        emit frameReady();
}

} // namespace quorlin
