#pragma once

#include <string>
#include <vector>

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

// A picture fills the pane when fitting it in is not enlarging it: it is at least as wide or at
// least as high as the pane.
bool fillsPane(const Rendition& rendition);

// The rendition with the fewest pixels among those that fill the pane; when none does, the
// largest picture; sound only when there is nothing else. Null for an empty list.
const Rendition* smallestFillingPane(const std::vector<Rendition>& renditions);
