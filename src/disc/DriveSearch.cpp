/*
 * Tries the drives in list order by making each current, and stops at the first that is ready,
 * holds a medium of an accepted type and reports a finished disc. The address is built from
 * whichever drive is current.
 */
#include "disc/DriveSearch.h"

#include "opticaldrives/OpticalDrives.h"

namespace quorlin {

namespace {

bool holdsDvdMedium(std::uint8_t mediaType)
{
    // Both ends count: 4 and 12 pass, 3 and 13 do not.
    return mediaType >= 4 && mediaType <= 12;
}

constexpr int FinishedDisc = 2;

} // namespace

void selectDriveWithFinishedDvd(OpticalDrives& drives)
{
    const auto& devices = drives.DeviceList();
    const std::size_t count = devices.size();
    TDisc disc;
    for (std::size_t i = 0; i < count; ++i) {
        drives.SelectDevice(devices[i]);
        drives.ReadDiscInfo(disc);
        if (!drives.TestUnitReady(DriveReadyTimeoutMs))
            continue;
        if (!holdsDvdMedium(drives.MediaType()))
            continue;
        if (drives.DiscStatus() == FinishedDisc)
            break;
    }
}

std::string dvdMediaAddress(OpticalDrives& drives)
{
    return drives.DriveLetter() + std::string(DvdStartFile);
}

} // namespace quorlin
