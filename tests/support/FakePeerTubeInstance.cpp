// fake-peertube-instance: a stand-in PeerTube instance, or search index, on loopback for the
// feed bridge's tests. It answers as PeerTube's server code answers an anonymous caller (no
// token), from the demo library's clips; beside each answer stands the server file its shape and
// rules come from (paths in the Chocobozzz/PeerTube repository).
//   fake-peertube-instance --library DIR [--hls DIR] [--origin URL] [--port N] [--log FILE]
// --hls: the renditions of make-hls-renditions.sh, served for the HLS-only video.
// --origin: answer as a search index over the instance at URL: only the video search, with
// items whose url, thumbnailUrl, previewUrl and embedUrl are on that origin.
// Some keywords answer as a troubled instance would: "ratelimit" (429 with Retry-After: 7),
// "servererror" (500), "missingfield" (a video without its name), "wrongtype" (total as text),
// "notjson" (an HTML page), "overfull" (the sample clips, five more than the count asked for),
// "redirecttofile" (a redirect to a file: address), "redirecttoftp" (to an ftp: address, which
// libcurl would follow unless told otherwise), "oversized" (an answer of 9 MiB). The video
// 00000000-0000-4000-8000-00000000dead has details without "files". The first video has
// captions.
#include "LoopbackService.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using namespace quorlin;

using nlohmann::ordered_json;

