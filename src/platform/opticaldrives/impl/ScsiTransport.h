#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace quorlin {

// How one SCSI command ended.
enum class ScsiStatus {
    Good,
    CheckCondition, // the device refused or could not carry out the command; see the sense bytes
    TransportError, // the command never reached the device (closed node, ioctl refused, ...)
    TimedOut,
};

struct ScsiResult
{
    ScsiStatus status = ScsiStatus::TransportError;
    std::vector<std::uint8_t> sense;
    std::size_t transferred = 0; // bytes of dataIn the device filled
};

// One way of putting a command to one SCSI device. The drive component speaks MMC through this
// seam, so the same command code runs against SG_IO and against a simulated drive.
class ScsiTransport
{
  public:
    virtual ~ScsiTransport() = default;

    // Sends one command descriptor block; dataIn receives what the device returns (empty for
    // commands without data). Never throws.
    virtual ScsiResult execute(std::span<const std::uint8_t> cdb, std::span<std::uint8_t> dataIn,
                               int timeoutMs) = 0;
};

} // namespace quorlin
