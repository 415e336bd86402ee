// The real quorlin-feed-bridge against the stand-in PeerTube instance and a stand-in search index
// over it, all as child processes on free loopback ports; the stand-ins answer in the shapes and by
// the rules of PeerTube's server code for a caller without a token. What the player would read is
// read with the player's own XML document and feed walk; what the instance and the index were asked
// is read from their request logs.
#include "FeedCases.h"
#include "LoopbackHttpServer.h"
#include "PlayerFeed.h"
#include "ServiceProcess.h"
#include "search/SearchQuery.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

using namespace quorlin;

namespace {

// Uuids the fake instance gives its catalogue, in order.
std::string fakeUuid(int number)
{
    // The prefix is 24 characters and the padded hexadecimal number 12, so with the closing null
    // 37 of the 40 bytes are used. The number is written in hexadecimal: fakeUuid(9) ends in
    // 000000000009, but fakeUuid(99) ends in 000000000063.
    char text[40];
    std::snprintf(text, sizeof text, "9c9de5e8-0a1e-484a-b099-%012x", number);
    return text;
}
// Web video files in 720p, 240p, 144p, sound only; captions in three languages, one of them on
// a host the bridge refuses.
const std::string autumnForest = fakeUuid(1);
const std::string hlsOnly = fakeUuid(2); // HLS variants in 480p, 240p and 144p
// Expected to be missing from search results, and to give 404 when its movie address is asked for
// by id.
const std::string live = fakeUuid(3);
const std::string privateVideo = fakeUuid(8);
const std::string transcoding = fakeUuid(9); // listed, no files yet
// The demo library's clip with a caption file, and one without.
const std::string demoCaptioned = "XwmX8yHR47T";
const std::string demoUncaptioned = "XfxVTN33o2z";
// Well formed, so it gets past the bridge's check of ids and reaches the instance; the movie test
// expects 502 for it, not the 404 of an unknown video.
const std::string brokenDetails = "00000000-0000-4000-8000-00000000dead";
// The stem of the HLS rendition files (make-hls-renditions.sh).
const std::string hlsStem = "3f1c2b9e-7d4a-4c55-9e61-0a2b3c4d5e6f";
// What the bridge adds to every search: no lives, no videos marked sensitive.
const std::string searchFilters = "&isLive=false&nsfw=false";

// Gives the value of the first header line with this name, compared with case, and an empty string
// when there is none. Tests rely on that to check that a header is absent by comparing with "".
std::string header(const Answer& answer, const std::string& name)
{
    std::istringstream lines(answer.headers);
    for (std::string line; std::getline(lines, line);) {
        // The colon is part of the comparison, so a longer header name that merely starts with
        // this one does not match.
        if (line.size() > name.size() && line.compare(0, name.size() + 1, name + ":") == 0) {
            const std::string value = line.substr(name.size() + 1);
            // getline splits at the line feed and leaves the carriage return in place, so it is
            // trimmed with the blanks: " 7\r" has its first and last wanted character at 1, which
            // gives length 1 and "7".
            return value.substr(value.find_first_not_of(' '),
                                value.find_last_not_of(" \r") - value.find_first_not_of(' ') + 1);
        }
    }
    return {};
}

// One caption as the bridge lists it. The defaulted comparison lets a test compare whole lists at
// once, so order, count and every field have to match.
struct Listed
{
    std::string language, label, url;
    bool operator==(const Listed&) const = default;
};

// Keeps the order of the answer. A body that is not JSON, or a caption lacking one of the three
// fields, throws, which GoogleTest reports as a failure of the running test.
std::vector<Listed> listing(const Answer& answer)
{
    std::vector<Listed> listed;
    const nlohmann::json document = nlohmann::json::parse(answer.body);
    for (const auto& caption : document.at("captions"))
        listed.push_back({caption.at("language").get<std::string>(),
                          caption.at("label").get<std::string>(),
                          caption.at("url").get<std::string>()});
    return listed;
}

// Turns an absolute URL on the service into the target that fetch takes beside the endpoint. A URL
// on some other host comes back whole, so it does not pass for a path on this service.
std::string pathOn(const std::string& url, const ServiceProcess& service)
{
    return url.starts_with(service.endpoint()) ? url.substr(service.endpoint().size()) : url;
}

// The processes are shared by the tests of a suite, so their logs keep growing: a test notes the
// number of log lines first and looks only at what came after. That holds as long as tests sharing
// these processes run one after another. Each parameterized fixture derived from this one is a
// suite of its own and runs the set-up and tear-down again, with the same static pointers.
class FeedBridge : public testing::Test
{
  protected:
    static void SetUpTestSuite()
    {
        // Has to start first, because the arguments of the four processes below are built from its
        // endpoint or, for indexBridge, from that of the index, which itself needs the instance.
        instance = new ServiceProcess(FAKE_INSTANCE_BINARY,
                                      {"--library", DEMO_LIBRARY, "--hls", PEERTUBE_HLS});
        index = new ServiceProcess(FAKE_INSTANCE_BINARY,
                                   {"--library", DEMO_LIBRARY, "--origin", instance->endpoint()});
        // The one shared bridge that is pointed at the index; it learns of the instance through
        // the items it is sent.
        indexBridge = new ServiceProcess(
            FEED_BRIDGE_BINARY, {"--instance", index->endpoint(), "--library", DEMO_LIBRARY});
        bridge =
            new ServiceProcess(FEED_BRIDGE_BINARY, {"--instance", instance->endpoint(), "--library",
                                                    DEMO_LIBRARY, "--codepage", "UTF-8"});
        // The slash at the end of the address is deliberate. The keyword tests expect the same
        // request target from this bridge as from the other, so the slash must not end up doubled
        // in front of "api".
        windowsBridge = new ServiceProcess(FEED_BRIDGE_BINARY,
                                           {"--instance", instance->endpoint() + "/", "--library",
                                            DEMO_LIBRARY, "--codepage", "WINDOWS-1252"});
    }
    static void TearDownTestSuite()
    {
        // The reverse of the starting order, so a process is stopped before the one it sends its
        // requests to.
        delete windowsBridge;
        delete bridge;
        delete indexBridge;
        delete index;
        delete instance;
    }

