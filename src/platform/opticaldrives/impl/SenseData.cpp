/*
 * Reduces raw sense bytes to key, code and qualifier, whichever of the two layouts they use.
 */
#include "SenseData.h"

namespace quorlin {

SenseData parseSense(std::span<const std::uint8_t> sense)
{
    if (sense.empty())
        return {};
    // The top bit is not part of the code: 0xF0 counts as 0x70.
    const std::uint8_t responseCode = sense[0] & 0x7F;
    if ((responseCode == 0x70 || responseCode == 0x71) && sense.size() >= 3) {
        SenseData data{static_cast<std::uint8_t>(sense[2] & 0x0F), 0, 0};
        // Shorter fixed sense still yields its key.
        if (sense.size() >= 14) {
            data.asc = sense[12];
            data.ascq = sense[13];
        }
        return data;
    }
    if ((responseCode == 0x72 || responseCode == 0x73) && sense.size() >= 4)
        return {static_cast<std::uint8_t>(sense[1] & 0x0F), sense[2], sense[3]};
    return {};
}

} // namespace quorlin
