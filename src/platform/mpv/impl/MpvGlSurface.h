#pragma once

#include "MpvSurface.h"

#include <QOpenGLWidget>
#include <memory>

namespace quorlin {

class MpvPlayer;
class MpvRenderContext;

// Draws a player's picture through mpv's OpenGL render API. The render context lives with the
// widget's GL context, which exists only once the widget has been on screen.
class MpvGlSurface : public QOpenGLWidget, public MpvSurface
{
  public:
    explicit MpvGlSurface(MpvPlayer& player, QWidget* parent);
    ~MpvGlSurface() override;

    bool isRendering() const override { return render_ != nullptr; }
    QImage picture() override { return grabFramebuffer(); }

  protected:
    void initializeGL() override;
    void paintGL() override;

  private:
    void freeRenderContext();

    MpvPlayer& player_;
    std::unique_ptr<MpvRenderContext> render_;
    QMetaObject::Connection contextGone_; // the GL context's aboutToBeDestroyed
};

} // namespace quorlin
