/*
 * Writes a video's captions as JSON and picks single values out of a raw request target.
 */
#include "CaptionListing.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace quorlin {

std::string captionListing(const std::vector<CaptionEntry>& captions)
{
    // The ordered type keeps the keys as written; plain nlohmann json would sort them.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const CaptionEntry& caption : captions)
        list.push_back(
            {{"language", caption.language}, {"label", caption.label}, {"url", caption.url}});
    // A label that is not UTF-8 is the source's fault; it must not fail the whole listing.
    return nlohmann::ordered_json{{"captions", list}}.dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string queryValue(std::string_view target, std::string_view key)
{
    const std::size_t mark = target.find('?');
    std::string_view query = mark == std::string_view::npos ? "" : target.substr(mark + 1);
    while (!query.empty()) {
        const std::string_view piece = query.substr(0, query.find('&'));
        // "=" must follow the key directly: with key "v", "video=1" fails because its second
        // character is "i". The first match wins, its value still percent-encoded.
        if (piece.size() > key.size() && piece.starts_with(key) && piece[key.size()] == '=')
            return std::string(piece.substr(key.size() + 1));
        // The last piece has no "&" after it, hence the cap.
        query.remove_prefix(std::min(query.size(), piece.size() + 1));
    }
    return {};
}

} // namespace quorlin
