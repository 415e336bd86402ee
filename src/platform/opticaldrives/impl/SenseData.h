#pragma once

#include <cstdint>
#include <span>

namespace quorlin {

// The three fields of sense data that tell why a command failed.
struct SenseData
{
    std::uint8_t key = 0;
    std::uint8_t asc = 0;
    std::uint8_t ascq = 0;
};

// Reads fixed (0x70/0x71) and descriptor (0x72/0x73) format sense; all zero for anything else.
SenseData parseSense(std::span<const std::uint8_t> sense);

namespace sense_key {
constexpr std::uint8_t NotReady = 0x02;
constexpr std::uint8_t IllegalRequest = 0x05;
} // namespace sense_key

} // namespace quorlin
