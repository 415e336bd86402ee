#include "BridgeRoutes.h"

#include "BridgeError.h"
#include "BridgeFeed.h"
#include "CaptionListing.h"
#include "FeedQuery.h"
#include "Keyword.h"
#include "LoopbackService.h"
#include "PeerAddress.h"
#include "PeerTube.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <nlohmann/json.hpp>

namespace quorlin {

namespace {

// Where the player asks, going full screen, for the rendition that fits the screen.
constexpr std::string_view RenditionPath = "/rendition";
constexpr int LargestScreenSide = 16384;
constexpr int LargestPage = 100; // the instance's documented largest count
// Requests to video hosts at once, and waiting for their turn: a player asks one search or one
// video at a time, and a few at once when a search is repeated while the last one is slow.
constexpr int UpstreamInFlight = 4;
constexpr int UpstreamWaiting = 16;
constexpr std::chrono::seconds UpstreamPatience{30};

void fail(httplib::Response& response, const BridgeError& error)
{
    response.status = error.status();
    // The player's error box shows the status line, not the body.
    setReasonPhrase(response, error.what());
    if (!error.retryAfter().empty())
        response.set_header("Retry-After", error.retryAfter());
    response.set_content(std::string(error.what()) + "\n", "text/plain; charset=utf-8");
}

// "/v/<id>&autoplay=1": the id ends at the first "&" or "?".
std::string movieId(std::string_view target)
{
    const std::string_view rest = target.substr(3);
    return std::string(rest.substr(0, rest.find_first_of("&?")));
}

// Blanks of ASCII and of Unicode that a keyword may consist of.
bool isBlank(std::string_view utf8)
{
    // In UTF-8 U+00A0 takes two bytes and U+3000 three, so whole sequences are compared and
    // removed instead of single chars. An empty text counts as blank.
    constexpr std::string_view blanks[] = {" ", "\t", "\n", "\r", "\v", "\f", "\u00a0", "\u3000"};
    while (!utf8.empty()) {
        bool found = false;
        for (std::string_view blank : blanks) {
            if (utf8.starts_with(blank)) {
                utf8.remove_prefix(blank.size());
                found = true;
                break;
            }
        }
        if (!found)
            return false;
    }
    return true;
}

// Runs before an id becomes part of a request or a redirect address, and returns it so that the
// call can wrap the extraction.
std::string checkedId(const std::string& id)
{
    if (!isVideoId(id))
        throw BridgeError(HttpStatus::NotFound, "No video has the id \"" + id + "\"");
    return id;
}

// An address the player is to be sent to, which the guard must allow; `from` answered it.
std::string handedOn(const PeerGuard& guard, const std::string& address, const std::string& from)
{
    if (const auto why = guard.refusalOfHost(address)) {
        const std::string named = hostOf(address);
        throw BridgeError(HttpStatus::BadGateway,
                          from == named
                              ? notAskedReason(named, *why)
                              : from + " names " + named + ", which is not asked: " + *why);
    }
    return address;
}

// The videos whose origin and thumbnail the guard allows, each host resolved once.
std::vector<FoundVideo> allowedVideos(const PeerGuard& guard, std::vector<FoundVideo> videos)
{
    std::map<std::string, bool> allowed; // by host
    const auto allows = [&](const std::string& address) {
        const auto [entry, added] = allowed.try_emplace(hostOf(address), true);
        if (added)
            entry->second = !guard.refusalOfHost(address);
        return entry->second;
    };
    std::erase_if(videos, [&](const FoundVideo& video) {
        return (!video.origin.empty() && !allows(video.origin)) || !allows(video.thumbnailUrl);
    });
    return videos;
}

} // namespace

BridgeRoutes::BridgeRoutes(InstanceClient instance, std::string codePage, std::string endpoint,
                           bool withSensitive)
    : instance_(std::move(instance)), codePage_(std::move(codePage)),
      endpoint_(std::move(endpoint)), withSensitive_(withSensitive),
      upstream_(UpstreamInFlight, UpstreamWaiting, UpstreamPatience)
{
}

void BridgeRoutes::answer(const httplib::Request& request, httplib::Response& response) const
{
    const std::string_view target = request.target;
    const std::string_view path = pathOf(target);
    try {
        if (path == "/feeds/api/videos")
            feed(target, response);
        else if (target.starts_with("/v/"))
            movie(target, response);
        else if (path == "/watch")
            watch(target, response);
        else if (path == CaptionsPath)
            captions(target, response);
        else if (path == RenditionPath)
            rendition(target, response);
        else
            notFound(response, std::string(path));
    } catch (const BridgeError& error) {
        fail(response, error);
    } catch (const std::exception& error) {
        fail(response, BridgeError(HttpStatus::InternalServerError, error.what()));
    }
}

void BridgeRoutes::feed(std::string_view target, httplib::Response& response) const
{
    const FeedQuery query = parseFeedQuery(target);
    const std::string keyword = keywordToUtf8(query.keyword, codePage_);
    SearchPage page;
    // The instance refuses an empty search and lists everything for a blank one: nothing found.
    if (!isBlank(keyword)) {
        const int count = std::clamp(query.maxResults, 1, LargestPage);
        const UpstreamSlots::Slot slot(upstream_);
        page = searchInstance(instance_, keyword, query.startIndex - 1, count, withSensitive_);
        page.videos.resize(
            std::min(page.videos.size(), static_cast<std::size_t>(std::max(query.maxResults, 0))));
        // Refused origins are remembered too, so that their "Player" and "Browser" say why
        // rather than asking the source for a video it does not hold.
        for (const FoundVideo& video : page.videos) {
            if (!video.origin.empty())
                origins_.remember(video.id, video.origin);
        }
        page.videos = allowedVideos(*instance_.guard(), std::move(page.videos));
    }
    response.set_content(bridgeFeed(page, query, keyword, endpoint_, instance_.base()),
                         "application/atom+xml; charset=UTF-8");
}

BridgeRoutes::VideoHostAnswer BridgeRoutes::askVideoHost(const std::string& id,
                                                         const std::string& target) const
{
    InstanceClient host = instance_.at(origins_.originOf(id, instance_.base()));
    const UpstreamSlots::Slot slot(upstream_);
    const InstanceAnswer answer = host.get(target);
    std::string body = successBody(answer, host.host(), Asked::Video);
    return {std::move(host), std::move(body)};
}

void BridgeRoutes::movie(std::string_view target, httplib::Response& response) const
{
    const std::string id = checkedId(movieId(target));
    const auto [host, body] = askVideoHost(id, videoTarget(id));
    response.set_redirect(
        handedOn(*instance_.guard(), readPlayableAddress(body, host.host()), host.host()),
        HttpStatus::Found);
}

void BridgeRoutes::watch(std::string_view target, httplib::Response& response) const
{
    const std::string id = checkedId(videoIdParameter(target));
    const std::string origin = origins_.originOf(id, instance_.base());
    response.set_redirect(
        handedOn(*instance_.guard(), watchPageAddress(origin, id), hostOf(origin)),
        HttpStatus::Found);
}

// Only captions whose files the guard allows are listed: the player fetches them itself.
void BridgeRoutes::captions(std::string_view target, httplib::Response& response) const
{
    const std::string id = checkedId(videoIdParameter(target));
    const auto [host, body] = askVideoHost(id, captionsTarget(id));
    std::vector<CaptionEntry> listed = readCaptions(body, host.base(), host.host());
    std::erase_if(listed, [&](const CaptionEntry& caption) {
        return instance_.guard()->refusalOfHost(caption.url).has_value();
    });
    response.set_content(captionListing(listed), "application/json; charset=utf-8");
}

// {"url": the rendition that fills width x height, "pane": the one the movie address gives}, so
// that the player switches only when they differ.
void BridgeRoutes::rendition(std::string_view target, httplib::Response& response) const
{
    const std::string id = checkedId(videoIdParameter(target));
    const auto side = [&](const char* key) {
        const std::string text = queryValue(target, key);
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 1 ||
            value > LargestScreenSide)
            throw BridgeError(HttpStatus::BadRequest,
                              std::string("The ") + key + " must be a number of pixels");
        return value;
    };
    const DrawArea screen{side("width"), side("height")};
    const auto [host, body] = askVideoHost(id, videoTarget(id));
    const PeerGuard& guard = *instance_.guard();
    nlohmann::ordered_json answer = {
        {"url", handedOn(guard, readPlayableAddress(body, host.host(), screen), host.host())},
        {"pane", handedOn(guard, readPlayableAddress(body, host.host()), host.host())}};
    response.set_content(answer.dump(), "application/json; charset=utf-8");
}

SearchPage searchInstance(const InstanceClient& instance, std::string_view keywordUtf8, int start,
                          int count, bool withSensitive)
{
    const InstanceAnswer answer =
        instance.get(searchTarget(keywordUtf8, start, count, withSensitive));
    const std::string body = successBody(answer, instance.host(), Asked::Search);
    return readSearchPage(body, instance.base(), count);
}

} // namespace quorlin
