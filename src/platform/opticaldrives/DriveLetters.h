#pragma once

#include <map>
#include <string>
#include <utility>

// Which drive (device node, or a folder standing in for a disc) each drive letter names.
// Shared by the drive component, which hands out the letters, and the disc player, which
// resolves them back.
class DriveLetters
{
  public:
    void assign(char letter, std::string target) { targets_[letter] = std::move(target); }
    void clear() { targets_.clear(); }
    // Empty when the letter is not in the table.
    std::string resolve(char letter) const;

  private:
    std::map<char, std::string> targets_;
};
