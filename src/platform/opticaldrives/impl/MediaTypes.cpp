#include "MediaTypes.h"

#include <array>
#include <utility>

namespace quorlin {

namespace {

// Searched by profile number, so the order of rows does not matter: 0x13 gives 8, which
// MediaTypeNames shows as "DVD-RW".
constexpr std::array<std::pair<std::uint16_t, std::uint8_t>, 14> ProfileToMediaType{{
    {0x08, 1},  // CD-ROM
    {0x09, 2},  // CD-R
    {0x0A, 3},  // CD-RW
    {0x10, 4},  // DVD-ROM
    {0x11, 5},  // DVD-R sequential
    {0x12, 6},  // DVD-RAM
    {0x13, 8},  // DVD-RW restricted overwrite
    {0x14, 9},  // DVD-RW sequential
    {0x1A, 10}, // DVD+RW
    {0x1B, 11}, // DVD+R
    {0x2B, 12}, // DVD+R dual layer
    {0x20, 13}, // DDCD-ROM
    {0x21, 14}, // DDCD-R
    {0x22, 15}, // DDCD-RW
}};

// Indexed by media type value, so the position of each name matters; slot 7 keeps the later ones
// aligned.
constexpr std::array<const char*, 16> MediaTypeNames{
    "UNKNOWN", "CD-ROM", "CD-R",   "CD-RW", "DVD-ROM",  "DVD-R",    "DVD-RAM", "DVD-RW",
    "DVD-RW",  "DVD-RW", "DVD+RW", "DVD+R", "DVD+R DL", "DDCD-ROM", "DDCD-R",  "DDCD-RW",
};

} // namespace

std::optional<std::uint8_t> mediaTypeForProfile(std::uint16_t profile)
{
    for (const auto& [number, mediaType] : ProfileToMediaType) {
        if (number == profile)
            return mediaType;
    }
    return std::nullopt;
}

const char* mediaTypeName(std::uint8_t mediaType)
{
    // Values from 16 up give "UNKNOWN" instead of reading past the array.
    return mediaType < MediaTypeNames.size() ? MediaTypeNames[mediaType] : MediaTypeNames[0];
}

} // namespace quorlin
