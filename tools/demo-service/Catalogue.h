#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorlin {

// One video of the demo library: an id as the service hands it out and the clip it plays.
struct Video
{
    std::string_view id;
    std::string_view clip; // file name stem under clips/ and thumbs/ of the library
    std::string_view title;
    std::string_view keywords; // blank-separated
    int seconds;
    std::string_view published;
};

const std::vector<Video>& catalogue();
const Video* findVideo(std::string_view id);

// Every blank-separated word of the keyword must occur, without regard to ASCII case, in the
// video's title or keywords; a keyword without words matches everything.
std::vector<const Video*> matchingVideos(std::string_view keyword);

} // namespace quorlin
