// fake-peertube-instance: a stand-in PeerTube instance on loopback for the feed bridge's tests.
// It answers the video search, video details, thumbnails, web video files and watch pages in the
// shapes of the instance's documented REST API, from the demo library's clips.
//   fake-peertube-instance --library DIR [--port N] [--log FILE]
// Some keywords answer as a troubled instance would: "ratelimit" (429 with Retry-After: 7),
// "servererror" (500), "missingfield" (a video without its name), "wrongtype" (total as text),
// "notjson" (an HTML page). The video 00000000-0000-4000-8000-00000000dead has details without
// "files".
#include "LoopbackService.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using nlohmann::ordered_json;

namespace {

enum class Kind { WebVideo, HlsOnly, Live, Private, Transcoding, NoThumbnail };

struct FakeVideo
{
    std::string title;
    std::string tags; // blank-separated
    Kind kind;
    std::string clip; // under clips/ and thumbs/ of the demo library
};

const std::string kBrokenDetailsId = "00000000-0000-4000-8000-00000000dead";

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
        {"Bell\u0007 rings\uffff twice", "bell", Kind::WebVideo, "rgbtest"},
        {"Private rehearsal", "music", Kind::Private, "yuvtest"},
        {"Still transcoding", "music", Kind::Transcoding, "gradients"},
        {"No picture yet", "music", Kind::NoThumbnail, "mptest"},
    };
    const char* clips[] = {"testsrc", "testsrc2", "smptebars", "mandelbrot", "gradients"};
    for (int n = 11; n <= 25; ++n)
        videos.push_back({"Sample clip " + std::to_string(n) + " \u00fcber alles", "sample",
                          Kind::WebVideo, clips[n % 5]});
    return videos;
}

const std::vector<FakeVideo>& catalogue()
{
    static const std::vector<FakeVideo> videos = makeCatalogue();
    return videos;
}

std::string uuidOf(std::size_t index)
{
    char text[40];
    std::snprintf(text, sizeof text, "9c9de5e8-0a1e-484a-b099-%012zx", index + 1);
    return text;
}

std::string shortUuidOf(std::size_t index)
{
    return "fakeShort" + std::to_string(index + 1);
}

ordered_json constant(int id, const std::string& label)
{
    return {{"id", id}, {"label", label}};
}

ordered_json actor(const std::string& base, const std::string& name)
{
    return {{"id", 1},
            {"name", name},
            {"displayName", "Quorlin " + name},
            {"url", base + "/a/" + name},
            {"host", base.substr(base.find("//") + 2)},
            {"avatars", ordered_json::array()}};
}

// A video as the search and list endpoints give it.
ordered_json videoJson(std::size_t index, const std::string& base)
{
    const FakeVideo& video = catalogue()[index];
    const std::string uuid = uuidOf(index);
    ordered_json json;
    json["id"] = index + 1;
    json["uuid"] = uuid;
    json["shortUUID"] = shortUuidOf(index);
    json["isLive"] = video.kind == Kind::Live;
    json["createdAt"] = "2024-10-01T10:52:46.396Z";
    json["publishedAt"] = "2024-10-01T10:52:46.396Z";
    json["updatedAt"] = "2024-10-02T08:01:01.502Z";
    json["originallyPublishedAt"] = nullptr;
    json["category"] = constant(15, "Science & Technology");
    json["licence"] = constant(2, "Attribution - Share Alike");
    json["language"] = {{"id", "en"}, {"label", "English"}};
    json["privacy"] = video.kind == Kind::Private ? constant(3, "Private") : constant(1, "Public");
    json["truncatedDescription"] = "A clip of the fake instance.";
    json["duration"] = 4;
    json["aspectRatio"] = 1.364;
    json["isLocal"] = true;
    json["name"] = video.title;
    json["thumbnailPath"] = video.kind == Kind::NoThumbnail
                                ? ordered_json(nullptr)
                                : ordered_json("/lazy-static/thumbnails/" + uuid + ".jpg");
    json["previewPath"] = "/lazy-static/previews/" + uuid + ".jpg";
    json["embedPath"] = "/videos/embed/" + uuid;
    json["views"] = 1337;
    json["likes"] = 42;
    json["dislikes"] = 7;
    json["nsfw"] = false;
    json["waitTranscoding"] = video.kind == Kind::Transcoding;
    json["state"] =
        video.kind == Kind::Transcoding ? constant(2, "To transcode") : constant(1, "Published");
    json["scheduledUpdate"] = nullptr;
    json["blacklisted"] = false;
    json["blacklistedReason"] = nullptr;
    json["account"] = actor(base, "quorlin");
    json["channel"] = actor(base, "quorlin_channel");
    return json;
}