namespace {

// WebVideo: web video files. HlsOnly: one HLS playlist, no web video file (most instances
// today). TranscodingListed: still transcoding, its owner let it be published at once.
// TranscodingHidden: still transcoding, its owner asked to wait (never listed).
enum class Kind {
    WebVideo,
    HlsOnly,
    Live,
    Private,
    TranscodingListed,
    TranscodingHidden,
    NoThumbnail,
    Nsfw
};

struct FakeVideo
{
    std::string title;
    std::string tags; // blank-separated
    Kind kind;
    std::string clip; // under clips/ and thumbs/ of the demo library
};

const std::string BrokenDetailsId = "00000000-0000-4000-8000-00000000dead";
// The stem of the HLS rendition files (make-hls-renditions.sh).
const std::string HlsStem = "3f1c2b9e-7d4a-4c55-9e61-0a2b3c4d5e6f";

// From server/core/initializers/constants.ts: VIDEO_STATES, VIDEO_PRIVACIES.
constexpr int StatePublished = 1;
constexpr int StateToTranscode = 2;
constexpr int PrivacyPublic = 1;
constexpr int PrivacyPrivate = 3;
// server/core/middlewares/validators/pagination.ts: count at most PAGINATION.GLOBAL.COUNT.MAX.
constexpr int LargestCount = 100;

std::vector<FakeVideo> makeCatalogue()
{
    std::vector<FakeVideo> videos = {
        {"For\u00eat d'automne", "autumn forest", Kind::WebVideo, "mandelbrot"},
        {"Herbstwald im Nebel", "autumn forest hls", Kind::HlsOnly, "testsrc2"},
        {"Autumn live: leaves falling", "autumn live", Kind::Live, "testsrc"},
        {"\u041d\u043e\u0447\u043d\u043e\u0439 \u043f\u043e\u0435\u0437\u0434", "train night",
         Kind::WebVideo, "smptebars"},
        {"\u6771\u4eac\u306e\u591c\u666f", "city night", Kind::WebVideo, "life"},
        {"Rock & Roll <Live> \"quoted\" 'single' ]]>", "music", Kind::WebVideo, "cellauto"},
        {"Bell\u0007 rings\uffff twice ]]>", "bell", Kind::WebVideo, "rgbtest"},
        {"Private rehearsal", "music", Kind::Private, "yuvtest"},
        {"Still transcoding", "music", Kind::TranscodingListed, "gradients"},
        {"No picture yet", "music", Kind::NoThumbnail, "mptest"},
    };
    const char* clips[] = {"testsrc", "testsrc2", "smptebars", "mandelbrot", "gradients"};
    for (int n = 11; n <= 25; ++n)
        videos.push_back({"Sample clip " + std::to_string(n) + " \u00fcber alles", "sample",
                          Kind::WebVideo, clips[n % 5]});
    videos.push_back({"Autumn after dark", "autumn", Kind::Nsfw, "smptehdbars"});
    videos.push_back({"Waiting for its files", "music", Kind::TranscodingHidden, "pal75bars"});
    return videos;
}

const std::vector<FakeVideo>& catalogue()
{
    static const std::vector<FakeVideo> videos = makeCatalogue();
    return videos;
}

std::string uuidOf(std::size_t index)
{
    char text[48]; // room for any size_t, which the optimiser's truncation warning counts
    std::snprintf(text, sizeof text, "9c9de5e8-0a1e-484a-b099-%012zx", index + 1);
    return text;
}

std::string shortUuidOf(std::size_t index)
{
    return "fakeShort" + std::to_string(index + 1);
}

std::string hostOf(const std::string& base)
{
    return base.substr(base.find("//") + 2);
}

ordered_json constant(int id, const std::string& label)
{
    return {{"id", id}, {"label", label}};
}

// server/core/models/account/account.ts and video-channel.ts: toFormattedSummaryJSON.
ordered_json actorSummary(const std::string& base, const std::string& name, int id)
{
    return {{"id", id},
            {"name", name},
            {"displayName", "Quorlin " + name},
            {"url", base + "/a/" + name},
            {"host", hostOf(base)},
            {"avatars", ordered_json::array()}};
}

// A search result as server/core/models/video/formatter/video-api-format.ts gives it
// (videoModelToFormattedJSON) when the query has no `include`, which an anonymous caller may not
// give: no state, waitTranscoding, files or streamingPlaylists.
ordered_json videoJson(std::size_t index, const std::string& base)
{
    const FakeVideo& video = catalogue()[index];
    const std::string uuid = uuidOf(index);
    ordered_json json;
    json["id"] = index + 1;
    json["uuid"] = uuid;
    json["shortUUID"] = shortUuidOf(index);
    json["url"] = base + "/videos/watch/" + uuid;
    json["name"] = video.title;
    json["category"] = constant(15, "Science & Technology");
    json["licence"] = constant(2, "Attribution - Share Alike");
    json["language"] = {{"id", "en"}, {"label", "English"}};
    json["privacy"] = video.kind == Kind::Private ? constant(PrivacyPrivate, "Private")
                                                  : constant(PrivacyPublic, "Public");
    json["nsfw"] = video.kind == Kind::Nsfw;
    json["truncatedDescription"] = "A clip of the fake instance.";
    json["description"] = "A clip of the fake instance.";
    json["isLocal"] = true;
    json["duration"] = 4;
    json["aspectRatio"] = 1.7778;
    json["views"] = 1337;
    json["viewers"] = 0;
    json["likes"] = 42;
    json["dislikes"] = 7;
    json["thumbnailPath"] = video.kind == Kind::NoThumbnail
                                ? ordered_json(nullptr)
                                : ordered_json("/lazy-static/thumbnails/" + uuid + ".jpg");
    json["previewPath"] = "/lazy-static/previews/" + uuid + ".jpg";
    json["embedPath"] = "/videos/embed/" + uuid;
    json["createdAt"] = "2024-10-01T10:52:46.396Z";
    json["updatedAt"] = "2024-10-02T08:01:01.502Z";
    json["publishedAt"] = "2024-10-01T10:52:46.396Z";
    json["originallyPublishedAt"] = nullptr;
    json["isLive"] = video.kind == Kind::Live;
    json["account"] = actorSummary(base, "quorlin", 1);
    json["channel"] = actorSummary(base, "quorlin_channel", 2);
    json["comments"] = 0;
    return json;
}

// An item of a PeerTube search index: the video as its origin gave it, plus absolute addresses
// on the origin (thumbnailUrl, previewUrl, embedUrl), which PeerTube's web client reads from
// search index results (client/src/app/shared/shared-main/video/video.model.ts: thumbnailUrl
// || absoluteAPIUrl + thumbnailPath). thumbnailPath stays relative to the origin.
ordered_json indexedVideoJson(std::size_t index, const std::string& origin)
{
    ordered_json json = videoJson(index, origin);
    json["isLocal"] = false;
    if (json["thumbnailPath"].is_string())
        json["thumbnailUrl"] = origin + json["thumbnailPath"].get<std::string>();
    json["previewUrl"] = origin + json["previewPath"].get<std::string>();
    json["embedUrl"] = origin + json["embedPath"].get<std::string>();
    return json;
}

// videoFilesModelToFormattedJSON (video-api-format.ts); playlistUrl only for HLS files.
ordered_json fileJson(const std::string& fileUrl, const std::string& playlistUrl, int height)
{
    const int width = height == 144 ? 256 : height == 240 ? 426 : height == 480 ? 854 : 1280;
    ordered_json json = {
        {"id", height + 1},
        {"resolution", constant(height, height ? std::to_string(height) + "p" : "Audio")},
        {"width", height ? width : 0},
        {"height", height},
        {"size", 120000},
        {"fps", height ? 25 : 0},
        {"torrentUrl", nullptr},
        {"torrentDownloadUrl", nullptr},
        {"fileUrl", fileUrl},
        {"fileDownloadUrl", fileUrl + "?download=1"},
        {"metadataUrl", fileUrl + ".json"},
        {"hasAudio", true},
        {"hasVideo", height > 0}};
    if (!playlistUrl.empty())
        json["playlistUrl"] = playlistUrl;
    json["storage"] = 0;
    return json;
}

std::string hlsFolder(const std::string& base, const std::string& uuid)
{
    return base + "/static/streaming-playlists/hls/" + uuid + "/";
}

// streamingPlaylistsModelToFormattedJSON (video-api-format.ts): type 1 is HLS. A live's
// playlist has no files (videoFilesModelToFormattedJSON leaves live files out).
ordered_json hlsPlaylistJson(const std::string& base, const std::string& uuid, bool live)
{
    const std::string folder = hlsFolder(base, uuid);
    ordered_json playlist;
    playlist["id"] = 1;
    playlist["type"] = 1;
    playlist["playlistUrl"] = folder + (live ? "live-master.m3u8" : "master.m3u8");
    playlist["segmentsSha256Url"] = folder + "segments-sha256.json";
    playlist["redundancies"] = ordered_json::array();
    playlist["files"] = ordered_json::array();
    if (!live) {
        for (int height : {480, 240, 144}) { // sorted by resolution, largest first
            const std::string name = HlsStem + "-" + std::to_string(height);
            playlist["files"].push_back(
                fileJson(folder + name + "-fragmented.mp4", folder + name + ".m3u8", height));
        }
    }
    return playlist;
}

// /api/v1/videos/{id}: videoModelToFormattedDetailsJSON (video-api-format.ts). Web video files
// in 720p, 240p, 144p and audio only, sorted as the server sorts them; or only HLS.
ordered_json detailsJson(std::size_t index, const std::string& base)
{
    const FakeVideo& video = catalogue()[index];
    const std::string uuid = uuidOf(index);
    ordered_json json = videoJson(index, base);
    json["description"] = "A clip of the fake instance, made by make-library.sh.";
    json["blacklisted"] = false;
    json["blacklistedReason"] = nullptr;
    json["streamingPlaylists"] = ordered_json::array();
    json["files"] = ordered_json::array();
    json["support"] = nullptr;
    json["tags"] = ordered_json::array({"quorlin"});
    json["commentsEnabled"] = true;
    json["commentsPolicy"] = constant(1, "Enabled");
    json["downloadEnabled"] = true;
    const bool transcoding =
        video.kind == Kind::TranscodingListed || video.kind == Kind::TranscodingHidden;
    json["waitTranscoding"] = video.kind == Kind::TranscodingHidden;
    json["inputFileUpdatedAt"] = nullptr;
    json["state"] = transcoding ? constant(StateToTranscode, "To transcode")
                                : constant(StatePublished, "Published");
    json["trackerUrls"] = ordered_json::array();
    if (video.kind == Kind::HlsOnly || video.kind == Kind::Live) {
        json["streamingPlaylists"].push_back(hlsPlaylistJson(base, uuid, video.kind == Kind::Live));
    } else if (!transcoding) {
        for (int height : {720, 240, 144, 0}) {
            const std::string url =
                base + "/static/web-videos/" + uuid + "-" + std::to_string(height) + ".webm";
            json["files"].push_back(fileJson(url, "", height));
        }
    }
    return json;
}

// server/core/middlewares/error.ts (apiFailMiddleware): an RFC 7807 problem document, with the
// message again as "error" for old clients.
void fail(httplib::Response& response, int status, const std::string& title,
          const std::string& detail, const ordered_json& extra = ordered_json::object())
{
    ordered_json json = {{"type", "about:blank"},
                         {"title", title},
                         {"status", status},
                         {"detail", detail},
                         {"error", detail}};
    json.update(extra);
    response.status = status;
    response.set_content(json.dump(), "application/problem+json; charset=utf-8");
}

void sendJson(httplib::Response& response, const ordered_json& json)
{
    response.status = 200;
    response.set_content(json.dump(), "application/json; charset=utf-8");
}

std::string lowerAscii(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; });
    return text;
}

