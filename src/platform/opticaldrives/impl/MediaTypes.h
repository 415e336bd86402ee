#pragma once

#include <cstdint>
#include <optional>

namespace quorlin {

// The media type value for an MMC current profile; nothing for a profile outside the table
// (profile 0 "none", DVD-R DL 0x15/0x16, DVD+RW DL 0x2A, BD, HD DVD, ...). Value 7 is never given.
std::optional<std::uint8_t> mediaTypeForProfile(std::uint16_t profile);

// Name text of a media type value ("DVD-ROM", "UNKNOWN", ...).
const char* mediaTypeName(std::uint8_t mediaType);

} // namespace quorlin
