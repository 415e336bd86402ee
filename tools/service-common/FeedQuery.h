#pragma once

#include <string>
#include <string_view>

namespace quorlin {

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

// Every byte outside A-Z, a-z, 0-9 and "-_.~" as "%" and two upper-case hex digits: a value that
// may stand anywhere in an address, whatever its bytes.
std::string percentEncode(std::string_view text);
// The same for the bytes that `encode` picks; the others stay.
std::string percentEncodeIf(std::string_view text, bool (*encode)(unsigned char));

} // namespace quorlin
