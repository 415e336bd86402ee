#pragma once

#include <string>

namespace quorlin {

// One search result, in the system's 8-bit code page.
struct VideoEntry
{
    std::string Title;
    std::string PlayerUrl;
    std::string ThumbnailUrl;
};

} // namespace quorlin
