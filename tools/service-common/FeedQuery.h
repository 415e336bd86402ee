#pragma once

#include <string>
#include <string_view>

// What a feed request asks for, read from the raw request target.
struct FeedQuery
{
    std::string keyword; // percent-decoded; '+' stays '+'
    int startIndex = 1;  // 1-based
    int maxResults = 20; // at most 50
};

// The query keys are "vq", "start-index" and "max-results". A client that leaves "&" unencoded
// in the keyword ("vq=rock%20&%20roll&start-index=1") is understood: a piece that does not start
// with a known key belongs to the value before it.
FeedQuery parseFeedQuery(std::string_view target);

std::string percentDecode(std::string_view text);
