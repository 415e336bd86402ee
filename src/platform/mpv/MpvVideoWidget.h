#pragma once

#include <QImage>
#include <QWidget>
#include <memory>

namespace quorlin {

class MpvPlayer;
class MpvSurface;

// How the players' pictures are drawn, chosen once per run from what OpenGL reports: through
// mpv's OpenGL render API where OpenGL runs in hardware, and with its software render API where
// it runs on the CPU (llvmpipe, softpipe) or is missing. A window holding an OpenGL widget is
// composed through OpenGL as a whole, at every repaint anywhere in it, which on the CPU costs
// several times the video's own decoding; the software path keeps the window raster.
// QUORLIN_MPV_RENDER=sw or =gl forces either. Asked after the application object is made.
enum class VideoRender { OpenGL, Software };
VideoRender videoRender();

// Draws an MpvPlayer's picture through the render API videoRender() chose. The render context
// is freed before the player may be destroyed: destroy this widget before its player. When the
// player renders no video (vo=null) the widget stays black. Mouse events and the context menu
// go on to the parent.
class MpvVideoWidget : public QWidget
{
    Q_OBJECT

  public:
    MpvVideoWidget(MpvPlayer& player, QWidget* parent = nullptr);
    ~MpvVideoWidget() override;

    // mpv can show a picture only while the render context exists; through OpenGL, that is once
    // the widget has been on screen. A file opened before that plays without picture. Open
    // files only when this is true, or at renderingStarted.
    bool isRendering() const;
    // The picture as drawn last.
    QImage grabFramebuffer();

  signals:
    void renderingStarted();
    // After the first picture of each file has been drawn.
    void frameDrawn();

  private:
    MpvSurface* surface_ = nullptr; // a child widget, deleted with this one
};

// Makes the window that will hold `view` an OpenGL window from its creation, when the pictures
// are drawn through OpenGL. The first OpenGL widget put into a window made for raster painting
// makes the toolkit replace that window's native window: it is unmapped, gets a new id and
// loses its docking until set again. A hidden OpenGL widget that never draws, made before the
// window is, avoids that. Nothing is made when the players are switched off or draw no pictures,
// without OpenGL, or when the pictures are drawn in software.
void reserveVideoSurface(QWidget& view);

// Stops the player and releases it together with its video widget (which may be null), the
// widget first: the render context must be gone before the player core is destroyed.
void releasePlayer(std::unique_ptr<MpvPlayer>& player, MpvVideoWidget*& video);

} // namespace quorlin
