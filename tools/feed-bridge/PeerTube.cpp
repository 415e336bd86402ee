#include "PeerTube.h"

#include "BridgeError.h"
#include "FeedQuery.h"
#include "InstanceClient.h"
#include "Rendition.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace quorlin {

using nlohmann::json;

namespace {

// A video's privacy.id and a streaming playlist's type (PeerTube's VIDEO_PRIVACIES and
// VideoStreamingPlaylistType).
constexpr int PrivacyPublic = 1;
constexpr int PrivacyUnlisted = 2;
constexpr int HlsPlaylistType = 1;

// An answer that is not as PeerTube gives it; the reason names the host once it is known.
class Malformed : public std::runtime_error
{
  public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void malformed(const std::string& what)
{
    throw Malformed(what);
}

BridgeError notAsPeerTube(const std::string& host, const Malformed& error)
{
    return BridgeError(HttpStatus::BadGateway,
                       host + " does not answer as PeerTube does: " + error.what());
}

// What one answer may grow to as a tree: PeerTube's deepest answer nests 6 levels, a page of 100
// search items holds about 15,000 values and a video's details a few thousand.
constexpr std::size_t MaxJsonDepth = 32;
constexpr std::size_t MaxJsonValues = 50000;

// nlohmann's own tree builder behind a count of depth and values, which stops the parse before
// the tree grows past them: an answer of 2 MiB of "[" or of tiny objects would otherwise take
// hundreds of megabytes.
class BoundedTree
{
  public:
    explicit BoundedTree(json& result) : tree_(result) {}

    bool null() { return counted() && tree_.null(); }
    bool boolean(bool value) { return counted() && tree_.boolean(value); }
    bool number_integer(json::number_integer_t value)
    {
        return counted() && tree_.number_integer(value);
    }
    bool number_unsigned(json::number_unsigned_t value)
    {
        return counted() && tree_.number_unsigned(value);
    }
    bool number_float(json::number_float_t value, const json::string_t& text)
    {
        return counted() && tree_.number_float(value, text);
    }
    bool string(json::string_t& value) { return counted() && tree_.string(value); }
    bool binary(json::binary_t& value) { return counted() && tree_.binary(value); }
    bool key(json::string_t& value) { return counted() && tree_.key(value); }
    bool start_object(std::size_t size) { return deeper() && tree_.start_object(size); }
    bool end_object()
    {
        --depth_;
        return tree_.end_object();
    }
    bool start_array(std::size_t size) { return deeper() && tree_.start_array(size); }
    bool end_array()
    {
        --depth_;
        return tree_.end_array();
    }
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& error)
    {
        return tree_.parse_error(position, token, error); // throws it
    }

    const std::string& exceeded() const { return exceeded_; }

  private:
    bool counted()
    {
        if (++values_ <= MaxJsonValues)
            return true;
        exceeded_ = "more than " + std::to_string(MaxJsonValues) + " values";
        return false;
    }
    bool deeper()
    {
        if (++depth_ > MaxJsonDepth) {
            exceeded_ = "nested deeper than " + std::to_string(MaxJsonDepth) + " levels";
            return false;
        }
        return counted();
    }

