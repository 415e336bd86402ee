#pragma once

#include <string>
#include <vector>

namespace quorlin {

// One encoding of a video at one size: a web video file or an HLS variant.
struct Rendition
{
    int width = 0;  // 0 when the server does not say
    int height = 0; // the resolution's number when the server gives no height; 0: sound only
    std::string address;
};

// The player's video pane, in pixels.
constexpr int PaneWidth = 270;
constexpr int PaneHeight = 198;

// The area the player draws the picture in: the pane, or a screen in full screen.
struct DrawArea
{
    int width = PaneWidth;
    int height = PaneHeight;
};

// A picture fills the area when fitting it in is not enlarging it: it is at least as wide or at
// least as high as the area.
bool fills(const Rendition& rendition, DrawArea area);
inline bool fillsPane(const Rendition& rendition)
{
    return fills(rendition, {});
}

// The rendition with the fewest pixels among those that fill the area; when none does, the
// largest picture; sound only when there is nothing else. Null for an empty list.
const Rendition* smallestFilling(const std::vector<Rendition>& renditions, DrawArea area);
inline const Rendition* smallestFillingPane(const std::vector<Rendition>& renditions)
{
    return smallestFilling(renditions, {});
}

} // namespace quorlin
