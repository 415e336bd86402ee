#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace quorlin {

// Which drive (device node, or a folder standing in for a disc) each drive letter names.
// Shared by the drive component, which hands out the letters, and the disc player, which
// resolves them back.
class DriveLetters
{
  public:
    // Asks the drive for its disc's copyright protection system type (0 none, 1 CSS); nothing
    // when the drive gives no answer (no disc, a CD, no drive command possible).
    using ProtectionQuery = std::function<std::optional<std::uint8_t>()>;
    // The copyright protection system type of a CSS disc.
    static constexpr std::uint8_t CssProtection = 1;

    void assign(char letter, std::string target, ProtectionQuery protection = {})
    {
        targets_[letter] = {std::move(target), std::move(protection)};
    }
    void clear() { targets_.clear(); }
    // Empty when the letter is not in the table.
    std::string resolve(char letter) const;
    // The protection of the disc in that letter's drive, asked of the drive now; nothing for a
    // letter not in the table or a drive that cannot tell.
    std::optional<std::uint8_t> copyrightProtection(char letter) const;

  private:
    struct Entry
    {
        std::string target;
        ProtectionQuery protection;
    };
    std::map<char, Entry> targets_;
};

} // namespace quorlin
