#include "mpv/MpvVideoWidget.h"

#include "MpvGlSurface.h"
#include "MpvSoftwareSurface.h"
#include "VideoRenderChoice.h"
#include "mpv/MpvNames.h"
#include "mpv/MpvPlayer.h"

#include <QOpenGLContext>
#include <QVBoxLayout>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace quorlin {

namespace {

// A core runs some 20 threads, and glibc keeps what their arenas held after they end: without
// this, each video played in a core of its own left megabytes behind, for good.
void giveBackCoreMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace

MpvVideoWidget::MpvVideoWidget(MpvPlayer& player, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget* widget = nullptr;
    if (videoRender() == VideoRender::Software) {
        auto* surface = new MpvSoftwareSurface(player, this);
        surface_ = surface;
        widget = surface;
    } else {
        auto* surface = new MpvGlSurface(player, this);
        surface_ = surface;
        widget = surface;
    }
    surface_->renderingStarted = [this] { emit renderingStarted(); };
    surface_->frameDrawn = [this] { emit frameDrawn(); };
    // The pointer is this widget's, so that its tracking and its parents' menus apply.
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(widget);
}

MpvVideoWidget::~MpvVideoWidget() = default;

bool MpvVideoWidget::isRendering() const
{
    return surface_->isRendering();
}

QImage MpvVideoWidget::grabFramebuffer()
{
    return surface_->picture();
}

void reserveVideoSurface(QWidget& view)
{
    if (MpvPlayer::switchedOff() || !MpvPlayer::drawsPictures() ||
        videoRender() != VideoRender::OpenGL || !hasOpenGLWindows() ||
        !QOpenGLContext::globalShareContext())
        return;
    auto* surface = new QOpenGLWidget(&view);
    surface->setObjectName(QStringLiteral("videoSurface"));
    surface->hide();
}

void releasePlayer(std::unique_ptr<MpvPlayer>& player, MpvVideoWidget*& video)
{
    if (!player)
        return;
    player->command({mpvname::Stop});
    delete video; // a child widget, deleted now rather than with its parent
    video = nullptr;
    player.reset();
    giveBackCoreMemory();
}

} // namespace quorlin
