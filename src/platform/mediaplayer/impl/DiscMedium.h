#pragma once

#include <optional>
#include <string>
#include <sys/stat.h>

namespace quorlin {

// The disc a player opened from a folder (a mounted disc, or the folder a drive letter is
// mapped to), known by the DVD-Video volume's video manager file in it. Taking the disc out
// removes that file; another disc brings another file. A device node gives no DiscMedium: a
// player learns of a disc taken out of a real drive from its read errors.
class DiscMedium
{
  public:
    static std::optional<DiscMedium> of(const std::string& folder);

    // True while the same file is still there.
    bool stillInPlace() const;

  private:
    DiscMedium(std::string file, const struct stat& status);

    std::string file_;
    struct stat status_;
};

} // namespace quorlin
