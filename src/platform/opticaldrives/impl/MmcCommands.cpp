/*
 * Builds the command blocks as zero-filled byte vectors, six, ten or twelve long, and picks single
 * fields out of the answers. Nothing here talks to a device: the caller sends a block and passes
 * back just the bytes that arrived, because the readers judge completeness by the span's size
 * alone.
 */
#include "MmcCommands.h"

namespace quorlin {

namespace mmc {
namespace {

// High byte first, as SCSI wants it: 34 (0x0022) is stored as 00 22.
void putBigEndian16(Cdb& cdb, std::size_t at, std::uint16_t value)
{
    cdb[at] = static_cast<std::uint8_t>(value >> 8);
    cdb[at + 1] = static_cast<std::uint8_t>(value & 0xFF);
}

// INQUIRY pads its identification fields with spaces.
std::string trimmedText(std::span<const std::uint8_t> field)
{
    std::string text(field.begin(), field.end());
    const auto last = text.find_last_not_of(" \0", std::string::npos, 2);
    // A field of nothing but spaces and NULs becomes empty.
    text.erase(last == std::string::npos ? 0 : last + 1);
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

} // namespace

Cdb testUnitReady()
{
    return Cdb(6, 0);
}

Cdb inquiry(std::uint8_t allocationLength)
{
    Cdb cdb(6, 0);
    cdb[0] = opcode::Inquiry;
    cdb[4] = allocationLength;
    return cdb;
}

Cdb getConfiguration(std::uint16_t allocationLength)
{
    Cdb cdb(10, 0);
    cdb[0] = opcode::GetConfiguration;
    cdb[1] = 0x01;
    putBigEndian16(cdb, 7, allocationLength);
    return cdb;
}

Cdb readDiscInformation(std::uint16_t allocationLength)
{
    Cdb cdb(10, 0);
    cdb[0] = opcode::ReadDiscInformation;
    putBigEndian16(cdb, 7, allocationLength);
    return cdb;
}

Cdb readToc(std::uint16_t allocationLength)
{
    Cdb cdb(10, 0);
    cdb[0] = opcode::ReadToc;
    cdb[6] = 1;
    putBigEndian16(cdb, 7, allocationLength);
    return cdb;
}

Cdb readCopyrightInformation(std::uint16_t allocationLength)
{
    Cdb cdb(12, 0);
    cdb[0] = opcode::ReadDvdStructure;
    cdb[7] = 0x01;
    // In this twelve-byte block the length sits in bytes 8 and 9, one further on than in the
    // ten-byte ones.
    putBigEndian16(cdb, 8, allocationLength);
    return cdb;
}

std::optional<InquiryData> parseInquiry(std::span<const std::uint8_t> data)
{
    // The product field ends at byte 32; the revision behind it is not needed.
    if (data.size() < 32)
        return std::nullopt;
    return InquiryData{static_cast<std::uint8_t>(data[0] & 0x1F), trimmedText(data.subspan(8, 8)),
                       trimmedText(data.subspan(16, 16))};
}

std::optional<std::uint16_t> currentProfile(std::span<const std::uint8_t> data)
{
    if (data.size() < 8)
        return std::nullopt;
    return static_cast<std::uint16_t>(data[6] << 8 | data[7]);
}

std::optional<DiscInformation> parseDiscInformation(std::span<const std::uint8_t> data)
{
    if (data.size() < 3)
        return std::nullopt;
    // 0x0E, for example, gives status 2 and not erasable; 0x10 gives status 0 and erasable.
    return DiscInformation{data[2] & 0x03, (data[2] & 0x10) != 0};
}

std::optional<std::uint8_t> copyrightProtection(std::span<const std::uint8_t> data)
{
    if (data.size() < 5)
        return std::nullopt;
    // The first byte after the four-byte header.
    return data[4];
}

} // namespace mmc

} // namespace quorlin
