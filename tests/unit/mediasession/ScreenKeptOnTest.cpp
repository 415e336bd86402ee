#include "ScreenKeptOn.h"

#include "FakePlayback.h"
#include "screensaver/ScreenSaverInhibitor.h"

#include <QObject>
#include <functional>
#include <gtest/gtest.h>

using namespace quorlin;

namespace {

class RecordingInhibitor : public ScreenSaverInhibitor
{
  public:
    void setInhibited(bool inhibited) override
    {
        held = inhibited;
        ++calls;
    }
    bool held = true; // until told otherwise
    int calls = 0;
};

class ScreenKeptOnTest : public testing::Test
{
  protected:
    FakePlayback pane;
    FakePlayback disc;
    RecordingInhibitor screenSaver;
    std::unique_ptr<QObject> watch = keepScreenOnWhilePlaying({&pane, nullptr, &disc}, screenSaver);
};

TEST_F(ScreenKeptOnTest, NothingStartedHoldsNothing)
{
    EXPECT_FALSE(screenSaver.held);
    // The pane's placeholder movie plays, but is no medium the user chose.
    pane.become(PlaybackStatus::Playing);
    EXPECT_FALSE(screenSaver.held);
}

TEST_F(ScreenKeptOnTest, KeepsTheScreenOnExactlyWhileEitherPlays)
{
    const struct
    {
        const char* what;
        std::function<void()> step;
        bool held;
    } steps[] = {
        {"the video starts", [&] { pane.start(); }, true},
        {"the disc starts beside it", [&] { disc.start(); }, true},
        {"the video pauses", [&] { pane.become(PlaybackStatus::Paused); }, true},
        {"the disc pauses too", [&] { disc.become(PlaybackStatus::Paused); }, false},
        {"the disc goes on", [&] { disc.become(PlaybackStatus::Playing); }, true},
        {"the disc stops", [&] { disc.become(PlaybackStatus::Stopped); }, false},
        {"the video goes on", [&] { pane.become(PlaybackStatus::Playing); }, true},
        {"the video is parked", [&] { pane.become(PlaybackStatus::Stopped); }, false},
    };
    for (const auto& s : steps) {
        s.step();
        EXPECT_EQ(screenSaver.held, s.held) << s.what;
    }
}

TEST_F(ScreenKeptOnTest, TheWatchEndsWithItsObject)
{
    watch.reset();
    const int calls = screenSaver.calls;
    pane.start();
    EXPECT_EQ(screenSaver.calls, calls);
}

} // namespace
