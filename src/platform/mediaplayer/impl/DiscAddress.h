#pragma once

#include <QString>
#include <optional>

namespace quorlin {

// The drive letter of a DVD-Video start address "X:\VIDEO_TS\VIDEO_TS.IFO" (letter, colon,
// backslash path, without regard to case), upper-cased; nothing for any other text.
std::optional<char> discAddressLetter(const QString& url);

} // namespace quorlin
