/*
 * Finds optical drives by reading sysfs alone. Each entry name is parsed into four numbers, its
 * type file is checked and its block folder is searched for an sr node; an entry that fails a step
 * is skipped. The rest are sorted by address.
 */
#include "SysfsDiscovery.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <optional>
#include <system_error>

namespace quorlin {

namespace fs = std::filesystem;

namespace {

// Needs exactly four integers with colons between: "1:0:0:0" gives {1, 0, 0, 0}, "1:0:0" fails
// because no colon follows the third number, and "1:0:0:0x" fails the end check after the loop.
std::optional<std::array<int, 4>> parseAddress(const std::string& name)
{
    std::array<int, 4> address{};
    const char* position = name.data();
    const char* const end = name.data() + name.size();
    for (std::size_t i = 0; i < address.size(); ++i) {
        const auto [next, error] = std::from_chars(position, end, address[i]);
        if (error != std::errc() || (i < 3 && (next == end || *next != ':')))
            return std::nullopt;
        position = i < 3 ? next + 1 : next;
    }
    if (position != end)
        return std::nullopt;
    return address;
}

bool isOpticalType(const fs::path& typeFile)
{
    std::ifstream in(typeFile);
    // Stays -1 when the file cannot be opened, so such a device is not taken for a drive.
    int type = -1;
    in >> type;
    return type == 4 || type == 5;
}

// The sr node the kernel attached to this SCSI device, if any.
std::optional<std::string> srNodeOf(const fs::path& deviceDir)
{
    std::error_code error;
    // With the error code passed, a missing block folder gives an empty loop instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(deviceDir / "block", error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("sr"))
            return "/dev/" + name;
    }
    return std::nullopt;
}

} // namespace

std::string SysfsOpticalDevice::addressText() const
{
    return std::to_string(address[0]) + ":" + std::to_string(address[1]) + ":" +
           std::to_string(address[2]) + ":" + std::to_string(address[3]);
}

std::vector<SysfsOpticalDevice> discoverOpticalDevices(const fs::path& sysfsRoot)
{
    std::vector<SysfsOpticalDevice> devices;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(sysfsRoot / "class" / "scsi_device", error)) {
        const auto address = parseAddress(entry.path().filename().string());
        const fs::path deviceDir = entry.path() / "device";
        if (!address || !isOpticalType(deviceDir / "type"))
            continue;
        if (const auto node = srNodeOf(deviceDir))
            devices.push_back({*address, *node});
    }
    // The addresses compare as numbers, so 2:0:0:0 comes before 10:0:0:0.
    std::sort(devices.begin(), devices.end(),
              [](const auto& a, const auto& b) { return a.address < b.address; });
    return devices;
}

} // namespace quorlin