ordered_json fileJson(const std::string& base, const std::string& uuid, int height,
                      const std::string& folder)
{
    const std::string name = uuid + "-" + std::to_string(height) + ".webm";
    return {{"id", height + 1},
            {"resolution", constant(height, height ? std::to_string(height) + "p" : "Audio")},
            {"size", 120000},
            {"torrentUrl", base + "/lazy-static/torrents/" + uuid + ".torrent"},
            {"torrentDownloadUrl", base + "/download/torrents/" + uuid + ".torrent"},
            {"fileUrl", base + "/static/" + folder + "/" + name},
            {"fileDownloadUrl", base + "/download/videos/" + name},
            {"fps", 25},
            {"width", height * 270 / 198},
            {"height", height},
            {"metadataUrl", base + "/api/v1/videos/" + uuid + "/metadata/1"},
            {"hasAudio", true},
            {"hasVideo", height > 0}};
}

// The details of /api/v1/videos/{id}: web video files in 720p, 240p and audio only (in that
// order, so that choosing the smallest picture is not choosing the first), or only HLS.
ordered_json detailsJson(std::size_t index, const std::string& base)
{
    const FakeVideo& video = catalogue()[index];
    const std::string uuid = uuidOf(index);
    ordered_json json = videoJson(index, base);
    json["description"] = "A clip of the fake instance, made by make-library.sh.";
    json["support"] = nullptr;
    json["tags"] = ordered_json::array({"quorlin"});
    json["commentsPolicy"] = constant(1, "Enabled");
    json["downloadEnabled"] = true;
    json["trackerUrls"] = ordered_json::array({base + "/tracker/announce"});
    json["files"] = ordered_json::array();
    json["streamingPlaylists"] = ordered_json::array();
    if (video.kind == Kind::HlsOnly || video.kind == Kind::Live) {
        ordered_json playlist;
        playlist["id"] = 1;
        playlist["type"] = 1;
        playlist["playlistUrl"] = base + "/static/streaming-playlists/hls/" + uuid + "/master.m3u8";
        playlist["segmentsSha256Url"] =
            base + "/static/streaming-playlists/hls/" + uuid + "/segments-sha256.json";
        playlist["files"] =
            ordered_json::array({fileJson(base, uuid, 240, "streaming-playlists/hls/" + uuid)});
        playlist["redundancies"] = ordered_json::array();
        json["streamingPlaylists"].push_back(playlist);
    } else if (video.kind != Kind::Transcoding) {
        for (int height : {720, 240, 0})
            json["files"].push_back(fileJson(base, uuid, height, "web-videos"));
    }
    return json;
}

ordered_json problem(int status, const std::string& title, const std::string& detail)
{
    return {{"detail", detail},
            {"docs", "https://docs.joinpeertube.org/api-rest-reference.html"},
            {"status", status},
            {"title", title},
            {"type", "about:blank"}};
}

void sendJson(httplib::Response& response, const ordered_json& json, int status = 200)
{
    response.status = status;
    response.set_content(json.dump(), status == 200 ? "application/json; charset=utf-8"
                                                    : "application/problem+json; charset=utf-8");
}

std::string lowerAscii(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; });
    return text;
}

