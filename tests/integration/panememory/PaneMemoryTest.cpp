// A side bar plays many videos a day, each in a new movie control with its own player core. In
// a child process, so that no other test's memory counts: 30 videos in a row, each replacing
// the one before as the window's "Player" does, leave the process's memory about where two
// videos left it.
#include "ChildProcess.h"
#include "MediaTestSupport.h"
#include "flashplayer/FlashPlayer.h"
#include "mpv/MpvVideoWidget.h"
#include "videopane/MovieView.h"

#include <QTemporaryDir>
#include <QWidget>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

using namespace quorlin;

namespace {

using namespace std::chrono_literals;

constexpr int Videos = 30;
// The clip the child plays: as a web video's 240p rendition, H.264 at 426 x 240. Its decoder's
// threads are what left memory behind (a small VP9 clip left none).
constexpr char ClipVariable[] = "PANE_MEMORY_CLIP";
// After two videos a core has been made and let go once, the state a day of videos repeats.
constexpr int FirstCountedVideo = 2;
constexpr double MostGrowth = 0.10;

// The process's own memory: heaps, stacks, and the video buffers. Not PSS, whose share of the
// libraries moves with whatever else on the machine maps them (other tests running beside).
long anonymousKb()
{
    std::ifstream rollup("/proc/self/smaps_rollup");
    for (std::string line; std::getline(rollup, line);)
        if (line.rfind("Anonymous:", 0) == 0)
            return std::stol(line.substr(10));
    return -1;
}

// Until a replaced control's view and player are gone (a second after the next one started).
void settle()
{
    waitUntil([] { return false; }, 1500ms);
}

TEST(PaneMemoryChild, DISABLED_VideosInARow)
{
    const QString clip = QString::fromLocal8Bit(qgetenv(ClipVariable));
    ASSERT_FALSE(clip.isEmpty());
    QWidget panel;
    panel.resize(270, 198);
    panel.show();
    std::unique_ptr<FlashPlayer> flash;
    long afterFirst = 0;
    for (int video = 1; video <= Videos; ++video) {
        SCOPED_TRACE("video " + std::to_string(video));
        flash = createFlashPlayer(); // the one before retires
        flash->setParent(&panel);
        flash->widget()->resize(270, 198);
        flash->widget()->show();
        flash->loadMovie(0, clip);
        flash->enableUserControls();
        auto* view = qobject_cast<MovieView*>(flash->widget());
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(waitUntil([&] { return view->videoWidget() != nullptr; }));
        bool drawn = false;
        QObject::connect(view->videoWidget(), &MpvVideoWidget::frameDrawn, [&] { drawn = true; });
        ASSERT_TRUE(waitUntil([&] { return drawn; }));
        waitUntil([] { return false; }, 300ms); // it plays a little
        if (video == FirstCountedVideo) {
            settle();
            afterFirst = anonymousKb();
        }
    }
    settle();
    const long afterAll = anonymousKb();
    std::printf("Anonymous memory after %d videos %ld kB, after %d %ld kB\n", FirstCountedVideo,
                afterFirst, Videos, afterAll);
    ASSERT_GT(afterFirst, 0);
    EXPECT_LE(afterAll, afterFirst * (1 + MostGrowth));
}

TEST(PaneMemory, ThirtyVideosInARowLeaveItAboutWhereTwoDid)
{
    QTemporaryDir folder;
    const std::string clip = folder.filePath("240p.mp4").toStdString();
    ASSERT_EQ(std::system(("ffmpeg -hide_banner -loglevel error -nostdin -y -f lavfi -i "
                           "testsrc2=size=426x240:rate=25 -f lavfi -i sine=frequency=440 -t 4 "
                           "-pix_fmt yuv420p -c:v libx264 -preset veryfast -c:a aac " +
                           clip)
                              .c_str()),
              0);
    const pid_t child = spawnTestOfThisProgram("PaneMemoryChild.DISABLED_VideosInARow",
                                               {std::string(ClipVariable) + "=" + clip});
    ASSERT_GT(child, 0);
    EXPECT_TRUE(childEndsWell(child, 150s));
}

} // namespace