// What an anonymous search may list (server/core/models/video/sql/video/videos-id-list-query-
// builder.ts): public videos that are published, or still transcoding when their owner did not
// ask to wait; lives and sensitive videos only when the query lets them in.
bool listable(const FakeVideo& video, const std::string& isLive, const std::string& nsfw)
{
    if (video.kind == Kind::Private || video.kind == Kind::TranscodingHidden)
        return false;
    if (isLive == "false" && video.kind == Kind::Live)
        return false;
    if (isLive == "true" && video.kind != Kind::Live)
        return false;
    if (nsfw == "false" && video.kind == Kind::Nsfw)
        return false;
    if (nsfw == "true" && video.kind != Kind::Nsfw)
        return false;
    return true;
}

// Every blank-separated word of the search must occur in the title or the tags.
std::vector<std::size_t> matching(const std::string& search, const std::string& isLive,
                                  const std::string& nsfw)
{
    std::vector<std::string> words;
    std::size_t at = 0;
    const std::string text = lowerAscii(search);
    while (at < text.size()) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        if (end > at)
            words.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < catalogue().size(); ++i) {
        const std::string haystack =
            lowerAscii(catalogue()[i].title + " " + catalogue()[i].tags + " quorlin");
        const bool matches = std::all_of(words.begin(), words.end(), [&](const auto& word) {
            return haystack.find(word) != std::string::npos;
        });
        if (matches && listable(catalogue()[i], isLive, nsfw))
            found.push_back(i);
    }
    return found;
}