    static Answer get(const std::string& target) { return fetch(bridge->endpoint(), target); }
    // The keyword goes into the target as it stands, so the caller has to encode it; that is what
    // lets tests send raw bytes and broken escapes. The default for through is evaluated at each
    // call, and so finds the bridge that SetUpTestSuite started, not the null pointer it holds
    // before.
    static Answer search(const std::string& vq, int startIndex = 1,
                         const ServiceProcess* through = bridge, int maxResults = 20)
    {
        return fetch(through->endpoint(), "/feeds/api/videos?vq=" + vq +
                                              "&start-index=" + std::to_string(startIndex) +
                                              "&max-results=" + std::to_string(maxResults));
    }
    // What the instance (or another stand-in) was asked since `before` lines of its log.
    static std::vector<std::string> instanceTargetsSince(std::size_t before,
                                                         const ServiceProcess* asked = instance)
    {
        // A log line starts with the request target, followed by a tab. Whatever comes after the
        // tab is cut off, so the tests can compare targets exactly; with no new lines the result
        // is empty.
        const std::vector<std::string> lines = asked->logLines();
        std::vector<std::string> targets;
        for (std::size_t i = before; i < lines.size(); ++i)
            targets.push_back(lines[i].substr(0, lines[i].find('\t')));
        return targets;
    }

