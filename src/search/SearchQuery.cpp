/*
 * Builds the address of one page of search results: queryAddress appends the path, the encoded
 * keyword and the paging parameters to the endpoint as given.
 */
#include "search/SearchQuery.h"

#include "bytetext/ByteText.h"

namespace quorlin {

namespace {

bool passesUnencoded(unsigned char byte)
{
    constexpr std::string_view excluded = "*#%<>[]";
    return byte >= 33 && byte <= 128 && excluded.find(static_cast<char>(byte)) == excluded.npos;
}

} // namespace

std::string encodeQueryValue(std::string_view keyword)
{
    std::string encoded;
    // The worst case is three bytes out for one byte in, as when a space becomes %20.
    encoded.reserve(keyword.size() * 3);
    bytetext::appendPercentEscaped(encoded, keyword,
                                   [](unsigned char byte) { return !passesUnencoded(byte); });
    return encoded;
}

std::string queryAddress(std::string_view feedEndpoint, std::string_view searchText,
                         std::int32_t pageIndex)
{
    // Widened so that a page index near the 32-bit limit cannot overflow the start index.
    const std::int64_t startIndex = std::int64_t{pageIndex} * ResultsPerPage + 1;
    std::string address(feedEndpoint);
    address += "/feeds/api/videos?vq=";
    address += encodeQueryValue(searchText);
    // Start indexes count from 1: page 0 starts at 1, page 2 at 41.
    address += "&start-index=";
    address += std::to_string(startIndex);
    // The literal 20 has to equal ResultsPerPage, or pages would overlap or leave gaps.
    address += "&max-results=20";
    return address;
}

} // namespace quorlin
