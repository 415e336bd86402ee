#include "MpvSoftwareSurface.h"

#include "MpvRenderContext.h"
#include "mpv/MpvPlayer.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWindow>
#include <QtEndian>
#include <mpv/render.h>
#include <utility>

namespace quorlin {

namespace {

constexpr size_t RowAlignBytes = 64;
constexpr int BytesPerPixel = 4;

// QImage::Format_RGB32 holds 0xffRRGGBB words: in memory B, G, R, X on a little-endian CPU.
// It is what the window's backing store holds, so painting it is a plain copy.
constexpr const char* PixelFormat = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? "bgr0" : "0rgb";

size_t alignedStride(int width)
{
    const size_t bytes = size_t(width) * BytesPerPixel;
    return (bytes + RowAlignBytes - 1) / RowAlignBytes * RowAlignBytes;
}

} // namespace

MpvSoftwareSurface::MpvSoftwareSurface(MpvPlayer& player, QWidget* parent) : QWidget(parent)
{
    // The picture covers the whole widget: nothing beneath needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (!player.rendersVideo())
        return;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_SW)},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    render_ = MpvRenderContext::create(player, params);
    if (render_)
        connect(render_.get(), &MpvRenderContext::frameReady, this,
                &MpvSoftwareSurface::renderFrame);
}

MpvSoftwareSurface::~MpvSoftwareSurface() = default;

void MpvSoftwareSurface::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QSize size = (QSizeF(this->size()) * devicePixelRatioF()).toSize();
    if (size.isEmpty()) {
        image_ = QImage();
        pixels_.reset();
        return;
    }
    const size_t stride = alignedStride(size.width());
    image_ = QImage();
    pixels_.reset(static_cast<uchar*>(std::aligned_alloc(RowAlignBytes, stride * size.height())));
    if (!pixels_)
        return;
    image_ =
        QImage(pixels_.get(), size.width(), size.height(), qsizetype(stride), QImage::Format_RGB32);
    image_.setDevicePixelRatio(devicePixelRatioF());
    image_.fill(Qt::black);
    renderFrame();
}

void MpvSoftwareSurface::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    renderFrame();
}

void MpvSoftwareSurface::renderFrame()
{
    if (!render_ || image_.isNull())
        return;
    // A picture not on screen (its page hidden, the window minimised) is not drawn, as an OpenGL
    // widget's is not: the next paint draws the frame of that moment.
    const QWindow* window = this->window()->windowHandle();
    if (!isVisible() || !window || !window->isExposed()) {
        framePending_ = true;
        return;
    }
    drawPicture();
    update();
}

void MpvSoftwareSurface::drawPicture()
{
    int size[2] = {image_.width(), image_.height()};
    size_t stride = size_t(image_.bytesPerLine());
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_SW_SIZE, size},
        {MPV_RENDER_PARAM_SW_FORMAT, const_cast<char*>(PixelFormat)},
        {MPV_RENDER_PARAM_SW_STRIDE, &stride},
        {MPV_RENDER_PARAM_SW_POINTER, image_.bits()},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    // bits() of an image over outside memory writes there, without a copy.
    if (render_->render(params))
        newPictureDrawn_ = true;
}

void MpvSoftwareSurface::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (image_.isNull()) {
        painter.fillRect(event->rect(), Qt::black);
        return;
    }
    if (std::exchange(framePending_, false))
        drawPicture();
    painter.drawImage(event->rect().topLeft(), image_,
                      QRectF(QPointF(event->rect().topLeft()) * image_.devicePixelRatio(),
                             QSizeF(event->rect().size()) * image_.devicePixelRatio()));
    if (std::exchange(newPictureDrawn_, false))
        frameDrawn();
}

} // namespace quorlin
