#pragma once

#include "search/VideoEntry.h"

#include <string>
#include <vector>

namespace quorlin {

// A search result feed read as the player reads it: the player's XML document on libxml2 and its
// feed walk, so that an entry the player skips is not here and names match as the player
// matches them. Texts are in UTF-8.
struct PlayerFeed
{
    std::string rootName;   // the document element's name as written
    long totalResults = -1; // openSearch:totalResults, -1 without it
    std::vector<VideoEntry> entries;
};

// Throws XmlError when the body is not a feed the player can read (not well-formed, a title
// that is not a single text node, a missing url), and std::invalid_argument when
// openSearch:totalResults is not a number.
PlayerFeed readAsThePlayer(const std::string& body);

} // namespace quorlin