bool isNonNegativeInt(const std::string& text)
{
    return !text.empty() && text.size() < 10 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// validators/shared/utils.ts (areValidationErrors): 400 naming every invalid parameter of one
// validator; false when there was one.
bool parametersValid(const httplib::Request& request, httplib::Response& response,
                     const std::vector<std::string>& invalid)
{
    if (invalid.empty())
        return true;
    std::string names;
    ordered_json params = ordered_json::object();
    for (const std::string& name : invalid) {
        names += (names.empty() ? "" : ", ") + name;
        params[name] = {{"type", "field"},
                        {"value", request.get_param_value(name.c_str())},
                        {"msg", "Invalid value"},
                        {"path", name},
                        {"location", "query"}};
    }
    fail(response, 400, "Bad Request", "Incorrect request parameters: " + names,
         {{"instance", request.target}, {"invalid-params", params}});
    return false;
}

// The checks search-videos.ts runs before searching, in their order: validators/pagination.ts,
// validators/videos/videos.ts (commonVideosFiltersValidatorFactory, which refuses `include` to
// a caller without the right to see every video), validators/search.ts (videosSearchValidator).
// False when the request was answered with an error.
bool parametersAccepted(const httplib::Request& request, httplib::Response& response)
{
    const auto has = [&](const char* name) { return request.has_param(name); };
    const auto value = [&](const char* name) { return request.get_param_value(name); };
    std::vector<std::string> invalid;
    if (has("start") && !isNonNegativeInt(value("start")))
        invalid.push_back("start");
    if (has("count") &&
        (!isNonNegativeInt(value("count")) || std::atoi(value("count").c_str()) > LargestCount))
        invalid.push_back("count");
    if (!parametersValid(request, response, invalid))
        return false;

    if (has("nsfw") && value("nsfw") != "true" && value("nsfw") != "false" &&
        value("nsfw") != "both")
        invalid.push_back("nsfw");
    if (has("isLive") && value("isLive") != "true" && value("isLive") != "false")
        invalid.push_back("isLive");
    if (!parametersValid(request, response, invalid))
        return false;
    if (has("include") || has("privacyOneOf")) {
        fail(response, 401, "Unauthorized",
             "You are not allowed to see all videos, specify a custom include or auto tags "
             "filter");
        return false;
    }

    if (has("search") && value("search").empty())
        invalid.push_back("search");
    return parametersValid(request, response, invalid);
}

// server/core/middlewares/rate-limiter.ts: express-rate-limit's handler sends its default
// message with res.send(), which Express marks as HTML; the limiter sets Retry-After.
void rateLimited(httplib::Response& response)
{
    response.status = 429;
    response.set_header("Retry-After", "7");
    response.set_content("Too many requests, please try again later.", "text/html; charset=utf-8");
}

// A troubled answer for the keywords named at the top; false when the keyword is not one.
bool troubled(const std::string& text, httplib::Response& response)
{
    if (text == "ratelimit") {
        rateLimited(response);
    } else if (text == "servererror") {
        fail(response, 500, "Internal Server Error", "Database gone");
    } else if (text == "notjson") {
        response.set_content("<html><body>Maintenance</body></html>", "text/html");
    } else if (text == "redirecttofile") {
        response.set_redirect("file:///etc/passwd", 302);
    } else if (text == "redirecttoftp") {
        response.set_redirect("ftp://127.0.0.1:1/videos.json", 302);
    } else if (text == "oversized") {
        response.set_content(R"({"total":0,"data":[],"padding":")" +
                                 std::string(9 * 1024 * 1024, 'x') + "\"}",
                             "application/json; charset=utf-8");
    } else {
        return false;
    }
    return true;
}

