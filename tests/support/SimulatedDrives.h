#pragma once

#include "MmcDriveComponent.h"
#include "SimulatedMmcDrive.h"

#include <memory>
#include <string>
#include <vector>

namespace quorlin {

// A set of simulated drives offered to the real drive component, in the order they are added.
// The test keeps a plain pointer to each drive to read what it was sent.
class SimulatedDrives
{
  public:
    SimulatedMmcDrive* add(SimulatedMmcDrive::Settings settings, std::string location,
                           std::string node, std::string letterTarget = {})
    {
        auto drive = std::make_unique<SimulatedMmcDrive>(std::move(settings));
        SimulatedMmcDrive* raw = drive.get();
        candidates_.push_back({std::move(location), node,
                               letterTarget.empty() ? node : std::move(letterTarget),
                               std::move(drive)});
        return raw;
    }

    // A drive whose device node could not be opened.
    void addUnopenable(std::string location, std::string node)
    {
        candidates_.push_back({std::move(location), node, node, nullptr});
    }

    // Hands the drives to the component the first time it asks; counts the asks.
    DeviceProvider provider()
    {
        return [this]() -> std::optional<std::vector<DriveCandidate>> {
            ++calls;
            return std::move(candidates_);
        };
    }

    int calls = 0;

  private:
    std::vector<DriveCandidate> candidates_;
};

inline SimulatedMmcDrive::Settings dvd(int discStatus = 2, std::uint16_t profile = 0x10)
{
    SimulatedMmcDrive::Settings settings;
    settings.currentProfile = profile;
    settings.discStatus = discStatus;
    return settings;
}

inline SimulatedMmcDrive::Settings emptyDrive()
{
    SimulatedMmcDrive::Settings settings;
    settings.hasMedium = false;
    return settings;
}

} // namespace quorlin
