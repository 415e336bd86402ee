// A disc taken out while it plays, and a disc changed between two visits to the DVD page: the
// real player on libmpv, the real drive component, and a simulated drive whose disc is a
// DVD-Video folder (the folder gone is the disc taken out).
#include "DeviceProvider.h"
#include "MediaTestSupport.h"
#include "MmcCommands.h"
#include "MmcDriveComponent.h"
#include "SimulatedMmcDrive.h"
#include "disc/DiscCommands.h"
#include "disc/PlayerFrame.h"

#include <QSlider>
#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>

using namespace quorlin;

namespace {

namespace fs = std::filesystem;
using State = MediaPlayerControl::PlayState;

class DiscRemoval : public testing::Test
{
  protected:
    void SetUp() override
    {
        useHeadlessMpv();
        qunsetenv("QUORLIN_NO_MPV");
        ASSERT_TRUE(root.isValid());
        insertDisc();
        SimulatedMmcDrive::Settings settings;
        settings.mediumFolder = discFolder;
        auto drive = std::make_unique<SimulatedMmcDrive>(settings);
        simulated = drive.get();
        std::vector<DriveCandidate> candidates;
        candidates.push_back({"simulated", discFolder, discFolder, std::move(drive)});
        drives = std::make_unique<MmcDriveComponent>(
            letters, [&candidates]() -> std::optional<std::vector<DriveCandidate>> {
                return std::move(candidates);
            });
        drives->setReadinessWaitMs(10);
        drives->OpenDriveAccess(false, "");
        frame = std::make_unique<TPlayerFrame>(createMediaPlayerControl(letters));
    }

    // A fresh copy of the test disc: new files, as another disc would bring.
    void insertDisc()
    {
        fs::copy(testMediaDir().toStdString() + "DVD", discFolder, fs::copy_options::recursive);
    }
    void takeOutDisc() { fs::remove_all(discFolder); }

    int probes() const { return simulated->countOf(mmc::opcode::TestUnitReady); }
    int state() { return frame->Player().playState(); }
    bool reaches(State wanted)
    {
        return waitUntil([&] { return state() == wanted; });
    }
    // The DVD page about to become active.
    void visit() { StartOrResumeDisc(frame.get(), *drives); }

    QTemporaryDir root;
    const std::string discFolder = root.filePath(QStringLiteral("disc")).toStdString();
    DriveLetters letters;
    SimulatedMmcDrive* simulated = nullptr;
    std::unique_ptr<MmcDriveComponent> drives;
    std::unique_ptr<TPlayerFrame> frame;
};

TEST_F(DiscRemoval, DiscTakenOutWhilePlayingStopsThePlayerAndTheNextVisitFindsTheNewDisc)
{
    visit();
    ASSERT_TRUE(reaches(State::Playing));

    takeOutDisc();
    EXPECT_TRUE(reaches(State::Stopped));

    // A visit without a disc: the drive is searched, nothing plays, nothing breaks.
    const int before = probes();
    visit();
    EXPECT_GT(probes(), before);
    EXPECT_TRUE(reaches(State::Stopped));

    insertDisc();
    visit();
    EXPECT_TRUE(reaches(State::Playing));
}

TEST_F(DiscRemoval, DiscChangedBetweenTwoVisitsIsSearchedForAndPlayedAnew)
{
    visit();
    ASSERT_TRUE(reaches(State::Playing));
    PauseDisc(frame.get()); // the search page becomes active
    ASSERT_TRUE(reaches(State::Paused));

    takeOutDisc();
    insertDisc();
    const int before = probes();
    visit();
    EXPECT_GT(probes(), before); // a new search, not a resume of the old disc
    EXPECT_TRUE(reaches(State::Playing));
}

// Nobody asks the player for its state here: it sees by itself that the disc is gone and
// shows stopped, its seek bar back at the start.
TEST_F(DiscRemoval, PlayerNoticesByItselfThatThePausedDiscIsGone)
{
    auto* seekBar = frame->Player().widget()->findChild<QSlider*>(QStringLiteral("seekBar"));
    ASSERT_NE(seekBar, nullptr);
    visit();
    ASSERT_TRUE(waitUntil([&] { return seekBar->value() > 0; }));
    PauseDisc(frame.get());
    ASSERT_TRUE(reaches(State::Paused));
    ASSERT_GT(seekBar->value(), 0);

    takeOutDisc();
    EXPECT_TRUE(waitUntil([&] { return seekBar->value() == 0; }));
    EXPECT_EQ(state(), State::Stopped);
}

} // namespace