// server/core/controllers/api/search/search-videos.ts: { total, data } of formatted videos.
void search(const httplib::Request& request, httplib::Response& response, const std::string& base,
            const std::string& origin)
{
    if (!parametersAccepted(request, response))
        return;
    const std::string text = request.get_param_value("search");
    if (troubled(text, response))
        return;
    const bool damaged = text == "missingfield" || text == "wrongtype";
    const std::string words = damaged ? "autumn" : text == "overfull" ? "sample" : text;
    const std::vector<std::size_t> found =
        matching(words, request.get_param_value("isLive"), request.get_param_value("nsfw"));
    const int start =
        request.has_param("start") ? std::atoi(request.get_param_value("start").c_str()) : 0;
    int count =
        request.has_param("count") ? std::atoi(request.get_param_value("count").c_str()) : 15;
    if (text == "overfull")
        count += 5;
    ordered_json answer;
    answer["total"] = found.size();
    answer["data"] = ordered_json::array();
    for (int i = start; i < start + count && i < static_cast<int>(found.size()); ++i) {
        const std::size_t index = found[static_cast<std::size_t>(i)];
        answer["data"].push_back(origin.empty() ? videoJson(index, base)
                                                : indexedVideoJson(index, origin));
    }
    if (text == "missingfield" && !answer["data"].empty())
        answer["data"].back().erase("name");
    if (text == "wrongtype")
        answer["total"] = std::to_string(found.size());
    sendJson(response, answer);
}

