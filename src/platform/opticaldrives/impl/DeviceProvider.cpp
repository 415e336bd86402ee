/*
 * Builds the list of drive candidates each time the returned function is called: first the devices
 * found under sysfs, then a simulated drive if the environment names a folder. The sysfs root is
 * captured by value, so the function can outlive the call that made it. Each candidate owns its
 * transport and hands it on to whoever takes the list.
 */
#include "DeviceProvider.h"

#include "SgIoTransport.h"
#include "SimulatedMmcDrive.h"
#include "SysfsDiscovery.h"

#include <cstdlib>
#include <system_error>

namespace quorlin {

namespace fs = std::filesystem;

DeviceProvider systemDeviceProvider(fs::path sysfsRoot)
{
    return [root = std::move(sysfsRoot)]() -> std::optional<std::vector<DriveCandidate>> {
        std::vector<DriveCandidate> candidates;
        std::error_code error;
        const bool sysfsPresent = fs::is_directory(root / "class", error);
        if (sysfsPresent) {
            for (const auto& device : discoverOpticalDevices(root)) {
                auto transport = std::make_unique<SgIoTransport>(device.deviceNode);
                // A node that did not open is still offered, with a null transport, so that the
                // drive component can name it in its debug message.
                candidates.push_back({device.addressText(), device.deviceNode, device.deviceNode,
                                      transport->isOpen() ? std::move(transport) : nullptr});
            }
        }
        if (auto simulated = simulatedDvdFromEnvironment())
            candidates.push_back(std::move(*simulated));
        // Sysfs without drives gives an empty list; only a missing sysfs with no simulated drive
        // either means no access.
        if (!sysfsPresent && candidates.empty())
            return std::nullopt;
        return candidates;
    };
}

std::optional<DriveCandidate> simulatedDvdFromEnvironment()
{
    const char* folder = std::getenv("QUORLIN_SIMULATED_DVD");
    std::error_code error;
    if (folder == nullptr || !fs::is_directory(folder, error))
        return std::nullopt;
    SimulatedMmcDrive::Settings settings;
    settings.product = "SIMULATED DVD";
    settings.currentProfile = 0x10; // DVD-ROM
    settings.discStatus = 2;        // finished
    settings.mediumFolder = folder; // the folder gone is the disc taken out
    // A folder has no lead-in: what a pressed disc would say of its protection is told here.
    if (const char* protection = std::getenv("QUORLIN_SIMULATED_DVD_PROTECTION"))
        settings.copyrightProtection = static_cast<std::uint8_t>(std::atoi(protection));
    return DriveCandidate{"simulated", folder, folder,
                          std::make_unique<SimulatedMmcDrive>(settings)};
}

} // namespace quorlin
