#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorlin {

// A video's captions as both services list them to the player at "/captions?v=<id>", which the
// player asks for beside the movie address (that one it may not change):
//   {"captions":[{"language":"en","label":"English","url":"http://.../x.vtt"}, ...]}
// in the order the source gives them; an empty list when the video has none.
inline constexpr std::string_view CaptionsPath = "/captions";

struct CaptionEntry
{
    std::string language; // the source's code ("en")
    std::string label;    // its name as the source gives it ("English")
    std::string url;      // a WebVTT file
};

std::string captionListing(const std::vector<CaptionEntry>& captions);

// The value of `key` in a target's query ("/watch?v=<id>&..."), empty when there is none.
std::string queryValue(std::string_view target, std::string_view key);
inline std::string videoIdParameter(std::string_view target)
{
    return queryValue(target, "v");
}

} // namespace quorlin