    nlohmann::detail::json_sax_dom_parser<json> tree_;
    std::size_t depth_ = 0;
    std::size_t values_ = 0;
    std::string exceeded_;
};

json parse(std::string_view text)
{
    try {
        json result;
        BoundedTree tree(result);
        if (!json::sax_parse(text.begin(), text.end(), &tree))
            malformed("JSON " + tree.exceeded());
        return result;
    } catch (const json::exception& error) {
        // "[json.exception.parse_error.101] parse error at ...": the tag tells a user nothing.
        const std::string_view text = error.what();
        const std::size_t tagEnd = text.starts_with('[') ? text.find("] ") : std::string::npos;
        malformed("not JSON (" +
                  std::string(tagEnd == std::string::npos ? text : text.substr(tagEnd + 2)) + ")");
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
    // Both kinds share one name because member() accepts either of them where an integer is
    // wanted.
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
    // The full name for the error text: path "data[0].privacy" and name "id" give
    // "data[0].privacy.id", and an empty path gives the bare name.
    const std::string where = path.empty() ? name : path + "." + name;
    const auto found = object.find(name);
    if (found == object.end())
        malformed(where + " is missing");
    // The JSON library stores a parsed 5 as number_unsigned and -5 as number_integer, so comparing
    // types alone would refuse ordinary ids and totals.
    const bool integerWanted = type == json::value_t::number_integer;
    if (integerWanted ? !found->is_number_integer() : found->type() != type)
        malformed(where + " is not " + typeName(type));
    return *found;
}

// Bytes that an address must not carry as they are: blanks, controls, bytes beyond ASCII and
// the characters that end an attribute or a link in HTML.
bool unsafeInAddress(unsigned char c)
{
    // The percent sign is not in this list, so an escape already present in an address is not
    // marked for encoding a second time.
    return c <= 32 || c >= 127 || c == '"' || c == '<' || c == '>' || c == '`';
}

// An optional string member: empty when absent or null.
std::string optionalString(const json& object, const std::string& path, const char* name)
{
    const auto found = object.find(name);
    if (found == object.end() || found->is_null())
        return {};
    if (!found->is_string())
        malformed(path + "." + name + " is not a string");
    return found->get<std::string>();
}

// "scheme://authority" of an http(s) address; empty for anything else.
std::string originOf(const std::string& address)
{
    if (!isHttpAddress(address))
        return {};
    const std::size_t hostStart = address.find("://") + 3;
    const std::size_t hostEnd = address.find_first_of("/?#", hostStart);
    const std::string origin = address.substr(0, hostEnd);
    return origin.size() > hostStart ? origin : std::string();
}

// An item of a search index carries absolute addresses on the video's own host, which an
// instance's own answers never do; its url names that host.
std::string indexedOrigin(const json& video, const std::string& path)
{
    // One non-empty address of the three is enough. From then on the url is required, since
    // without it the video's host would be unknown.
    const bool indexed = !optionalString(video, path, "thumbnailUrl").empty() ||
                         !optionalString(video, path, "previewUrl").empty() ||
                         !optionalString(video, path, "embedUrl").empty();
    if (!indexed)
        return {};
    const std::string origin = originOf(optionalString(video, path, "url"));
    if (origin.empty())
        malformed(path + ".url is not an http address");
    return origin;
}

// The thumbnail's address: thumbnailUrl when the item gives one, else thumbnailPath on the
// video's host; empty when the video has none.
std::string thumbnailAddress(const json& video, const std::string& path, const std::string& host)
{
    // The absolute address wins over the path. A present but unusable value is an error and not a
    // missing thumbnail, because a missing one silently drops the video from the page.
    const std::string absolute = optionalString(video, path, "thumbnailUrl");
    if (!absolute.empty()) {
        if (!isHttpAddress(absolute))
            malformed(path + ".thumbnailUrl is not an http address");
        return percentEncodeIf(absolute, unsafeInAddress);
    }
    const std::string value = optionalString(video, path, "thumbnailPath");
    if (value.empty())
        return {};
    // The host carries no trailing slash, so a path that starts with one can be appended directly.
    if (value.front() == '/')
        return host + percentEncodeIf(value, unsafeInAddress);
    if (isHttpAddress(value))
        return percentEncodeIf(value, unsafeInAddress);
    malformed(path + ".thumbnailPath is neither a path nor an http address");
}

// Both fields are read before the decision, so a live whose privacy is missing still counts as a
// malformed answer.
bool showable(const json& video, const std::string& path)
{
    const bool live = member(video, path, "isLive", json::value_t::boolean).get<bool>();
    const json& privacy = member(video, path, "privacy", json::value_t::object);
    const int privacyId =
        member(privacy, path + ".privacy", "id", json::value_t::number_integer).get<int>();
    return !live && (privacyId == PrivacyPublic || privacyId == PrivacyUnlisted);
}

// Applied to the address finally chosen, so a bad address in a rendition that is passed over does
// not fail the request.
std::string playableAddress(const std::string& address, const std::string& where)
{
    if (!isHttpAddress(address))
        malformed(where + " is not an http address");
    return address;
}

// A file of `files` or of a streaming playlist's `files`; `addressField` names the address the
// player would get ("fileUrl", or "playlistUrl" for an HLS variant).
struct FileEntry
{
    Rendition rendition;
    bool hasAudio = true;
};

FileEntry readFile(const json& file, const std::string& path, const char* addressField)
{
    if (!file.is_object())
        malformed(path + " is not an object");
    // Called for its check alone: fileUrl must be a string even when addressField names another
    // member.
    member(file, path, "fileUrl", json::value_t::string);
    const json& resolution = member(file, path, "resolution", json::value_t::object);
    FileEntry entry;
    entry.rendition.height =
        member(resolution, path + ".resolution", "id", json::value_t::number_integer).get<int>();
    // Older servers give no width and height; the resolution then stands for the height.
    const auto width = file.find("width");
    const auto height = file.find("height");
    // Width and height are taken together or not at all. With width 1280, height 0 and resolution
    // 720 the entry keeps width 0 and height 720.
    if (width != file.end() && width->is_number_integer() && height != file.end() &&
        height->is_number_integer() && height->get<int>() > 0) {
        entry.rendition.width = width->get<int>();
        entry.rendition.height = height->get<int>();
    }
    const auto hasVideo = file.find("hasVideo");
    // Height 0 marks a file without a picture, whatever size was read above. A missing flag means
    // that there is a picture.
    if (hasVideo != file.end() && hasVideo->is_boolean() && !hasVideo->get<bool>())
        entry.rendition.height = 0;
    const auto hasAudio = file.find("hasAudio");
    entry.hasAudio = hasAudio == file.end() || !hasAudio->is_boolean() || hasAudio->get<bool>();
    // May stay empty: hlsAddress() skips such an entry, while readPlayableAddress() asks for
    // fileUrl, already checked to be a string.
    entry.rendition.address = optionalString(file, path, addressField);
    return entry;
}

// The variant playlist of the HLS rendition that fits the pane, else the master playlist.
std::string hlsAddress(const json& playlist, const std::string& path, DrawArea area)
{
    const std::string master =
        member(playlist, path, "playlistUrl", json::value_t::string).get<std::string>();
    const auto files = playlist.find("files");
    std::vector<Rendition> variants;
    std::vector<bool> withSound;
    if (files != playlist.end() && files->is_array()) {
        for (std::size_t i = 0; i < files->size(); ++i) {
            const FileEntry entry =
                readFile((*files)[i], path + ".files[" + std::to_string(i) + "]", "playlistUrl");
            if (entry.rendition.address.empty() || entry.rendition.height == 0)
                continue;
            variants.push_back(entry.rendition);
            withSound.push_back(entry.hasAudio);
        }
    }
    const Rendition* chosen = smallestFilling(variants, area);
    // A variant without sound has its audio in a separate group that only the master names.
    if (!chosen || !withSound[static_cast<std::size_t>(chosen - variants.data())])
        return playableAddress(master, path + ".playlistUrl");
    return playableAddress(chosen->address, path + ".files[].playlistUrl");
}

SearchPage readSearchAnswer(std::string_view text, const std::string& instanceBase, int count);
std::string readVideoAnswer(std::string_view text, DrawArea area);

} // namespace

// The keyword is encoded because an "&" or "#" in it would otherwise end the search parameter
// early.
std::string searchTarget(std::string_view keywordUtf8, int start, int count, bool withSensitive)
{
    return "/api/v1/search/videos?search=" + percentEncode(keywordUtf8) +
           "&start=" + std::to_string(start) + "&count=" + std::to_string(count) +
           "&isLive=false&nsfw=" + (withSensitive ? "both" : "false");
}

std::string videoTarget(std::string_view id)
{
    return "/api/v1/videos/" + std::string(id);
}

SearchPage readSearchPage(std::string_view text, const std::string& instanceBase, int count)
{
    try {
        return readSearchAnswer(text, instanceBase, count);
    } catch (const Malformed& error) {
        throw notAsPeerTube(hostOf(instanceBase), error);
    }
}

std::string readPlayableAddress(std::string_view text, const std::string& host, DrawArea area)
{
    try {
        return readVideoAnswer(text, area);
    } catch (const Malformed& error) {
        throw notAsPeerTube(host, error);
    }
}

namespace {

SearchPage readSearchAnswer(std::string_view text, const std::string& instanceBase, int count)
{
    const json answer = parse(text);
    if (!answer.is_object())
        malformed("the answer is not an object");
    SearchPage page;
    page.total = member(answer, "", "total", json::value_t::number_integer).get<long long>();
    const json& data = member(answer, "", "data", json::value_t::array);
    const std::size_t asked = count > 0 ? static_cast<std::size_t>(count) : 0;
    for (std::size_t i = 0; i < data.size() && i < asked; ++i) {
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
        const std::string origin = indexedOrigin(video, path);
        const std::string thumbnail =
            thumbnailAddress(video, path, origin.empty() ? instanceBase : origin);
        const bool shown = showable(video, path);
        if (shown && !thumbnail.empty())
            page.videos.push_back({id, title, thumbnail, origin});
    }
    return page;
}

std::string readVideoAnswer(std::string_view text, DrawArea area)
{
    const json video = parse(text);
    if (!video.is_object())
        malformed("the answer is not an object");
    const auto live = video.find("isLive");
    if (live != video.end() && live->is_boolean() && live->get<bool>())
        throw BridgeError(HttpStatus::NotFound,
                          "This video is a live, which the player cannot show");

    const json& files = member(video, "", "files", json::value_t::array);
    std::vector<Rendition> webFiles;
    for (std::size_t i = 0; i < files.size(); ++i)
        webFiles.push_back(
            readFile(files[i], "files[" + std::to_string(i) + "]", "fileUrl").rendition);
    if (const Rendition* chosen = smallestFilling(webFiles, area))
        return playableAddress(chosen->address, "fileUrl");

    const json& playlists = member(video, "", "streamingPlaylists", json::value_t::array);
    for (std::size_t i = 0; i < playlists.size(); ++i) {
        const std::string path = "streamingPlaylists[" + std::to_string(i) + "]";
        if (!playlists[i].is_object())
            malformed(path + " is not an object");
        const int type =
            member(playlists[i], path, "type", json::value_t::number_integer).get<int>();
        if (type == HlsPlaylistType)
            return hlsAddress(playlists[i], path, area);
    }
    throw BridgeError(HttpStatus::NotFound,
                      "This video has no file to play yet (waiting for transcoding)");
}

} // namespace

std::string captionsTarget(std::string_view id)
{
    return videoTarget(id) + "/captions";
}

std::vector<CaptionEntry> readCaptions(std::string_view text, const std::string& videoHost,
                                       const std::string& host)
{
    try {
        const json answer = parse(text);
        if (!answer.is_object())
            malformed("the answer is not an object");
        const json& data = member(answer, "", "data", json::value_t::array);
        std::vector<CaptionEntry> captions;
        for (std::size_t i = 0; i < data.size() && captions.size() < MaxCaptions; ++i) {
            const std::string path = "data[" + std::to_string(i) + "]";
            if (!data[i].is_object())
                malformed(path + " is not an object");
            const json& language = member(data[i], path, "language", json::value_t::object);
            CaptionEntry caption;
            caption.language = member(language, path + ".language", "id", json::value_t::string);
            caption.label = member(language, path + ".language", "label", json::value_t::string);
            // captionPath is deprecated since PeerTube 7.1, which names the file by fileUrl.
            const std::string fileUrl = optionalString(data[i], path, "fileUrl");
            const std::string captionPath = optionalString(data[i], path, "captionPath");
            if (!fileUrl.empty())
                caption.url = playableAddress(fileUrl, path + ".fileUrl");
            else if (captionPath.starts_with('/'))
                caption.url = videoHost + captionPath;
            else
                malformed(path + " has neither fileUrl nor captionPath");
            caption.url = percentEncodeIf(caption.url, unsafeInAddress);
            captions.push_back(std::move(caption));
        }
        return captions;
    } catch (const Malformed& error) {
        throw notAsPeerTube(host, error);
    }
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

// The prefix is compared in lower case only. The cast keeps bytes beyond ASCII from counting as
// negative and so as controls: they pass here, and thumbnailAddress() encodes them itself.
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

std::string watchPageAddress(const std::string& instanceBase, std::string_view id)
{
    return instanceBase + "/videos/watch/" + std::string(id);
}

} // namespace quorlin
