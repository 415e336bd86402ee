#pragma once

#include "search/VideoEntry.h"

#include <string>
#include <unordered_map>

namespace quorlin {

// The videos of the result list on view, found by the address their links carry, so that a
// video started from the list can be shown to the desktop by its title and picture. The first
// entry wins when two carry the same address.
class ShownVideos
{
  public:
    void add(const VideoEntry& entry) { byAddress_.try_emplace(entry.PlayerUrl, entry); }
    // Null when no entry of the list carries the address.
    const VideoEntry* find(const std::string& playerUrl) const
    {
        const auto found = byAddress_.find(playerUrl);
        return found == byAddress_.end() ? nullptr : &found->second;
    }

  private:
    std::unordered_map<std::string, VideoEntry> byAddress_;
};

} // namespace quorlin