// The catalogue index of a uuid or short uuid; -1 when unknown.
int indexOf(const std::string& id)
{
    for (std::size_t i = 0; i < catalogue().size(); ++i) {
        if (id == uuidOf(i) || id == shortUuidOf(i))
            return static_cast<int>(i);
    }
    return -1;
}

// server/core/controllers/api/videos/index.ts (getVideo) behind validators/shared/videos.ts
// (checkCanSeeUserAuthVideo): a private video is refused to an anonymous caller with 403.
void details(const std::string& id, httplib::Response& response, const std::string& base)
{
    if (id == BrokenDetailsId) {
        ordered_json json = detailsJson(0, base);
        json["uuid"] = id;
        json.erase("files");
        return sendJson(response, json);
    }
    const int index = indexOf(id);
    if (index < 0)
        return fail(response, 404, "Not Found", "Video not found");
    if (catalogue()[static_cast<std::size_t>(index)].kind == Kind::Private)
        return fail(response, 403, "Forbidden",
                    "Cannot fetch information of private/internal/blocked video");
    sendJson(response, detailsJson(static_cast<std::size_t>(index), base));
}

// The captions of the first video: a refused host's, one of a newer server (fileUrl) and one of an
// older server (captionPath only); every other video has none.
constexpr std::string_view CaptionsSuffix = "/captions";
constexpr char CaptionText[] = "WEBVTT\n\n00:00:00.000 --> 01:00:00.000\nCAPTIONS ON\n";
// Not the instance's address: an object storage the bridge must not hand on.
constexpr char ForeignStorage[] = "http://127.0.0.2:9";

// server/core/models/video/video-caption.ts (toFormattedJSON; listVideoCaptions orders by
// language) behind controllers/api/videos/captions.ts (getFormattedObjects: total and data).
void captions(const std::string& id, httplib::Response& response, const std::string& base)
{
    const int index = indexOf(id);
    if (index < 0)
        return fail(response, 404, "Not Found", "Video not found");
    ordered_json data = ordered_json::array();
    if (index == 0) {
        const std::string file = "/lazy-static/video-captions/" + id + "-";
        const auto caption = [&](const std::string& language, const std::string& label) {
            return ordered_json{{"language", {{"id", language}, {"label", label}}},
                                {"automaticallyGenerated", false},
                                {"captionPath", file + language + ".vtt"},
                                {"fileUrl", base + file + language + ".vtt"},
                                {"updatedAt", "2024-11-05T10:00:00.000Z"}};
        };
        data.push_back(caption("de", "German"));
        data.back()["fileUrl"] = std::string(ForeignStorage) + file + "de.vtt";
        data.push_back(caption("en", "English"));
        data.back().erase("fileUrl");
        data.back().erase("automaticallyGenerated");
        data.push_back(caption("fr", "Fran\u00e7ais"));
    }
    sendJson(response, {{"total", data.size()}, {"data", data}});
}

// "<prefix><uuid><suffix>": the catalogue index of the uuid before the last suffixStart (or
// to the end), -1 when none.
int indexBetween(std::string_view path, std::string_view prefix, std::string_view suffixStart)
{
    if (!path.starts_with(prefix))
        return -1;
    const std::string_view rest = path.substr(prefix.size());
    return indexOf(std::string(rest.substr(0, rest.rfind(suffixStart))));
}

