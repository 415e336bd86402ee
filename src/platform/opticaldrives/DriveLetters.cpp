#include "opticaldrives/DriveLetters.h"

namespace quorlin {

std::string DriveLetters::resolve(char letter) const
{
    const auto found = targets_.find(letter);
    return found == targets_.end() ? std::string() : found->second.target;
}

std::optional<std::uint8_t> DriveLetters::copyrightProtection(char letter) const
{
    const auto found = targets_.find(letter);
    // A letter assigned without a query holds an empty function, which would throw if called.
    if (found == targets_.end() || !found->second.protection)
        return std::nullopt;
    return found->second.protection();
}

} // namespace quorlin
