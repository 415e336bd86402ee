// Under a real X server: mpv draws through the render API the run chose into the pane's video
// widget. Registered twice: as it is (Xvfb's OpenGL runs on the CPU, so the software render is
// chosen) and with QUORLIN_MPV_RENDER=gl.
#include "MediaTestSupport.h"
#include "flashplayer/FlashPlayer.h"
#include "mpv/MpvVideoWidget.h"
#include "videopane/MovieView.h"

#include <QImage>
#include <QOpenGLWidget>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

using namespace quorlin;

namespace {

bool hasColour(const QImage& image)
{
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            if (qGray(image.pixel(x, y)) > 40)
                return true;
    return false;
}

// Whether the pane is on screen before the movie is loaded: the search page is hidden when
// the window loads its first movie, and that movie starts when the pane first appears.
class FlashPlayerRenderTest : public ::testing::TestWithParam<bool>
{
};

TEST_P(FlashPlayerRenderTest, FirstFrameIsDrawnAndShowsThePicture)
{
    const bool shownBeforeLoad = GetParam();
    QWidget panel;
    panel.resize(270, 198);
    auto flash = createFlashPlayer();
    flash->setParent(&panel);
    flash->widget()->resize(270, 198);
    auto* view = qobject_cast<MovieView*>(flash->widget());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->videoWidget(), nullptr) << "a player made before any movie";

    if (shownBeforeLoad)
        panel.show();
    flash->loadMovie(0, testMediaDir() + "clip.webm");
    if (!shownBeforeLoad) {
        // Never drawn yet: the movie, and the player with it, wait for the pane to appear. A
        // second movie in a pane on screen, loaded later, plays first.
        EXPECT_EQ(view->videoWidget(), nullptr) << "a hidden pane made its player";
        QWidget shownPanel;
        shownPanel.resize(270, 198);
        auto shown = createFlashPlayer();
        shown->setParent(&shownPanel);
        shownPanel.show();
        shown->loadMovie(0, testMediaDir() + "clip.webm");
        ASSERT_TRUE(waitUntil([&] { return shown->isPlaying(); }));
        EXPECT_FALSE(flash->isPlaying());
        panel.show();
    }
    MpvVideoWidget* video = view->videoWidget();
    ASSERT_NE(video, nullptr) << "the player draws no picture";
    bool drawn = false;
    QObject::connect(video, &MpvVideoWidget::frameDrawn, [&] { drawn = true; });

    EXPECT_TRUE(waitUntil([&] { return flash->isPlaying(); }));
    ASSERT_TRUE(waitUntil([&] { return drawn; }));
    EXPECT_TRUE(hasColour(video->grabFramebuffer()));
}

// The window a video plays in keeps its native window, and is composed through OpenGL only when
// the pictures are drawn through it: in software not one OpenGL widget is in it.
TEST(PaneWindow, IsComposedThroughOpenGLOnlyWhenThePicturesAre)
{
    const bool forcedGl = qgetenv("QUORLIN_MPV_RENDER") == "gl";
    EXPECT_EQ(videoRender(), forcedGl ? VideoRender::OpenGL : VideoRender::Software)
        << "Xvfb's OpenGL runs on the CPU";
    QWidget window;
    window.resize(270, 800);
    auto flash = createFlashPlayer();
    flash->setParent(&window);
    flash->widget()->resize(270, 198);
    window.show();
    ASSERT_TRUE(
        waitUntil([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }));
    const WId native = window.winId();
    flash->loadMovie(0, testMediaDir() + "clip.webm");
    auto* view = qobject_cast<MovieView*>(flash->widget());
    ASSERT_TRUE(waitUntil([&] { return view->videoWidget() != nullptr; }));
    bool drawn = false;
    QObject::connect(view->videoWidget(), &MpvVideoWidget::frameDrawn, [&] { drawn = true; });
    ASSERT_TRUE(waitUntil([&] { return drawn; }));

    EXPECT_EQ(window.winId(), native) << "the video widget replaced the native window";
    const bool throughGl = window.windowHandle()->surfaceType() != QSurface::RasterSurface;
    EXPECT_EQ(throughGl, forcedGl) << "the window's surface type";
    EXPECT_EQ(window.findChildren<QOpenGLWidget*>().isEmpty(), !forcedGl);
    EXPECT_TRUE(hasColour(view->videoWidget()->grabFramebuffer()));
}

INSTANTIATE_TEST_SUITE_P(Pane, FlashPlayerRenderTest, ::testing::Values(true, false),
                         [](const auto& info) {
                             return info.param ? "ShownBeforeLoad" : "LoadedWhileHidden";
                         });

} // namespace
