#pragma once

#include "FeedQuery.h"
#include "PeerTube.h"

#include <string>

namespace quorlin {

// The Atom + Media RSS feed of one result page in the shape the player reads: per video an
// entry whose media:group holds media:title, media:player (the bridge's watch address, ending
// in "v=<id>") and media:thumbnail (the instance's picture). Every text from the instance is
// escaped, and characters XML cannot carry are dropped.
std::string bridgeFeed(const SearchPage& page, const FeedQuery& query,
                       const std::string& keywordUtf8, const std::string& bridgeEndpoint,
                       const std::string& instanceBase);

} // namespace quorlin
