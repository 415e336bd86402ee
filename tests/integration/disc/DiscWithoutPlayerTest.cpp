// The DVD page's first visit when no player can be made (players switched off, or libmpv
// missing: the test is run both ways): the real disc player refuses at once, before a single
// drive is probed. Probing an empty drive takes seconds.
#include "DeviceProvider.h"
#include "MmcCommands.h"
#include "MmcDriveComponent.h"
#include "SimulatedMmcDrive.h"
#include "disc/DiscCommands.h"
#include "disc/PlayerFrame.h"
#include "mediaplayer/MediaPlayerControl.h"

#include <gtest/gtest.h>

using namespace quorlin;

namespace {

TEST(DiscWithoutPlayer, TheFirstVisitRefusesBeforeAnyDriveIsProbed)
{
    SimulatedMmcDrive::Settings empty;
    empty.hasMedium = false;
    auto drive = std::make_unique<SimulatedMmcDrive>(empty);
    SimulatedMmcDrive* simulated = drive.get();
    std::vector<DriveCandidate> candidates;
    candidates.push_back({"0:0:0:0", "/dev/sr0", "/media/disc0", std::move(drive)});
    DriveLetters letters;
    MmcDriveComponent drives(letters,
                             [&candidates]() -> std::optional<std::vector<DriveCandidate>> {
                                 return std::move(candidates);
                             });
    drives.OpenDriveAccess(false, "");
    TPlayerFrame frame(createMediaPlayerControl(letters));

    try {
        StartOrResumeDisc(&frame, drives);
        ADD_FAILURE() << "no error";
    } catch (const MediaPlayerError& error) {
        EXPECT_STREQ(error.what(), "The media player is not available.");
    }
    EXPECT_EQ(simulated->countOf(mmc::opcode::TestUnitReady), 0);
}

} // namespace
