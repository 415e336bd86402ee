#include "PeerTube.h"

#include "BridgeError.h"
#include "FeedQuery.h"

#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

// Documented values of a video's privacy.id and state.id.
constexpr int kPrivacyPublic = 1;
constexpr int kPrivacyUnlisted = 2;
constexpr int kStatePublished = 1;
constexpr int kHlsPlaylistType = 1;

[[noreturn]] void malformed(const std::string& what)
{
    throw BridgeError(HttpStatus::BadGateway,
                      "The instance's answer is not as documented: " + what);
}

json parse(std::string_view text)
{
    try {
        return json::parse(text);
    } catch (const json::exception& error) {
        malformed(std::string("not JSON (") + error.what() + ")");
    }
}

const char* typeName(json::value_t type)
{
    switch (type) {
    case json::value_t::object:
        return "an object";
    case json::value_t::array:
        return "an array";
    case json::value_t::string:
        return "a string";
    case json::value_t::boolean:
        return "a boolean";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
        return "an integer";
    default:
        return "a value";
    }
}

// The member `name` of `object` (reached by `path`), which must be there with that type.
const json& member(const json& object, const std::string& path, const char* name,
                   json::value_t type)
{
    const std::string where = path.empty() ? name : path + "." + name;
    const auto found = object.find(name);
    if (found == object.end())
        malformed(where + " is missing");
    const bool integerWanted = type == json::value_t::number_integer;
    if (integerWanted ? !found->is_number_integer() : found->type() != type)
        malformed(where + " is not " + typeName(type));
    return *found;
}

bool isHttpAddress(std::string_view address)
{
    if (!address.starts_with("http://") && !address.starts_with("https://"))
        return false;
    for (char c : address) {
        if (static_cast<unsigned char>(c) <= 32 || c == 127)
            return false;
    }
    return true;
}

// Bytes that an address must not carry as they are: blanks, controls, bytes beyond ASCII and
// the characters that end an attribute or a link in HTML.
bool unsafeInAddress(unsigned char c)
{
    return c <= 32 || c >= 127 || c == '"' || c == '<' || c == '>' || c == '`';
}

// thumbnailPath is a path on the instance; null or empty means the video has none.
std::string thumbnailAddress(const json& video, const std::string& path,
                             const std::string& instanceBase)
{
    const auto found = video.find("thumbnailPath");
    if (found == video.end() || found->is_null())
        return {};
    if (!found->is_string())
        malformed(path + ".thumbnailPath is not a string");
    const std::string value = found->get<std::string>();
    if (value.empty())
        return {};
    if (value.front() == '/')
        return instanceBase + percentEncodeIf(value, unsafeInAddress);
    if (isHttpAddress(value))
        return percentEncodeIf(value, unsafeInAddress);
    malformed(path + ".thumbnailPath is neither a path nor an http address");
}

bool showable(const json& video, const std::string& path)
{
    const bool live = member(video, path, "isLive", json::value_t::boolean).get<bool>();
    const json& privacy = member(video, path, "privacy", json::value_t::object);
    const int privacyId =
        member(privacy, path + ".privacy", "id", json::value_t::number_integer).get<int>();
    const json& state = member(video, path, "state", json::value_t::object);
    const int stateId =
        member(state, path + ".state", "id", json::value_t::number_integer).get<int>();
    return !live && (privacyId == kPrivacyPublic || privacyId == kPrivacyUnlisted) &&
           stateId == kStatePublished;
}

std::string playableAddress(const json& value, const std::string& where)
{
    const std::string address = value.get<std::string>();
    if (!isHttpAddress(address))
        malformed(where + " is not an http address");
    return address;
}

} // namespace

std::string searchTarget(std::string_view keywordUtf8, int start, int count)
{
    return "/api/v1/search/videos?search=" + percentEncode(keywordUtf8) +
           "&start=" + std::to_string(start) + "&count=" + std::to_string(count);
}

std::string videoTarget(std::string_view id)
{
    return "/api/v1/videos/" + std::string(id);
}

SearchPage readSearchPage(std::string_view text, const std::string& instanceBase)
{
    const json answer = parse(text);
    if (!answer.is_object())
        malformed("the answer is not an object");
    SearchPage page;
    page.total = member(answer, "", "total", json::value_t::number_integer).get<long long>();
    const json& data = member(answer, "", "data", json::value_t::array);
    for (std::size_t i = 0; i < data.size(); ++i) {
        const json& video = data[i];
        const std::string path = "data[" + std::to_string(i) + "]";
        if (!video.is_object())
            malformed(path + " is not an object");
        // Every field is checked before the video may be left out, so a broken answer is
        // never mistaken for one with fewer videos.
        const std::string id = member(video, path, "uuid", json::value_t::string);
        if (!isVideoId(id))
            malformed(path + ".uuid is not an id");
        const std::string title = member(video, path, "name", json::value_t::string);
        const std::string thumbnail = thumbnailAddress(video, path, instanceBase);
        const bool shown = showable(video, path);
        if (shown && !thumbnail.empty())
            page.videos.push_back({id, title, thumbnail});
    }
    return page;
}

std::string readPlayableAddress(std::string_view text)
{
    const json video = parse(text);
    if (!video.is_object())
        malformed("the answer is not an object");
    const json& files = member(video, "", "files", json::value_t::array);
    const json* chosen = nullptr;
    int chosenResolution = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string path = "files[" + std::to_string(i) + "]";
        if (!files[i].is_object())
            malformed(path + " is not an object");
        member(files[i], path, "fileUrl", json::value_t::string);
        const json& resolution = member(files[i], path, "resolution", json::value_t::object);
        const int height =
            member(resolution, path + ".resolution", "id", json::value_t::number_integer)
                .get<int>();
        // Resolution 0 is an audio-only file; any picture beats it, a smaller one is enough.
        const bool better =
            !chosen || (height > 0 && (chosenResolution == 0 || height < chosenResolution));
        if (better) {
            chosen = &files[i];
            chosenResolution = height;
        }
    }
    if (chosen)
        return playableAddress((*chosen)["fileUrl"], "fileUrl");

    const json& playlists = member(video, "", "streamingPlaylists", json::value_t::array);
    for (std::size_t i = 0; i < playlists.size(); ++i) {
        const std::string path = "streamingPlaylists[" + std::to_string(i) + "]";
        if (!playlists[i].is_object())
            malformed(path + " is not an object");
        const int type =
            member(playlists[i], path, "type", json::value_t::number_integer).get<int>();
        const json& url = member(playlists[i], path, "playlistUrl", json::value_t::string);
        if (type == kHlsPlaylistType)
            return playableAddress(url, path + ".playlistUrl");
    }
    throw BridgeError(HttpStatus::NotFound,
                      "The video has no file to play yet (a live, or waiting for transcoding)");
}

bool isVideoId(std::string_view id)
{
    if (id.empty() || id.size() > 64)
        return false;
    for (char c : id) {
        const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                             (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!allowed)
            return false;
    }
    return true;
}

std::string watchPageAddress(const std::string& instanceBase, std::string_view id)
{
    return instanceBase + "/videos/watch/" + std::string(id);
}
