#pragma once

#include "opticaldrives/DriveLetters.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quorlin {

// Disc information record that ReadDiscInfo fills.
struct TDisc
{
    bool valid = false;
    int discStatus = -1;
    std::vector<std::uint8_t> raw;
};

// The optical-drive component. None of its operations raises; failures show in the results.
// Threads: the GUI thread; every drive command blocks the caller until the drive answers or
// its time-out passes. Lifetime: the component belongs to its creator and must not outlive
// the letter table it was made with. The operations below on the current drive work on
// whatever drive the last SelectDevice chose; with none chosen they give the "nothing" value
// noted at each and send no command.
// Its name comes from the Windows design: see docs/glossary.md.
class OpticalDrives
{
  public:
    virtual ~OpticalDrives() = default;

    // Starts access to the drives and fills DeviceList, handing out drive letters from D
    // upward in list order; false when drives cannot be reached on this machine (DeviceList
    // then stays empty). Only the first call looks for drives; later calls give its result.
    // The arguments are the Windows component's (prefer built-in access, path of a SCSI
    // library) and have no meaning here.
    virtual bool OpenDriveAccess(bool preferBuiltIn, const std::string& libraryPath) = 0;
    // One entry per optical drive found, ordered by host, channel, target and LUN, each
    // "H:C:T:L VENDOR PRODUCT (/dev/srN)" (empty parts left out); valid until the component
    // is destroyed.
    virtual const std::vector<std::string>& DeviceList() const = 0;
    // Makes the drive whose DeviceList entry equals entry (exactly) the current drive; any other
    // text leaves no drive current.
    virtual void SelectDevice(const std::string& entry) = 0;
    // Fills disc from READ DISC INFORMATION, waiting once for a drive that is becoming ready;
    // disc.valid stays false when there is no disc, no answer or no current drive.
    virtual void ReadDiscInfo(TDisc& disc) = 0;
    // True when the current drive answers TEST UNIT READY with good status within timeoutMs;
    // false for no disc, a drive becoming ready, no answer, or no current drive.
    virtual bool TestUnitReady(int timeoutMs) = 0;
    virtual std::uint8_t MediaType() = 0; // 0..15; 0 with no current drive
    virtual int DiscStatus() = 0;         // -1..3; -1 with no current drive
    virtual char DriveLetter() = 0;       // not a letter when no drive is current
};

// The real component over Linux SG_IO on /dev/sr*, handing out letters from D upward.
std::unique_ptr<OpticalDrives> createOpticalDrives(DriveLetters& letters);

} // namespace quorlin
