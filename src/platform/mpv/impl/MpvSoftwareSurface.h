#pragma once

#include "MpvSurface.h"

#include <QWidget>
#include <cstdlib>
#include <memory>

namespace quorlin {

class MpvPlayer;
class MpvRenderContext;

// Draws a player's picture with mpv's software render API into an image this widget paints as
// any other: the window is never composed through OpenGL for it. mpv renders each new frame
// when it is ready; a paint only copies the image, so a control drawn over the picture costs
// no render.
class MpvSoftwareSurface : public QWidget, public MpvSurface
{
  public:
    explicit MpvSoftwareSurface(MpvPlayer& player, QWidget* parent);
    ~MpvSoftwareSurface() override;

    bool isRendering() const override { return render_ != nullptr; }
    QImage picture() override { return image_.copy(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void renderFrame();
    void drawPicture();

    std::unique_ptr<MpvRenderContext> render_;
    // mpv's fast paths want rows and the first pixel on 64-byte boundaries, which QImage's own
    // buffer does not promise.
    std::unique_ptr<uchar, decltype(&std::free)> pixels_{nullptr, &std::free};
    QImage image_;                 // over pixels_
    bool newPictureDrawn_ = false; // rendered, not yet painted
    bool framePending_ = false;    // a frame came while the picture was not on screen
};

} // namespace quorlin