// /static/streaming-playlists/hls/<uuid>/<file> of the HLS-only video, from the renditions.
void hlsFile(std::string_view path, httplib::Response& response, const std::string& hls)
{
    constexpr std::string_view prefix = "/static/streaming-playlists/hls/";
    const std::string_view rest = path.substr(prefix.size());
    const std::size_t slash = rest.find('/');
    const int index =
        slash == std::string_view::npos ? -1 : indexOf(std::string(rest.substr(0, slash)));
    const std::string name(slash == std::string_view::npos ? "" : rest.substr(slash + 1));
    const bool plainName = !name.empty() && name.find('/') == std::string::npos &&
                           name.find("..") == std::string::npos;
    if (index < 0 || catalogue()[static_cast<std::size_t>(index)].kind != Kind::HlsOnly ||
        !plainName || hls.empty())
        return fail(response, 404, "Not Found", std::string(path) + " not found");
    const bool playlist = name.ends_with(".m3u8");
    sendFile(response, hls + "/" + name, playlist ? "application/vnd.apple.mpegurl" : "video/mp4",
             std::string(path));
}

struct Setup
{
    std::string library;
    std::string hls;
    std::string origin; // a search index over this instance when set
    std::string base;   // this server's own address
};

void answer(const httplib::Request& request, httplib::Response& response, const Setup& setup)
{
    const std::string path = request.path;
    const std::string& base = setup.base;
    const std::string& library = setup.library;
    int index = -1;
    if (path == "/api/v1/search/videos")
        search(request, response, base, setup.origin);
    else if (!setup.origin.empty())
        fail(response, 404, "Not Found", path + " not found"); // an index has nothing else
    else if (path.starts_with("/api/v1/videos/") && path.ends_with(CaptionsSuffix))
        captions(path.substr(15, path.size() - 15 - CaptionsSuffix.size()), response, base);
    else if (path.starts_with("/api/v1/videos/"))
        details(path.substr(15), response, base);
    else if (indexBetween(path, "/lazy-static/video-captions/", "-") == 0)
        response.set_content(CaptionText, "text/vtt; charset=utf-8");
    else if ((index = indexBetween(path, "/lazy-static/thumbnails/", ".jpg")) >= 0 ||
             (index = indexBetween(path, "/lazy-static/previews/", ".jpg")) >= 0)
        sendFile(response, library + "/thumbs/" + catalogue()[index].clip + "/0.jpg", "image/jpeg",
                 path);
    else if ((index = indexBetween(path, "/static/web-videos/", "-")) >= 0)
        sendFile(response, library + "/clips/" + catalogue()[index].clip + ".webm", "video/webm",
                 path);
    else if (path.starts_with("/static/streaming-playlists/hls/"))
        hlsFile(path, response, setup.hls);
    else if ((index = indexBetween(path, "/videos/watch/", "/")) >= 0)
        response.set_content("<!DOCTYPE html><title>" + catalogue()[index].title +
                                 "</title><h1>Watch page</h1>",
                             "text/html; charset=utf-8");
    else
        fail(response, 404, "Not Found", path + " not found");
}

} // namespace

int main(int argc, char** argv)
{
    const NamedOptions options(argc, argv, {"--port", "--library", "--hls", "--origin", "--log"},
                               "fake-peertube-instance --library DIR [--hls DIR] [--origin URL] "
                               "[--port N] [--log FILE]");
    Setup setup;
    setup.library = options.value("--library", "demo-library");
    setup.hls = options.value("--hls");
    setup.origin = options.value("--origin");
    LoopbackService service(setup.library, options.value("--log"),
                            "<!DOCTYPE html><title>Fake</title>");
    if (!service.bind(std::atoi(options.value("--port", "0").c_str())))
        return 1;
    setup.base = service.endpoint();
    return service.serve([&](const httplib::Request& request, httplib::Response& response) {
        answer(request, response, setup);
    })
               ? 0
               : 1;
}
