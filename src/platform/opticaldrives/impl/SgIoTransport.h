#pragma once

#include "ScsiTransport.h"

#include <string>

namespace quorlin {

// Commands to a Linux SCSI device node (/dev/srN) through the SG_IO ioctl. The node is opened
// read-only and non-blocking (so an open tray or an empty drive does not block the open); when
// it cannot be opened every command ends as a transport error.
class SgIoTransport : public ScsiTransport
{
  public:
    explicit SgIoTransport(const std::string& deviceNode);
    ~SgIoTransport() override;
    SgIoTransport(const SgIoTransport&) = delete;
    SgIoTransport& operator=(const SgIoTransport&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    ScsiResult execute(std::span<const std::uint8_t> cdb, std::span<std::uint8_t> dataIn,
                       int timeoutMs) override;

  private:
    int fd_ = -1;
};

} // namespace quorlin
