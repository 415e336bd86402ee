#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace quorlin {

// An optical drive as sysfs describes it, before any command is sent to it.
struct SysfsOpticalDevice
{
    std::array<int, 4> address{}; // host, channel, target, LUN
    std::string deviceNode;       // "/dev/sr0"

    std::string addressText() const;
};

// Lists the SCSI devices under <sysfsRoot>/class/scsi_device/H:C:T:L whose device/type is 5
// (CD/DVD) or 4 (write-once) and that have an sr block device, ordered by host, channel,
// target, LUN. A missing or unreadable tree gives an empty list.
std::vector<SysfsOpticalDevice> discoverOpticalDevices(const std::filesystem::path& sysfsRoot);

} // namespace quorlin
