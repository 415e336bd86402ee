#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quorlin {

// Command blocks of the few SPC/MMC commands the drive component sends, and readers for their
// answers. Kept apart from the transport so tests can check the exact bytes.
namespace mmc {

using Cdb = std::vector<std::uint8_t>;

namespace opcode {
constexpr std::uint8_t TestUnitReady = 0x00;
constexpr std::uint8_t Inquiry = 0x12;
constexpr std::uint8_t ReadToc = 0x43;
constexpr std::uint8_t GetConfiguration = 0x46;
constexpr std::uint8_t ReadDiscInformation = 0x51;
constexpr std::uint8_t ReadDvdStructure = 0xAD;
} // namespace opcode

// Answer sizes we ask for: standard INQUIRY data, the GET CONFIGURATION feature header (which
// carries the current profile), standard disc information, and the TOC header plus one track.
constexpr std::uint16_t InquiryLength = 36;
constexpr std::uint16_t ConfigurationHeaderLength = 8;
constexpr std::uint16_t DiscInformationLength = 34;
constexpr std::uint16_t TocLength = 12;
// The structure header and the copyright descriptor.
constexpr std::uint16_t CopyrightInformationLength = 8;

Cdb testUnitReady();
Cdb inquiry(std::uint8_t allocationLength = InquiryLength);
// RT 1: the header and the features the drive marks current, from feature 0 on.
Cdb getConfiguration(std::uint16_t allocationLength = ConfigurationHeaderLength);
// Data type 0: standard disc information.
Cdb readDiscInformation(std::uint16_t allocationLength = DiscInformationLength);
// Format 0 (TOC), addresses as LBA, from track 1.
Cdb readToc(std::uint16_t allocationLength = TocLength);
// Format 01h of layer 0: the disc's copyright information.
Cdb readCopyrightInformation(std::uint16_t allocationLength = CopyrightInformationLength);

struct InquiryData
{
    std::uint8_t peripheralType = 0x1F;
    std::string vendor;
    std::string product;
};

namespace device_type {
constexpr std::uint8_t WriteOnce = 0x04;
constexpr std::uint8_t CdDvd = 0x05;
} // namespace device_type

// Nothing when the answer is too short to hold the identification.
std::optional<InquiryData> parseInquiry(std::span<const std::uint8_t> data);

// Current profile from the feature header; nothing when the header is incomplete.
std::optional<std::uint16_t> currentProfile(std::span<const std::uint8_t> data);

struct DiscInformation
{
    int discStatus = 0; // 0 empty, 1 incomplete, 2 complete, 3 other
    bool erasable = false;
};

std::optional<DiscInformation> parseDiscInformation(std::span<const std::uint8_t> data);

// The copyright protection system type of the disc (DriveLetters::CssProtection, 0 for none,
// other values other systems); nothing when the answer is too short to hold it.
std::optional<std::uint8_t> copyrightProtection(std::span<const std::uint8_t> data);

} // namespace mmc

} // namespace quorlin
