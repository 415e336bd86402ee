#pragma once

#include <string>
#include <string_view>
#include <vector>

// What the bridge reads from a PeerTube instance's REST API. Addresses are absolute.
struct FoundVideo
{
    std::string id; // the video's uuid, as the player's addresses carry it
    std::string title;
    std::string thumbnailUrl;
};

struct SearchPage
{
    long long total = 0;            // every video the search found, on every page
    std::vector<FoundVideo> videos; // this page's, without those that cannot be shown or played
};

// The target of one video search: keyword in UTF-8, zero-based start, page size.
std::string searchTarget(std::string_view keywordUtf8, int start, int count);
std::string videoTarget(std::string_view id);

// Read an answer of /api/v1/search/videos. A video is left out when it has no thumbnail, is a
// live, is not public or unlisted, or is not published yet (waiting for transcoding or import).
// An answer that is not JSON, or lacks a field or holds one of another type, throws BridgeError
// (502): the page is never given in part.
SearchPage readSearchPage(std::string_view json, const std::string& instanceBase);

// Read an answer of /api/v1/videos/{id}: the web video file of the lowest resolution that has a
// picture, else the first HLS master playlist. A video with neither throws BridgeError (404).
std::string readPlayableAddress(std::string_view json);

// Ids as the bridge passes them on: letters, digits, "-" and "_", 1 to 64 of them (uuids and
// short uuids are such).
bool isVideoId(std::string_view id);

// The instance's own page of a video.
std::string watchPageAddress(const std::string& instanceBase, std::string_view id);
