#pragma once

#include <string>

namespace quorlin {

class OpticalDrives;

// Start file of a DVD-Video volume behind a drive letter.
inline constexpr char DvdStartFile[] = ":\\VIDEO_TS\\VIDEO_TS.IFO";
// How long the drive search waits for a drive to answer TEST UNIT READY.
inline constexpr int DriveReadyTimeoutMs = 5000;

// The search of the DVD page, free of the toolkit so that a drive probe can run the very same
// steps: leaves the first drive holding a finished DVD current, or the last one probed.
void selectDriveWithFinishedDvd(OpticalDrives& drives);

// The address the player is handed: the current drive's letter and the start file.
std::string dvdMediaAddress(OpticalDrives& drives);

} // namespace quorlin