    static ServiceProcess* instance;
    static ServiceProcess* index; // a search index whose videos are on `instance`
    static ServiceProcess* bridge;
    static ServiceProcess* windowsBridge;
    static ServiceProcess* indexBridge;
};

// The pointers are null until SetUpTestSuite runs, so they cannot be used in the parameter lists
// or constants of this file, which are built outside of a running suite.
ServiceProcess* FeedBridge::instance = nullptr;
ServiceProcess* FeedBridge::index = nullptr;
ServiceProcess* FeedBridge::indexBridge = nullptr;
ServiceProcess* FeedBridge::bridge = nullptr;
ServiceProcess* FeedBridge::windowsBridge = nullptr;

TEST_F(FeedBridge, OneInstanceSearchGivesAnEntryPerVideoThatCanBeShownAndPlayed)
{
    // Taken before the search, so that requests made by earlier tests on the shared instance are
    // not counted.
    const std::size_t before = instance->logLines().size();
    const Answer answer = search("quorlin");
    ASSERT_EQ(answer.status, 200) << answer.body;
    EXPECT_EQ(answer.contentType, "application/atom+xml; charset=UTF-8");
    // The whole list is compared, which also proves that a single request was made. The player
    // counts from 1 and the instance from 0, so start-index 1 becomes start=0.
    EXPECT_EQ(instanceTargetsSince(before),
              std::vector<std::string>{"/api/v1/search/videos?search=quorlin&start=0&count=20" +
                                       searchFilters});

    const PlayerFeed feed = readAsThePlayer(answer.body);
    // The instance leaves out the private video, the one whose owner waits for transcoding, the
    // live and the one marked sensitive, from the page and from its total.
    EXPECT_EQ(feed.totalResults, 23);
    // The bridge leaves out the one without a thumbnail and keeps the one still transcoding that
    // the instance lists; titles arrive as the instance wrote them, markup and all, without the
    // characters XML cannot carry.
    const std::vector<std::string> firstTitles = {
        "For\u00eat d'automne",
        "Herbstwald im Nebel",
        "\u041d\u043e\u0447\u043d\u043e\u0439 \u043f\u043e\u0435\u0437\u0434",
        "\u6771\u4eac\u306e\u591c\u666f",
        "Rock & Roll <Live> \"quoted\" 'single' ]]>",
        "Bell rings twice ]]>",
        "Still transcoding",
        "Sample clip 11 \u00fcber alles"};
    // Twenty were asked for and one was dropped by the bridge, which leaves 19. The total stays at
    // the instance's 23, as the dropped one is still counted there: 19 and 1 here, 3 on the next
    // page. An ASSERT, since the loop and front() below read the entries without checking.
    ASSERT_EQ(feed.entries.size(), 19u);
    for (std::size_t i = 0; i < firstTitles.size(); ++i)
        EXPECT_EQ(feed.entries[i].Title, firstTitles[i]) << i;

    // The two addresses lead to different places: the player page goes through the bridge, while
    // the picture is loaded straight from the instance.
    const VideoEntry& first = feed.entries.front();
    EXPECT_EQ(first.PlayerUrl, bridge->endpoint() + "/watch?v=" + autumnForest);
    EXPECT_EQ(first.ThumbnailUrl,
              instance->endpoint() + "/lazy-static/thumbnails/" + autumnForest + ".jpg");
    for (const VideoEntry& entry : feed.entries) {
        EXPECT_TRUE(entry.PlayerUrl.starts_with(bridge->endpoint() + "/watch?v=9c9de5e8-"));
        // Fetches each picture for real, because an address of the right form could still lead
        // nowhere.
        const Answer picture =
            fetch(instance->endpoint(), entry.ThumbnailUrl.substr(instance->endpoint().size()));
        EXPECT_EQ(picture.contentType, "image/jpeg") << entry.ThumbnailUrl;
    }
}

TEST_F(FeedBridge, NextPageAsksTheInstanceFromTheMatchingOffset)
{
    const std::size_t before = instance->logLines().size();
    // Start-index 21 has to become start=20. The 23 results less the 20 of the first page leave 3,
    // even though the player was shown only 19 entries before: offsets follow the instance's count
    // and not the number of entries listed.
    const Answer answer = search("quorlin", 21);
    ASSERT_EQ(answer.status, 200) << answer.body;
    EXPECT_EQ(instanceTargetsSince(before),
              std::vector<std::string>{"/api/v1/search/videos?search=quorlin&start=20&count=20" +
                                       searchFilters});
    const PlayerFeed feed = readAsThePlayer(answer.body);
    EXPECT_EQ(feed.totalResults, 23);
    ASSERT_EQ(feed.entries.size(), 3u);
    EXPECT_EQ(feed.entries.front().Title, "Sample clip 23 \u00fcber alles");
    EXPECT_EQ(feed.entries.back().Title, "Sample clip 25 \u00fcber alles");
}

TEST_F(FeedBridge, NeverListsMoreVideosThanThePlayerAskedFor)
{
    const std::size_t before = instance->logLines().size();
    const Answer answer = search("overfull", 1, bridge, 5);
    ASSERT_EQ(answer.status, 200) << answer.body;
    EXPECT_EQ(instanceTargetsSince(before),
              std::vector<std::string>{"/api/v1/search/videos?search=overfull&start=0&count=5" +
                                       searchFilters});
    EXPECT_EQ(readAsThePlayer(answer.body).entries.size(), 5u); // the instance sent 10
    // None asked for, none listed, as the demo service does (the instance takes count=0 for its
    // default of 15, so it is asked for one).
    const Answer none = search("autumn", 1, bridge, 0);
    ASSERT_EQ(none.status, 200) << none.body;
    EXPECT_TRUE(readAsThePlayer(none.body).entries.empty());
}

TEST_F(FeedBridge, SensitiveVideosAreListedOnlyWithTheSwitch)
{
    // Needs a bridge of its own because the switch is given at start and the shared ones run
    // without it. It lives on the stack and ends with the test.
    const ServiceProcess sensitiveBridge(FEED_BRIDGE_BINARY, {"--instance", instance->endpoint(),
                                                              "--nsfw", "--library", DEMO_LIBRARY});
    const std::size_t before = instance->logLines().size();
    const Answer answer = search("autumn", 1, &sensitiveBridge);
    ASSERT_EQ(answer.status, 200) << answer.body;
    EXPECT_EQ(instanceTargetsSince(before),
              std::vector<std::string>{
                  "/api/v1/search/videos?search=autumn&start=0&count=20&isLive=false&nsfw=both"});
    const PlayerFeed feed = readAsThePlayer(answer.body);
    ASSERT_EQ(feed.entries.size(), 3u);
    EXPECT_EQ(feed.entries.back().Title, "Autumn after dark");
    // The same keyword through the shared bridge gives one entry fewer, which shows that the third
    // comes from the switch and not from the catalogue alone.
    EXPECT_EQ(readAsThePlayer(search("autumn").body).entries.size(), 2u);
}

class FeedBridgeFeedCase : public FeedBridge, public testing::WithParamInterface<FeedCase>
{
};

TEST_P(FeedBridgeFeedCase, ShowsItsTitlesWithPlayerAndThumbnailAddresses)
{
    // The keywords of the table are plain text, so they are encoded here; search would otherwise
    // put characters such as "&" into the query as they are.
    const Answer answer = search(encodeQueryValue(GetParam().keyword));
    ASSERT_EQ(answer.status, 200) << answer.body;
    std::vector<std::string> titles;
    for (const VideoEntry& entry : readAsThePlayer(answer.body).entries) {
        titles.push_back(entry.Title);
        // The id is whatever follows the last "=". The checks below rebuild both addresses from
        // it, so they also prove that the player page and the picture belong to the same video.
        const std::string id = entry.PlayerUrl.substr(entry.PlayerUrl.rfind('=') + 1);
        EXPECT_EQ(entry.PlayerUrl, bridge->endpoint() + "/watch?v=" + id);
        EXPECT_EQ(entry.ThumbnailUrl,
                  instance->endpoint() + "/lazy-static/thumbnails/" + id + ".jpg");
    }
    // Compared as a whole after the loop, so a missing, extra or misplaced title fails too.
    EXPECT_EQ(titles, GetParam().bridgeTitles);
}

INSTANTIATE_TEST_SUITE_P(Feeds, FeedBridgeFeedCase, testing::ValuesIn(feedCases()));

class FeedBridgeBlankKeyword : public FeedBridge, public testing::WithParamInterface<std::string>
{
};

TEST_P(FeedBridgeBlankKeyword, GivesAnEmptyFeedWithoutAskingTheInstance)
{
    const std::size_t before = instance->logLines().size();
    const Answer answer = search(GetParam());
    // A blank keyword is not an error to the player: it gets a valid feed with a total of 0 rather
    // than an error status.
    ASSERT_EQ(answer.status, 200) << answer.body;
    const PlayerFeed feed = readAsThePlayer(answer.body);
    EXPECT_EQ(feed.totalResults, 0);
    EXPECT_TRUE(feed.entries.empty());
    EXPECT_TRUE(instanceTargetsSince(before).empty());
}

// Nothing, blanks, a tab, a no-break space in UTF-8.
INSTANTIATE_TEST_SUITE_P(Keywords, FeedBridgeBlankKeyword,
                         testing::Values("", "%20", "%20%20%09", "%C2%A0"));

struct KeywordCase
{
    // Chooses the bridge: "UTF-8" means the shared one, any other value the one started with
    // WINDOWS-1252.
    const char* codePage;
    std::string vq;     // as the player sends it
    std::string search; // as the instance must get it
};

// GoogleTest finds this overload by the type of its argument and uses it to print the parameter.
// The keyword may hold bytes that are not valid UTF-8, so those outside printable ASCII are
// written as escapes.
void PrintTo(const KeywordCase& c, std::ostream* out)
{
    *out << c.codePage << " vq=";
    for (char byte : c.vq) {
        // Where char is signed, a byte such as 0x80 would be negative and fail as an index below.
        // As unsigned it splits into 8 and 0, which prints as \x80.
        const auto u = static_cast<unsigned char>(byte);
        if (u >= 32 && u < 127) {
            *out << byte;
        } else {
            static constexpr char hex[] = "0123456789ABCDEF";
            *out << "\\x" << hex[u >> 4] << hex[u & 15];
        }
    }
}

class FeedBridgeKeyword : public FeedBridge, public testing::WithParamInterface<KeywordCase>
{
};

TEST_P(FeedBridgeKeyword, ReachesTheInstanceAsUtf8)
{
    const KeywordCase& c = GetParam();
    const std::size_t before = instance->logLines().size();
    // Both bridges use the same instance, so the one log shows the request whichever of them was
    // asked.
    const Answer answer =
        search(c.vq, 1, std::string(c.codePage) == "UTF-8" ? bridge : windowsBridge);
    EXPECT_EQ(answer.status, 200) << answer.body;
    EXPECT_EQ(instanceTargetsSince(before),
              std::vector<std::string>{"/api/v1/search/videos?search=" + c.search +
                                       "&start=0&count=20" + searchFilters});
}

// The bridge decodes the keyword, converts it from its code page and encodes it anew. Byte E9 in
// WINDOWS-1252 is "é" and leaves as C3 A9; byte 80 is the euro sign and leaves as E2 82 AC,
// whether it came raw or escaped. A "+" is a plus and not a blank, so it leaves as %2B. The bare
// "&" in "rock%20&%20roll" belongs to the keyword and must not end it, while the "&start-index="
// that follows does. Blanks at the ends are kept.
INSTANTIATE_TEST_SUITE_P(Keywords, FeedBridgeKeyword,
                         testing::Values(KeywordCase{"UTF-8", "%20cats%20", "%20cats%20"},
                                         KeywordCase{"UTF-8", "rock%20&%20roll",
                                                     "rock%20%26%20roll"},
                                         KeywordCase{"UTF-8", "a+b=c/d", "a%2Bb%3Dc%2Fd"},
                                         KeywordCase{"UTF-8", "50%25%20%5Bx%5D", "50%25%20%5Bx%5D"},
                                         KeywordCase{"UTF-8", "caf%C3%A9", "caf%C3%A9"},
                                         KeywordCase{"UTF-8", "\xE2\x82\xAC", "%E2%82%AC"},
                                         KeywordCase{"WINDOWS-1252", "caf%E9", "caf%C3%A9"},
                                         KeywordCase{"WINDOWS-1252", "\x80", "%E2%82%AC"}));

class FeedBridgeBadKeyword : public FeedBridge, public testing::WithParamInterface<std::string>
{
};

// Decoding has to be strict, since a lenient decoder would pass on a changed keyword. E9 opens a
// three-byte sequence that never comes, C0 AF spells 2F in two bytes, ED A0 80 stands for the
// surrogate D800, and F0 9F lacks its last two bytes.
TEST_P(FeedBridgeBadKeyword, IsRefusedWithoutAskingTheInstance)
{
    const std::size_t before = instance->logLines().size();
    const Answer answer = search(GetParam());
    EXPECT_EQ(answer.status, 400);
    // The text names the code page, so a wrong --codepage setting can be recognized from the
    // answer.
    EXPECT_NE(answer.body.find("not text in the code page UTF-8"), std::string::npos)
        << answer.body;
    EXPECT_TRUE(instanceTargetsSince(before).empty());
}

// A lone Latin-1 byte, an overlong "/", a UTF-16 surrogate, a sequence cut short.
INSTANTIATE_TEST_SUITE_P(Keywords, FeedBridgeBadKeyword,
                         testing::Values("caf%E9", "%C0%AF", "%ED%A0%80", "abc%F0%9F"));

struct TroubleCase
{
    std::string keyword; // makes the fake instance answer as a troubled one would
    long status;         // what the player gets
    std::string reason;  // a part of the answer's text
};

void PrintTo(const TroubleCase& c, std::ostream* out)
{
    *out << c.keyword;
}

class FeedBridgeTrouble : public FeedBridge, public testing::WithParamInterface<TroubleCase>
{
};

// Each kind of trouble has to end in a plain text message with a status of its own, never in a
// feed that is cut short or looks empty, which the player could take for a search without results.
TEST_P(FeedBridgeTrouble, GivesAnErrorStatusAndNoFeed)
{
    const TroubleCase& c = GetParam();
    const Answer answer = search(c.keyword);
    EXPECT_EQ(answer.status, c.status);
    EXPECT_EQ(answer.contentType, "text/plain; charset=utf-8");
    EXPECT_NE(answer.body.find(c.reason), std::string::npos) << answer.body;
    EXPECT_EQ(answer.body.find("<entry"), std::string::npos);
    // The waiting time is handed on as a header with the 429. For the other cases the comparison
    // with "" means the header must be absent.
    EXPECT_EQ(header(answer, "Retry-After"), c.status == 429 ? "7" : "");
}

// A rate limit keeps its status, as the caller can act on it by waiting; the other failures become
// 502. The reasons point at the exact field: data[1].name is the name of the second item. The two
// redirect cases show that the bridge does not follow an instance to another kind of address, such
// as a local file.
INSTANTIATE_TEST_SUITE_P(
    Answers, FeedBridgeTrouble,
    testing::Values(TroubleCase{"ratelimit", 429, "Retry-After: 7"},
                    TroubleCase{"servererror", 502, "status 500"},
                    TroubleCase{"missingfield", 502, "data[1].name is missing"},
                    TroubleCase{"wrongtype", 502, "total is not an integer"},
                    TroubleCase{"notjson", 502, "not JSON"},
                    TroubleCase{"redirecttofile", 502, "cannot be reached: Unsupported protocol"},
                    TroubleCase{"redirecttoftp", 502, "cannot be reached: Unsupported protocol"},
                    TroubleCase{"oversized", 502, "larger than"}));

TEST_F(FeedBridge, UnreachableInstanceIsBadGateway)
{
    // Declared before the bridge and so destroyed after it, which keeps the port refusing
    // connections for as long as the bridge runs.
    const RefusingLoopbackPort refusing;
    const ServiceProcess lonely(FEED_BRIDGE_BINARY,
                                {"--instance", refusing.baseUrl(), "--library", DEMO_LIBRARY});
    const Answer answer = search("cats", 1, &lonely);
    EXPECT_EQ(answer.status, 502);
    EXPECT_NE(answer.body.find("cannot be reached"), std::string::npos) << answer.body;
}

struct MovieCase
{
    std::string id;
    long status;
    std::string location; // after the instance's address; empty when none
};

// Prints the id alone, which is enough to tell the cases apart in a failure.
void PrintTo(const MovieCase& c, std::ostream* out)
{
    *out << c.id;
}

class FeedBridgeMovie : public FeedBridge, public testing::WithParamInterface<MovieCase>
{
};

TEST_P(FeedBridgeMovie, RedirectsToWhatThePlayerCanPlay)
{
    const MovieCase& c = GetParam();
    // The player appends its options with "&" and no "?" before them, so the bridge has to end the
    // id at the first "&" of the path.
    const Answer answer = get("/v/" + c.id + "&autoplay=1");
    EXPECT_EQ(answer.status, c.status) << answer.body;
    // A case without a location demands that no Location header is sent at all, not just that it
    // leads elsewhere.
    EXPECT_EQ(header(answer, "Location"),
              c.location.empty() ? "" : instance->endpoint() + c.location);
}

// Built from hlsOnly, and constants of one source file are initialized in the order they are
// written, so this has to stay below that one and above the cases that use it.
const std::string hlsFolder = "/static/streaming-playlists/hls/" + hlsOnly + "/";

// A pane 198 lines high is not filled by 144 lines but is by 240, so 240 is chosen and 720 passed
// over. Videos with nothing to play, hidden ones and unknown ones give the same 404; 502 is kept
// for details that the bridge could not use.
INSTANTIATE_TEST_SUITE_P(
    Videos, FeedBridgeMovie,
    testing::Values(
        // The smallest file that fills the 270 x 198 pane: not the first, not the smallest
        // picture (144p), not the sound-only one.
        MovieCase{autumnForest, 302, "/static/web-videos/" + autumnForest + "-240.webm"},
        MovieCase{"fakeShort1", 302, "/static/web-videos/" + autumnForest + "-240.webm"},
        // The variant playlist of that size, not the master (which mpv would play at the size
        // the bandwidth allows).
        MovieCase{hlsOnly, 302, hlsFolder + hlsStem + "-240.m3u8"}, MovieCase{live, 404, ""},
        MovieCase{transcoding, 404, ""}, MovieCase{privateVideo, 404, ""},
        MovieCase{fakeUuid(99), 404, ""}, MovieCase{brokenDetails, 502, ""}));

TEST_F(FeedBridge, MovieRedirectLeadsToTheVideoFile)
{
    const Answer redirect = get("/v/" + autumnForest + "&autoplay=1");
    const std::string location = header(redirect, "Location");
    // Stops the test here if the redirect is missing or leads elsewhere, since the next line cuts
    // the endpoint's length off the front and substr throws when the string is shorter.
    ASSERT_TRUE(location.starts_with(instance->endpoint())) << location;
    const Answer file = fetch(instance->endpoint(), location.substr(instance->endpoint().size()));
    EXPECT_EQ(file.status, 200);
    EXPECT_EQ(file.contentType, "video/webm");
    // These four bytes are the EBML signature that a WebM file starts with, so the body is checked
    // and not only the declared type.
    EXPECT_TRUE(file.body.starts_with("\x1A\x45\xDF\xA3"));
}

TEST_F(FeedBridge, HlsRedirectLeadsToAVariantWhoseSegmentsAreServed)
{
    const Answer redirect = get("/v/" + hlsOnly + "&autoplay=1");
    const std::string location = header(redirect, "Location");
    ASSERT_TRUE(location.starts_with(instance->endpoint())) << location;
    const Answer variant =
        fetch(instance->endpoint(), location.substr(instance->endpoint().size()));
    ASSERT_EQ(variant.status, 200);
    EXPECT_EQ(variant.contentType, "application/vnd.apple.mpegurl");
    // A media playlist (segments), not a master (variants), whose segments are byte ranges of
    // the rendition's fragmented MP4, which starts with its "ftyp" box.
    EXPECT_EQ(variant.body.find("#EXT-X-STREAM-INF"), std::string::npos) << variant.body;
    EXPECT_NE(variant.body.find("#EXT-X-BYTERANGE"), std::string::npos) << variant.body;
    // The playlist names its file relative to its own address, which is why the request below puts
    // the same folder in front of it.
    const std::string segments = hlsStem + "-240-fragmented.mp4";
    ASSERT_NE(variant.body.find("#EXT-X-MAP:URI=\"" + segments + "\""), std::string::npos);
    const Answer media = fetch(instance->endpoint(), hlsFolder + segments, {"Range: bytes=0-15"});
    // 206 shows that the range was honoured. A player depends on that here, as the segments are
    // parts of one file; a 200 would carry the whole file.
    EXPECT_EQ(media.status, 206);
    EXPECT_EQ(media.contentType, "video/mp4");
    // An MP4 box starts with four bytes of size followed by four of type, so the type is found at
    // offset 4.
    EXPECT_EQ(media.body.substr(4, 4), "ftyp");
}

TEST_F(FeedBridge, SearchIndexVideosAreShownAndPlayedFromTheirOrigin)
{
    // Two logs are followed, because the point of the test is which of the two servers is asked
    // for what.
    const std::size_t indexBefore = index->logLines().size();
    const std::size_t originBefore = instance->logLines().size();
    // Has to come before the movie and watch requests: this listing is how the bridge learns that
    // the video lives on the instance.
    const Answer answer = search("autumn", 1, indexBridge);
    ASSERT_EQ(answer.status, 200) << answer.body;
    EXPECT_EQ(instanceTargetsSince(indexBefore, index),
              std::vector<std::string>{"/api/v1/search/videos?search=autumn&start=0&count=20" +
                                       searchFilters});
    const PlayerFeed feed = readAsThePlayer(answer.body);
    ASSERT_EQ(feed.entries.size(), 2u);
    // The thumbnail on the origin, as the item's thumbnailUrl gives it, not on the index.
    EXPECT_EQ(feed.entries[1].ThumbnailUrl,
              instance->endpoint() + "/lazy-static/thumbnails/" + hlsOnly + ".jpg");
    EXPECT_EQ(feed.entries[1].PlayerUrl, indexBridge->endpoint() + "/watch?v=" + hlsOnly);

    // "Player" and "Browser" ask the origin, which holds the video's details and files.
    const Answer movie = fetch(indexBridge->endpoint(), "/v/" + hlsOnly + "&autoplay=1");
    EXPECT_EQ(movie.status, 302) << movie.body;
    EXPECT_EQ(header(movie, "Location"), instance->endpoint() + hlsFolder + hlsStem + "-240.m3u8");
    const Answer watch = fetch(indexBridge->endpoint(), "/watch?v=" + hlsOnly);
    EXPECT_EQ(header(watch, "Location"), instance->endpoint() + "/videos/watch/" + hlsOnly);
    // One request in all on the origin, for the details behind the movie redirect. The watch
    // redirect is made without asking.
    EXPECT_EQ(instanceTargetsSince(originBefore),
              std::vector<std::string>{"/api/v1/videos/" + hlsOnly});
    // Still just the search, so neither of the two redirects went back to the index.
    EXPECT_EQ(instanceTargetsSince(indexBefore, index).size(), 1u);

    // A video the index never listed here is asked of the index, which has no details.
    const Answer unknown = fetch(indexBridge->endpoint(), "/v/" + transcoding + "&autoplay=1");
    EXPECT_EQ(unknown.status, 404);
    // Holds only while no test of this suite makes indexBridge list this video. The existing
    // searches through it use "autumn", which does not bring it up; another keyword could.
    EXPECT_EQ(instanceTargetsSince(indexBefore, index).back(), "/api/v1/videos/" + transcoding);
}

TEST_F(FeedBridge, IdsThatAreNotIdsNeverReachTheInstance)
{
    // Covers the whole loop: the log is checked once at the end, after all six targets.
    const std::size_t before = instance->logLines().size();
    for (const std::string target : {"/v/..%2F..%2Fconfig&autoplay=1", "/v/a%20b&autoplay=1",
                                     "/v/&autoplay=1", "/watch?v=a'b", "/watch?v=", "/watch"}) {
        const Answer answer = get(target);
        EXPECT_EQ(answer.status, 404) << target;
        // A 404 alone is not enough: no address built from the rejected text may be handed out
        // either.
        EXPECT_EQ(header(answer, "Location"), "") << target;
    }
    EXPECT_TRUE(instanceTargetsSince(before).empty());
}

TEST_F(FeedBridge, WatchAddressRedirectsToTheInstancesWatchPage)
{
    const std::size_t before = instance->logLines().size();
    const Answer answer = get("/watch?v=" + autumnForest);
    EXPECT_EQ(answer.status, 302);
    EXPECT_EQ(header(answer, "Location"), instance->endpoint() + "/videos/watch/" + autumnForest);
    // The address is built from the id alone, so nothing is asked and an unknown but well-formed
    // id is not noticed here.
    EXPECT_TRUE(instanceTargetsSince(before).empty());
}

TEST_F(FeedBridge, ServesTheDemoServicesPlaceholderAndMakersPageAndLogsEachRequest)
{
    const Answer placeholder = get("/p.swf");
    EXPECT_EQ(placeholder.status, 200);
    // Compared byte for byte with the file in the library, so a shortened or converted answer
    // would fail.
    EXPECT_EQ(placeholder.body, fileBytes(std::string(DEMO_LIBRARY) + "/placeholder.webm"));
    const Answer page = get("/licensing/license3.html%20");
    // The escaped blank at the end is part of the address under test. The log check below expects
    // it still escaped, as it was sent.
    EXPECT_EQ(page.status, 200);
    EXPECT_NE(page.body.find("<h1>Quorlin Player</h1>"), std::string::npos);

    const std::vector<std::string> lines = bridge->logLines();
    // Guards the index size() - 2 below, which would wrap around on a shorter log. Only the last
    // two lines are looked at, as earlier tests have written to the same log.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_TRUE(lines[lines.size() - 2].starts_with("/p.swf\tGET"));
    EXPECT_TRUE(lines.back().starts_with("/licensing/license3.html%20\tGET"));
}

TEST_F(FeedBridge, ListsEachCaptionByTheInstancesNameLeavingOutRefusedHosts)
{
    const std::size_t before = instance->logLines().size();
    const Answer answer = fetch(bridge->endpoint(), "/captions?v=" + autumnForest);
    ASSERT_EQ(answer.status, 200) << answer.body;
    EXPECT_EQ(answer.contentType, "application/json; charset=utf-8");
    // The common start of the expected addresses; the language and ".vtt" are added to it.
    const std::string files = instance->endpoint() + "/lazy-static/video-captions/" + autumnForest;
    // German's file is on a loopback host that is not the instance: never handed on. English
    // comes as an older server gives it (captionPath only), French as a newer one (fileUrl).
    EXPECT_EQ(listing(answer), (std::vector<Listed>{{"en", "English", files + "-en.vtt"},
                                                    {"fr", "Fran\u00e7ais", files + "-fr.vtt"}}));
    EXPECT_EQ(instanceTargetsSince(before),
              std::vector<std::string>{"/api/v1/videos/" + autumnForest + "/captions"});
    // The list is compared with EXPECT above, which lets the test run on, so this stops it before
    // back() is called on an empty list.
    ASSERT_FALSE(listing(answer).empty());
    const Answer file = fetch(instance->endpoint(), pathOn(listing(answer).back().url, *instance));
    EXPECT_EQ(file.status, 200);
    EXPECT_TRUE(file.body.starts_with("WEBVTT")) << file.body;
}

TEST_F(FeedBridge, AVideoWithoutCaptionsHasAnEmptyListAndAnUnknownOneIsNotFound)
{
    EXPECT_EQ(fetch(bridge->endpoint(), "/captions?v=" + hlsOnly).body, R"({"captions":[]})");
    // Counted after the request for hlsOnly, so that one is not part of the single request
    // expected at the end.
    const std::size_t before = instance->logLines().size();
    EXPECT_EQ(fetch(bridge->endpoint(), "/captions?v=00000000-0000-4000-8000-000000000bad").status,
              404);
    for (const std::string target : {"/captions?v=a'b", "/captions?v=", "/captions"})
        EXPECT_EQ(fetch(bridge->endpoint(), target).status, 404) << target;
    EXPECT_EQ(instanceTargetsSince(before).size(), 1u); // only the well-formed unknown id
}

TEST_F(FeedBridge, AnIndexedVideosCaptionsAreAskedOfItsOrigin)
{
    // Makes the bridge learn the video's origin within this test, so it also passes when run alone
    // or in another order. Without it the question would go to the index.
    ASSERT_EQ(fetch(indexBridge->endpoint(), "/feeds/api/videos?vq=autumn&start-index=1").status,
              200);
    const std::size_t before = instance->logLines().size();
    const Answer answer = fetch(indexBridge->endpoint(), "/captions?v=" + autumnForest);
    ASSERT_EQ(answer.status, 200) << answer.body;
    // Two and not three: the rule about refused hosts holds for videos found through an index as
    // well.
    EXPECT_EQ(listing(answer).size(), 2u);
    EXPECT_EQ(instanceTargetsSince(before),
              std::vector<std::string>{"/api/v1/videos/" + autumnForest + "/captions"});
}

TEST_F(FeedBridge, TheDemoLibrarysCaptionIsListedAndServedOnTheBridge)
{
    // Runs on the library alone, with no instance given, so the caption address has to lead back
    // to the bridge itself.
    const ServiceProcess demo(FEED_BRIDGE_BINARY, {"--source", "demo", "--library", DEMO_LIBRARY});
    const ServiceProcess* demoBridge = &demo;
    const Answer answer = fetch(demoBridge->endpoint(), "/captions?v=" + demoCaptioned);
    ASSERT_EQ(answer.status, 200) << answer.body;
    const std::string url = demoBridge->endpoint() + "/captions/" + demoCaptioned + ".vtt";
    EXPECT_EQ(listing(answer), (std::vector<Listed>{{"en", "English", url}}));
    const Answer file = fetch(demoBridge->endpoint(), pathOn(url, *demoBridge));
    EXPECT_EQ(file.status, 200);
    EXPECT_NE(file.body.find("CAPTIONS ON"), std::string::npos) << file.body;
    // A known video without captions has an empty list with the list address, but 404 with the
    // file address below, where there is nothing to send.
    EXPECT_EQ(fetch(demoBridge->endpoint(), "/captions?v=" + demoUncaptioned).body,
              R"({"captions":[]})");
    EXPECT_EQ(fetch(demoBridge->endpoint(), "/captions/" + demoUncaptioned + ".vtt").status, 404);
    EXPECT_EQ(fetch(demoBridge->endpoint(), "/captions/nothing.vtt").status, 404);
}

TEST_F(FeedBridge, RenditionForAScreenIsTheSmallestThatFillsItBesideThePanesOwn)
{
    const std::string web = instance->endpoint() + "/static/web-videos/" + autumnForest;
    const std::string hls = instance->endpoint() + hlsFolder + hlsStem;
    // The size is the query text as sent; url is the rendition expected for that screen, pane the
    // one expected for the player's small pane, which must not change with the screen.
    struct Case
    {
        std::string id, size, url, pane;
    };
    const std::vector<Case> cases = {
        {autumnForest, "width=1280&height=800", web + "-720.webm", web + "-240.webm"},
        {autumnForest, "width=640&height=360", web + "-720.webm", web + "-240.webm"},
        {autumnForest, "width=3840&height=2160", web + "-720.webm", web + "-240.webm"},
        {autumnForest, "width=270&height=198", web + "-240.webm", web + "-240.webm"},
        {hlsOnly, "width=800&height=480", hls + "-480.m3u8", hls + "-240.m3u8"},
    };
    for (const Case& sized : cases) {
        const Answer answer = get("/rendition?v=" + sized.id + "&" + sized.size);
        ASSERT_EQ(answer.status, 200) << sized.size << " " << answer.body;
        const nlohmann::json document = nlohmann::json::parse(answer.body);
        EXPECT_EQ(document.at("url"), sized.url) << sized.size;
        EXPECT_EQ(document.at("pane"), sized.pane) << sized.size;
    }
    // Taken after the good cases, so that their requests do not count against the refused ones.
    const std::size_t before = instance->logLines().size();
    // A zero, a missing height, a number with a letter behind it and a width out of range. Each
    // has to be refused outright with 400, not read as 12 or replaced by a default, and before the
    // instance is asked.
    for (const std::string size :
         {"width=0&height=800", "width=1280", "width=12a&height=8", "width=99999&height=800"})
        EXPECT_EQ(get("/rendition?v=" + autumnForest + "&" + size).status, 400) << size;
    EXPECT_TRUE(instanceTargetsSince(before).empty());
}

} // namespace
