#pragma once

#include "CaptionListing.h"
#include "Rendition.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorlin {

// What the bridge reads from a PeerTube instance's REST API, as the instance answers a caller
// without a token. Addresses are absolute.
struct FoundVideo
{
    std::string id; // the video's uuid, as the player's addresses carry it
    std::string title;
    std::string thumbnailUrl;
    // "http(s)://host[:port]" of the instance that holds the video when the answer came from a
    // search index (items from many hosts); empty when the instance asked holds it.
    std::string origin;
};

struct SearchPage
{
    long long total = 0;            // every video the search found, on every page
    std::vector<FoundVideo> videos; // this page's, without those that cannot be shown or played
};

// The target of one video search: keyword in UTF-8, zero-based start, page size. Lives are left
// out by the instance (so that its total counts only what can be listed), and sensitive videos
// unless `withSensitive`.
std::string searchTarget(std::string_view keywordUtf8, int start, int count, bool withSensitive);
std::string videoTarget(std::string_view id);

// Read an answer of /api/v1/search/videos, at most `count` of its videos. A search item carries
// no state, files or streaming playlists. A video is left out when it has no thumbnail, is a
// live or is not public or unlisted. An item of a search index (one with an absolute
// thumbnailUrl, previewUrl or embedUrl) names its origin by its url. An answer that is not JSON,
// or lacks a field or holds one of another type, throws BridgeError (502, "<host> does not
// answer as PeerTube does: ..."): the page is never given in part.
SearchPage readSearchPage(std::string_view json, const std::string& instanceBase, int count);

// Read an answer of /api/v1/videos/{id} for an address the player plays in its 270 x 198 pane:
// the smallest web video file that fills the pane, else the variant playlist of the smallest HLS
// rendition that fills it (when the server names it and the variant carries the sound), else the
// HLS master playlist. A live, or a video with nothing to play yet, throws BridgeError (404); an
// answer not as PeerTube gives it, BridgeError (502) naming `host`, which answered.
// In full screen the player draws at the screen's size: `area` is then that size.
std::string readPlayableAddress(std::string_view json, const std::string& host, DrawArea area = {});

std::string captionsTarget(std::string_view id);
// Read an answer of /api/v1/videos/{id}/captions ({total, data: [{language: {id, label},
// fileUrl, captionPath, ...}]}): each caption's file at its fileUrl (absolute, newer servers),
// else at its captionPath on `videoHost` (older ones). At most MaxCaptions of them; an answer
// not as PeerTube gives it throws BridgeError (502) naming `host`.
inline constexpr std::size_t MaxCaptions = 100;
std::vector<CaptionEntry> readCaptions(std::string_view json, const std::string& videoHost,
                                       const std::string& host);

// Ids as the bridge passes them on: letters, digits, "-" and "_", 1 to 64 of them (uuids and
// short uuids are such).
bool isVideoId(std::string_view id);

// An http or https address without blanks or control characters.
bool isHttpAddress(std::string_view address);

// The page of a video on the instance that holds it.
std::string watchPageAddress(const std::string& instanceBase, std::string_view id);

} // namespace quorlin
