#pragma once

#include "FeedQuery.h"

#include <string>

namespace quorlin {

// The Atom + Media RSS feed of one result page, with the noise a real video feed carries
// around the elements a player reads. Addresses start with webEndpoint.
std::string atomFeed(const FeedQuery& query, const std::string& webEndpoint);

} // namespace quorlin
