/*
 * Runs the drive component against the optical drives the machine really has and checks that its
 * answers stay in range, whatever disc is in them. Devices are looked up under /sys first, and the
 * test skips itself if there are none or no node can be opened. Otherwise each listed drive is
 * selected and then asked for its letter, readiness, media type and disc status.
 */
#include "MediaTypes.h"
#include "MmcDriveComponent.h"
#include "SgIoTransport.h"
#include "SysfsDiscovery.h"

#include <cctype>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>

using namespace quorlin;

namespace {

// Talks to the machine's real drives over SG_IO; skipped where there are none we may open.
TEST(RealDriveTest, ListsAndQueriesTheMachinesDrives)
{
    const auto found = discoverOpticalDevices("/sys");
    if (found.empty())
        GTEST_SKIP() << "no optical drive in /sys/class/scsi_device";
    bool anyOpens = false;
    // One drive that opens is enough to go on; after it, no further node is tried.
    for (const auto& device : found)
        anyOpens = anyOpens || SgIoTransport(device.deviceNode).isOpen();
    if (!anyOpens)
        GTEST_SKIP() << "no optical drive node can be opened (" << found[0].deviceNode << ")";

    ::unsetenv("QUORLIN_SIMULATED_DVD");
    DriveLetters letters;
    MmcDriveComponent component(letters, systemDeviceProvider());
    component.setDebugHandler([](const std::string& line) { std::cout << line << "\n"; });
    ASSERT_TRUE(component.OpenDriveAccess(false, ""));
    ASSERT_FALSE(component.DeviceList().empty());

    for (const auto& entry : component.DeviceList()) {
        component.SelectDevice(entry);
        const char letter = component.DriveLetter();
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(letter)));
        // rfind with position 0 matches at the start only, so this is a prefix test: "/dev/sr0"
        // passes.
        EXPECT_EQ(letters.resolve(letter).rfind("/dev/sr", 0), 0u);
        const bool ready = component.TestUnitReady(5000);
        const std::uint8_t mediaType = component.MediaType();
        const int discStatus = component.DiscStatus();
        // Only ranges can be checked, as the disc is unknown.
        EXPECT_LE(mediaType, 15);
        EXPECT_GE(discStatus, -1);
        EXPECT_LE(discStatus, 3);
        std::cout << letter << ": " << entry << " ready=" << ready
                  << " media=" << mediaTypeName(mediaType) << " status=" << discStatus << "\n";
    }
}

} // namespace
