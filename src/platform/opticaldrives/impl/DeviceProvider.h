#pragma once

#include "ScsiTransport.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quorlin {

// One drive that a device provider offers to the drive component, which asks it to identify
// itself before listing it.
struct DriveCandidate
{
    std::string location;     // shown first in the entry, e.g. "0:0:0:0"
    std::string deviceNode;   // shown last in the entry, e.g. "/dev/sr0"
    std::string letterTarget; // what the drive's letter resolves to (device node or folder)
    std::unique_ptr<ScsiTransport> transport; // null when the device could not be opened
};

// Finds the drives, once. Nothing means no drive access is possible on this machine.
using DeviceProvider = std::function<std::optional<std::vector<DriveCandidate>>()>;

// The machine's drives: sysfs under sysfsRoot, each one reached through SG_IO, then the
// simulated DVD of QUORLIN_SIMULATED_DVD when that is set.
DeviceProvider systemDeviceProvider(std::filesystem::path sysfsRoot = "/sys");

// Development setting: when the environment variable QUORLIN_SIMULATED_DVD names a folder (one
// holding VIDEO_TS), a simulated drive holding a finished DVD-ROM whose letter resolves to that
// folder. It lets the program play a disc on a machine without a drive (end-to-end tests, demo).
// QUORLIN_SIMULATED_DVD_PROTECTION=N makes its disc report copyright protection system N (1: CSS).
std::optional<DriveCandidate> simulatedDvdFromEnvironment();

} // namespace quorlin