// Every blank-separated word of the search must occur in the title or the tags.
std::vector<std::size_t> matching(const std::string& search)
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
        if (!words.empty() && std::all_of(words.begin(), words.end(), [&](const auto& word) {
                return haystack.find(word) != std::string::npos;
            }))
            found.push_back(i);
    }
    return found;
}

int intParam(const httplib::Request& request, const char* name, int fallback)
{
    return request.has_param(name) ? std::atoi(request.get_param_value(name).c_str()) : fallback;
}

void search(const httplib::Request& request, httplib::Response& response, const std::string& base)
{
    const std::string text = request.get_param_value("search");
    if (text == "ratelimit") {
        response.set_header("Retry-After", "7");
        return sendJson(response, problem(429, "Too Many Requests", "Rate limit reached"), 429);
    }
    if (text == "servererror")
        return sendJson(response, problem(500, "Internal Server Error", "Database gone"), 500);
    if (text == "notjson")
        return response.set_content("<html><body>Maintenance</body></html>", "text/html");
    if (!request.has_param("search") || text.empty())
        return sendJson(response,
                        problem(400, "Bad Request", "Incorrect request parameters: search"), 400);

    const std::vector<std::size_t> found =
        matching(text == "missingfield" || text == "wrongtype" ? std::string("autumn") : text);
    const int start = std::max(0, intParam(request, "start", 0));
    const int count = std::clamp(intParam(request, "count", 15), 1, 100);
    ordered_json answer;
    answer["total"] = found.size();
    answer["data"] = ordered_json::array();
    for (int i = start; i < start + count && i < static_cast<int>(found.size()); ++i)
        answer["data"].push_back(videoJson(found[static_cast<std::size_t>(i)], base));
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

void details(const std::string& id, httplib::Response& response, const std::string& base)
{
    if (id == kBrokenDetailsId) {
        ordered_json json = detailsJson(0, base);
        json["uuid"] = id;
        json.erase("files");
        return sendJson(response, json);
    }
    const int index = indexOf(id);
    if (index < 0)
        return sendJson(response, problem(404, "Not Found", "Video not found"), 404);
    sendJson(response, detailsJson(static_cast<std::size_t>(index), base));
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

void answer(const httplib::Request& request, httplib::Response& response,
            const std::string& library, const std::string& base)
{
    const std::string path = request.path;
    int index = -1;
    if (path == "/api/v1/search/videos")
        search(request, response, base);
    else if (path.starts_with("/api/v1/videos/"))
        details(path.substr(15), response, base);
    else if ((index = indexBetween(path, "/lazy-static/thumbnails/", ".jpg")) >= 0 ||
             (index = indexBetween(path, "/lazy-static/previews/", ".jpg")) >= 0)
        sendFile(response, library + "/thumbs/" + catalogue()[index].clip + "/0.jpg", "image/jpeg",
                 path);
    else if ((index = indexBetween(path, "/static/web-videos/", "-")) >= 0)
        sendFile(response, library + "/clips/" + catalogue()[index].clip + ".webm", "video/webm",
                 path);
    else if ((index = indexBetween(path, "/videos/watch/", "/")) >= 0)
        response.set_content("<!DOCTYPE html><title>" + catalogue()[index].title +
                                 "</title><h1>Watch page</h1>",
                             "text/html; charset=utf-8");
    else
        sendJson(response, problem(404, "Not Found", path + " not found"), 404);
}

} // namespace

int main(int argc, char** argv)
{
    const NamedOptions options(argc, argv, {"--port", "--library", "--log"},
                               "fake-peertube-instance --library DIR [--port N] [--log FILE]");
    const std::string library = options.value("--library", "demo-library");
    LoopbackService service(library, options.value("--log"), "<!DOCTYPE html><title>Fake</title>");
    if (!service.bind(std::atoi(options.value("--port", "0").c_str())))
        return 1;
    const std::string base = service.endpoint();
    return service.serve([&](const httplib::Request& request, httplib::Response& response) {
        answer(request, response, library, base);
    })
               ? 0
               : 1;
}
