#pragma once

#include <QOpenGLWidget>
#include <memory>

class MpvPlayer;
struct MpvLibrary;
struct mpv_render_context;

// Draws an MpvPlayer's picture through mpv's OpenGL render API. The render context lives with
// the widget's GL context and is freed before the player may be destroyed: destroy this widget
// before its player. When the player renders no video (vo=null) the widget stays black.
class MpvVideoWidget : public QOpenGLWidget
{
    Q_OBJECT

  public:
    MpvVideoWidget(MpvPlayer& player, QWidget* parent = nullptr);
    ~MpvVideoWidget() override;

    // mpv can show a picture only while the render context exists, that is once the widget has
    // been on screen; a file opened before that plays without picture. Open files only when
    // this is true, or at renderingStarted.
    bool isRendering() const { return render_ != nullptr; }

  signals:
    void renderingStarted();
    // After the first picture of each file has been drawn.
    void frameDrawn();

  protected:
    void initializeGL() override;
    void paintGL() override;

  private:
    void onRenderUpdate();
    bool nextFrameIsNewPicture() const;
    void freeRenderContext();

    MpvPlayer& player_;
    const MpvLibrary& api_; // loaded, since the player exists
    mpv_render_context* render_ = nullptr;
    bool frameDrawnForFile_ = false;
    QMetaObject::Connection contextGone_; // the GL context's aboutToBeDestroyed
};

// Makes the window that will hold `view` an OpenGL window from its creation. The first OpenGL
// widget put into a window made for raster painting makes the toolkit replace that window's
// native window: it is unmapped, gets a new id and loses its docking until set again. A hidden
// OpenGL widget that never draws, made before the window is, avoids that. Nothing is made when
// the players are switched off or draw no pictures, or without OpenGL.
void reserveVideoSurface(QWidget& view);

// Stops the player and releases it together with its video widget (which may be null), the
// widget first: the render context must be gone before the player core is destroyed.
void releasePlayer(std::unique_ptr<MpvPlayer>& player, MpvVideoWidget*& video);
