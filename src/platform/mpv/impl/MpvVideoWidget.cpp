#include "mpv/MpvVideoWidget.h"

#include "MpvLibrary.h"
#include "mpv/MpvPlayer.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <mpv/render_gl.h>

namespace {

void* procAddress(void*, const char* name)
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void*>(context->getProcAddress(name)) : nullptr;
}

// Windows of X11 and Wayland can be drawn through OpenGL; the offscreen platform's cannot.
bool hasOpenGLWindows()
{
    const QString platform = QGuiApplication::platformName();
    return (platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"))) &&
           QOpenGLContext::globalShareContext();
}

} // namespace

MpvVideoWidget::MpvVideoWidget(MpvPlayer& player, QWidget* parent)
    : QOpenGLWidget(parent), player_(player), api_(*MpvLibrary::load())
{
    connect(&player_, &MpvPlayer::fileStarted, this, [this] { frameDrawnForFile_ = false; });
}

MpvVideoWidget::~MpvVideoWidget()
{
    // ~QOpenGLWidget destroys the GL context after this class's part of the object is gone:
    // its aboutToBeDestroyed must not reach us then, so the render context goes here.
    disconnect(contextGone_);
    if (render_) {
        makeCurrent();
        freeRenderContext();
        doneCurrent();
    }
}

void MpvVideoWidget::initializeGL()
{
    if (!player_.rendersVideo() || render_)
        return;
    mpv_opengl_init_params glInit{&procAddress, nullptr};
    int advancedControl = 1;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_OPENGL)},
        {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &glInit},
        {MPV_RENDER_PARAM_ADVANCED_CONTROL, &advancedControl},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (api_.mpv_render_context_create(&render_, player_.handle(), params) < 0) {
        render_ = nullptr;
        return;
    }
    api_.mpv_render_context_set_update_callback(
        render_,
        [](void* self) {
            // Called on one of mpv's threads.
            QMetaObject::invokeMethod(static_cast<MpvVideoWidget*>(self),
                                      &MpvVideoWidget::onRenderUpdate, Qt::QueuedConnection);
        },
        this);
    // A GL context that goes away (the widget moved to another window) takes the render
    // context with it; initializeGL makes a new one.
    disconnect(contextGone_);
    contextGone_ = connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] {
        makeCurrent();
        freeRenderContext();
        doneCurrent();
    });
    // A file still open from an earlier GL context has lost its video output.
    if (!player_.flag("idle-active"))
        player_.command({"video-reload"});
    emit renderingStarted();
}

void MpvVideoWidget::paintGL()
{
    if (!render_) {
        QOpenGLContext::currentContext()->functions()->glClearColor(0, 0, 0, 1);
        QOpenGLContext::currentContext()->functions()->glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    const qreal ratio = devicePixelRatioF();
    mpv_opengl_fbo fbo{static_cast<int>(defaultFramebufferObject()), int(width() * ratio),
                       int(height() * ratio), 0};
    int flipY = 1;
    // Never wait for the frame's display time on the GUI thread.
    int blockForTargetTime = 0;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
        {MPV_RENDER_PARAM_FLIP_Y, &flipY},
        {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &blockForTargetTime},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    const bool drawsNewPicture = !frameDrawnForFile_ && nextFrameIsNewPicture();
    api_.mpv_render_context_render(render_, params);
    if (drawsNewPicture) {
        frameDrawnForFile_ = true;
        emit frameDrawn();
    }
}

// Asked of the render context itself: the observed properties (vo-configured) reach this thread
// through the event queue and may arrive a frame after the picture they describe.
bool MpvVideoWidget::nextFrameIsNewPicture() const
{
    mpv_render_frame_info next{};
    mpv_render_param query{MPV_RENDER_PARAM_NEXT_FRAME_INFO, &next};
    return api_.mpv_render_context_get_info(render_, query) >= 0 &&
           (next.flags & MPV_RENDER_FRAME_INFO_PRESENT) &&
           !(next.flags & MPV_RENDER_FRAME_INFO_REDRAW);
}

void MpvVideoWidget::onRenderUpdate()
{
    if (!render_)
        return;
    if (api_.mpv_render_context_update(render_) & MPV_RENDER_UPDATE_FRAME)
        update();
}

void MpvVideoWidget::freeRenderContext()
{
    if (!render_)
        return;
    api_.mpv_render_context_set_update_callback(render_, nullptr, nullptr);
    api_.mpv_render_context_free(render_);
    render_ = nullptr;
}

void reserveVideoSurface(QWidget& view)
{
    if (MpvPlayer::switchedOff() || !MpvPlayer::drawsPictures() || !hasOpenGLWindows())
        return;
    auto* surface = new QOpenGLWidget(&view);
    surface->setObjectName(QStringLiteral("videoSurface"));
    surface->hide();
}

void releasePlayer(std::unique_ptr<MpvPlayer>& player, MpvVideoWidget*& video)
{
    if (!player)
        return;
    player->command({"stop"});
    delete video; // a child widget, deleted now rather than with its parent
    video = nullptr;
    player.reset();
}
