#include "MpvGlSurface.h"

#include "MpvRenderContext.h"
#include "mpv/MpvPlayer.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <mpv/render_gl.h>

namespace quorlin {

namespace {

void* procAddress(void*, const char* name)
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void*>(context->getProcAddress(name)) : nullptr;
}

} // namespace

MpvGlSurface::MpvGlSurface(MpvPlayer& player, QWidget* parent)
    : QOpenGLWidget(parent), player_(player)
{
}

MpvGlSurface::~MpvGlSurface()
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

void MpvGlSurface::initializeGL()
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
    render_ = MpvRenderContext::create(player_, params);
    if (!render_)
        return;
    connect(render_.get(), &MpvRenderContext::frameReady, this, qOverload<>(&QWidget::update));
    // A GL context that goes away (the widget moved to another window) takes the render
    // context with it; initializeGL makes a new one.
    disconnect(contextGone_);
    contextGone_ = connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] {
        makeCurrent();
        freeRenderContext();
        doneCurrent();
    });
    renderingStarted();
}

void MpvGlSurface::paintGL()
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
    if (render_->render(params))
        frameDrawn();
}

void MpvGlSurface::freeRenderContext()
{
    render_.reset();
}

} // namespace quorlin
