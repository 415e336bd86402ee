/*
 * Sends SCSI commands to a device node through the kernel's SG_IO ioctl and translates the
 * outcome. The constructor opens the node and the destructor closes it; execute fills a request
 * header, waits for the ioctl and turns the returned header into status, sense bytes and byte
 * count.
 */
#include "SgIoTransport.h"

#include <algorithm>
#include <array>
#include <fcntl.h>
#include <scsi/sg.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace quorlin {

namespace {

// From the kernel's SCSI midlayer; not in the user-space headers.
constexpr unsigned HostTimedOut = 0x03;            // DID_TIME_OUT
constexpr unsigned DriverTimedOut = 0x06;          // DRIVER_TIMEOUT, low nibble of driver_status
constexpr unsigned char CheckConditionByte = 0x02; // SAM status CHECK CONDITION

ScsiStatus statusOf(const sg_io_hdr_t& header)
{
    if ((header.info & SG_INFO_OK_MASK) == SG_INFO_OK)
        return ScsiStatus::Good;
    // Checked before the sense bytes, so a timed-out command that also carries sense still counts
    // as timed out.
    if (header.host_status == HostTimedOut || (header.driver_status & 0x0F) == DriverTimedOut)
        return ScsiStatus::TimedOut;
    // The mask drops bits 0 and 7 of the status byte.
    if ((header.status & 0x7E) == CheckConditionByte || header.sb_len_wr > 0)
        return ScsiStatus::CheckCondition;
    return ScsiStatus::TransportError;
}

} // namespace

SgIoTransport::SgIoTransport(const std::string& deviceNode)
    : fd_(::open(deviceNode.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC))
{
}

SgIoTransport::~SgIoTransport()
{
    if (fd_ >= 0)
        ::close(fd_);
}

ScsiResult SgIoTransport::execute(std::span<const std::uint8_t> cdb, std::span<std::uint8_t> dataIn,
                                  int timeoutMs)
{
    ScsiResult result;
    // A fresh result already says transport error, so the early returns need not set it.
    if (fd_ < 0 || cdb.empty() || cdb.size() > 16)
        return result;

    std::array<unsigned char, 16> command{};
    std::copy(cdb.begin(), cdb.end(), command.begin());
    std::array<unsigned char, 64> sense{};

    sg_io_hdr_t header{};
    header.interface_id = 'S';
    header.dxfer_direction = dataIn.empty() ? SG_DXFER_NONE : SG_DXFER_FROM_DEV;
    header.cmd_len = static_cast<unsigned char>(cdb.size());
    header.mx_sb_len = sense.size();
    header.dxfer_len = static_cast<unsigned>(dataIn.size());
    header.dxferp = dataIn.empty() ? nullptr : dataIn.data();
    header.cmdp = command.data();
    header.sbp = sense.data();
    // Zero or negative becomes one millisecond.
    header.timeout = timeoutMs > 0 ? static_cast<unsigned>(timeoutMs) : 1;

    if (::ioctl(fd_, SG_IO, &header) < 0)
        return result;

    result.status = statusOf(header);
    result.sense.assign(sense.begin(), sense.begin() + header.sb_len_wr);
    // The residue is the part not filled: 34 bytes asked for with 24 left over means 10
    // transferred. A residue as large as the buffer or larger gives 0 instead of wrapping around.
    const int resid = header.resid < 0 ? 0 : header.resid;
    result.transferred =
        static_cast<std::size_t>(resid) < dataIn.size() ? dataIn.size() - resid : 0;
    return result;
}

} // namespace quorlin
