// Under a real X server: mpv draws through the render API into the pane's QOpenGLWidget.
#include "MediaTestSupport.h"
#include "MovieView.h"
#include "flashplayer/FlashPlayer.h"
#include "mpv/MpvVideoWidget.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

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

INSTANTIATE_TEST_SUITE_P(Pane, FlashPlayerRenderTest, ::testing::Values(true, false),
                         [](const auto& info) {
                             return info.param ? "ShownBeforeLoad" : "LoadedWhileHidden";
                         });

} // namespace
