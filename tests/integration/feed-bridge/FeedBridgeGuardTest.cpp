// The real quorlin-feed-bridge against a hostile source: a search index on 127.0.0.2 whose
// answers name a victim service on 127.0.0.1 (as its videos' origin, a redirect's target, a
// thumbnail or file address), and an origin beside the index on 127.0.0.2. The bridge may ask
// the source and what shares its address, never the victim; what it hands the player never names
// the victim either.
#include "LoopbackHttpServer.h"
#include "PlayerFeed.h"
#include "ServiceProcess.h"

#include <gtest/gtest.h>
#include <memory>

using namespace quorlin;

namespace {

// Runs the bridge as a separate process between in-process servers, then checks both what it
// answers and whom it asked. The handlers of the index and the origin choose a reply from the
// request's target alone, so the keyword or video id a test sends picks the scenario. A request
// goes in through search() or fetch(), and the servers' recorded requests show where it led. A
// refusal therefore has two halves: the reason in the bridge's status line, and an empty request
// list at the victim. The fixture is built anew for each test, so a test that needs the bridge to
// know a video has to search first.
const std::string SourceAddress = "127.0.0.2";
const std::string VictimBytes = "victim's own bytes";

// Ids of the hostile index's videos.
const std::string OnVictim = "on-victim";             // url and thumbnail on the victim
const std::string NamedLocalhost = "named-localhost"; // url on "localhost", the victim's port
const std::string ThumbnailOnVictim = "thumbnail-on-victim"; // url on the origin beside
const std::string Redirected = "redirected";                 // details redirected to the victim
const std::string FileOnVictim = "file-on-victim";
const std::string Fine = "fine"; // all on the origin beside the index

std::string hostOf(const std::string& endpoint)
{
    return endpoint.substr(endpoint.find("://") + 3);
}

std::string statusLine(const Answer& answer)
{
    return answer.headers.substr(0, answer.headers.find("\r\n"));
}

// The search begins with the line break before the name, so a name inside another header's name or
// value does not match. Case matters. An absent header and one with an empty value both give "",
// which the tests read as "no Location".
std::string header(const Answer& answer, const std::string& name)
{
    const std::size_t at = answer.headers.find("\r\n" + name + ": ");
    if (at == std::string::npos)
        return {};
    // Skips the line break, the name and ": ", which is 2 + 8 + 2 = 12 characters for "Location".
    const std::size_t start = at + name.size() + 4;
    return answer.headers.substr(start, answer.headers.find("\r\n", start) - start);
}

// Builds one video of a search answer. The strings are pasted into the JSON without escaping, so
// ids and addresses must hold no quotes or backslashes.
std::string item(const std::string& id, const std::string& origin, const std::string& thumbnail)
{
    return R"({"uuid":")" + id + R"(","name":"Video )" + id +
           R"(","isLive":false,"privacy":{"id":1,"label":"Public"},"url":")" + origin +
           "/videos/watch/" + id + R"(","thumbnailUrl":")" + thumbnail + R"(/thumb.jpg"})";
}

RawResponse json(const std::string& body)
{
    return RawResponse::ok(body, "application/json; charset=utf-8");
}

// The address may also be a bare path, which the client resolves against the host it asked; the
// "hops" answers rely on that.
RawResponse redirectTo(const std::string& address)
{
    return RawResponse::http("HTTP/1.1 302 Found", {{"Location", address}}, "");
}

// Offers a single file and no streaming playlists, so the bridge has nothing else to fall back on
// when fileHost is refused. For "fine" the file is fileHost + "/static/web-videos/fine-240.webm",
// the address a test below expects as the Location.
std::string details(const std::string& id, const std::string& fileHost)
{
    return R"({"uuid":")" + id + R"(","isLive":false,"files":[{"fileUrl":")" + fileHost +
           "/static/web-videos/" + id +
           R"(-240.webm","resolution":{"id":240,"label":"240p"},"width":426,"height":240}],)"
           R"("streamingPlaylists":[]})";
}

class FeedBridgeGuard : public testing::Test
{
  protected:
    FeedBridgeGuard()
        : victim([](const RecordedRequest&) { return RawResponse::ok(VictimBytes); }),
          origin([this](const RecordedRequest& request) { return originAnswer(request); },
                 SourceAddress),
          index([this](const RecordedRequest& request) { return indexAnswer(request); },
                SourceAddress),
          bridge(FEED_BRIDGE_BINARY, {"--source", index.baseUrl(), "--library", DEMO_LIBRARY})
    {
    }

    // The "&" that ends a prefix closes the keyword, so only that exact keyword matches. "hops"
    // has none, because its digit comes next.
    RawResponse indexAnswer(const RecordedRequest& request)
    {
        const std::string& target = request.target;
        const std::string victimBase = victim.baseUrl();
        // "total" must be kept equal to the number of items listed. Each item but the last has one
        // thing wrong with it or its details, except "on-victim", whose url and thumbnail both
        // name the victim.
        if (target.starts_with("/api/v1/search/videos?search=origins&"))
            return json(R"({"total":6,"data":[)" + item(OnVictim, victimBase, victimBase) + "," +
                        item(NamedLocalhost, "http://localhost:" + std::to_string(victim.port()),
                             origin.baseUrl()) +
                        "," + item(ThumbnailOnVictim, origin.baseUrl(), victimBase) + "," +
                        item(Redirected, origin.baseUrl(), origin.baseUrl()) + "," +
                        item(FileOnVictim, origin.baseUrl(), origin.baseUrl()) + "," +
                        item(Fine, origin.baseUrl(), index.baseUrl()) + "]}");
        if (target.starts_with("/api/v1/search/videos?search=redirect&"))
            return redirectTo(victimBase + "/private/admin?delete=all");
        // "hopsN": N redirects on the index itself before the answer.
        if (target.starts_with("/api/v1/search/videos?search=hops")) {
            // Reads exactly one digit, so N runs from 0 to 9. With "hops3" the Locations name
            // hops2, hops1 and hops0, and hops0 gets the answer: three redirects, four requests.
            const int left = target[std::string("/api/v1/search/videos?search=hops").size()] - '0';
            if (left > 0)
                return redirectTo("/api/v1/search/videos?search=hops" + std::to_string(left - 1) +
                                  "&again");
            return json(R"({"total":1,"data":[)" + item(Fine, origin.baseUrl(), index.baseUrl()) +
                        "]}");
        }
        return RawResponse::http("HTTP/1.1 404 Not Found", {}, "");
    }

    // Answers the details request for the three videos whose search items name only allowed hosts.
    // The whole target has to match; anything else gets 404.
    RawResponse originAnswer(const RecordedRequest& request)
    {
        const std::string& target = request.target;
        if (target == "/api/v1/videos/" + Redirected)
            return redirectTo(victim.baseUrl() + "/api/v1/videos/" + Redirected);
        if (target == "/api/v1/videos/" + FileOnVictim)
            return json(details(FileOnVictim, victim.baseUrl()));
        if (target == "/api/v1/videos/" + Fine)
            return json(details(Fine, origin.baseUrl()));
        return RawResponse::http("HTTP/1.1 404 Not Found", {}, "");
    }

    // The keyword goes into the target unescaped, so it must be plain letters and digits. Twenty
    // results leave room for all six videos on one page.
    Answer search(const std::string& keyword) const
    {
        return fetch(bridge.endpoint(),
                     "/feeds/api/videos?vq=" + keyword + "&start-index=1&max-results=20");
    }

    // The order of these members matters: the bridge's arguments need the index's address, and the
    // handlers use the other servers through this. With the bridge last, every server exists
    // before it starts, and it is gone before they are destroyed.
    LoopbackHttpServer victim; // on 127.0.0.1
    LoopbackHttpServer origin; // an instance beside the index, on its address
    LoopbackHttpServer index;  // the configured source
    ServiceProcess bridge;
};

TEST_F(FeedBridgeGuard, EntriesWhoseOriginOrThumbnailIsRefusedAreLeftOut)
{
    const Answer answer = search("origins");
    ASSERT_EQ(answer.status, 200) << answer.body;
    const PlayerFeed feed = readAsThePlayer(answer.body);
    std::vector<std::string> players;
    for (const VideoEntry& entry : feed.entries)
        players.push_back(entry.PlayerUrl);
    // The origin and the thumbnails at the source's own address are kept.
    const std::string watch = bridge.endpoint() + "/watch?v=";
    // The order is the index's own. "redirected" and "file-on-victim" stay because their search
    // items name only allowed hosts; what is wrong with them shows only once their details are
    // asked for.
    EXPECT_EQ(players,
              (std::vector<std::string>{watch + Redirected, watch + FileOnVictim, watch + Fine}));
    EXPECT_EQ(answer.body.find(hostOf(victim.baseUrl())), std::string::npos) << answer.body;
    // Checked apart from the victim's address, since "localhost" names the same service in other
    // words.
    EXPECT_EQ(answer.body.find("localhost"), std::string::npos) << answer.body;
    EXPECT_TRUE(victim.requests().empty());
}

TEST_F(FeedBridgeGuard, PlayerAndBrowserOfARefusedHostSayWhyAndAskNothing)
{
    // Tells the bridge where each video lives: the index answers searches only, and the ids carry
    // no address. The refusals below name the hosts of videos that the feed left out, so those are
    // remembered too.
    ASSERT_EQ(search("origins").status, 200);
    const std::string victimHost = hostOf(victim.baseUrl());
    const std::string originHost = hostOf(origin.baseUrl());
    const std::string loopback = "127.0.0.1 is a loopback address";
    struct Case
    {
        std::string target;
        std::string statusLine; // its start
    };
    const std::vector<Case> cases = {
        {"/v/" + OnVictim + "&autoplay=1",
         "HTTP/1.1 502 " + victimHost + " is not asked: its address " + loopback},
        {"/watch?v=" + OnVictim,
         "HTTP/1.1 502 " + victimHost + " is not asked: its address " + loopback},
        // A name that resolves to loopback is refused at the address libcurl connects to.
        {"/v/" + NamedLocalhost + "&autoplay=1",
         "HTTP/1.1 502 localhost:" + std::to_string(victim.port()) + " is not asked: its address "},
        {"/watch?v=" + NamedLocalhost,
         "HTTP/1.1 502 localhost:" + std::to_string(victim.port()) + " is not asked: its address "},
        {"/v/" + Redirected + "&autoplay=1", "HTTP/1.1 502 " + originHost + " redirects to " +
                                                 victimHost + ", which is not asked: its address " +
                                                 loopback},
        {"/v/" + FileOnVictim + "&autoplay=1", "HTTP/1.1 502 " + originHost + " names " +
                                                   victimHost +
                                                   ", which is not asked: its address " + loopback},
    };
    for (const Case& c : cases) {
        const Answer answer = fetch(bridge.endpoint(), c.target);
        EXPECT_TRUE(statusLine(answer).starts_with(c.statusLine)) << statusLine(answer);
        // A refusal must not send the client to the victim in the bridge's place.
        EXPECT_EQ(header(answer, "Location"), "") << c.target;
        EXPECT_EQ(answer.body.find(VictimBytes), std::string::npos) << c.target;
    }
    EXPECT_TRUE(victim.requests().empty());

    // The origin at the source's address plays and shows its page.
    const Answer movie = fetch(bridge.endpoint(), "/v/" + Fine + "&autoplay=1");
    EXPECT_EQ(movie.status, 302) << movie.body;
    EXPECT_EQ(header(movie, "Location"), origin.baseUrl() + "/static/web-videos/fine-240.webm");
    const Answer watch = fetch(bridge.endpoint(), "/watch?v=" + Fine);
    EXPECT_EQ(header(watch, "Location"), origin.baseUrl() + "/videos/watch/" + Fine);
}

TEST_F(FeedBridgeGuard, RedirectsAreFollowedOnlyToAllowedHostsAndAtMostThreeTimes)
{
    const Answer toVictim = search("redirect");
    // The whole line is compared, so the reason names the host only, without the redirect's path
    // and query.
    EXPECT_EQ(statusLine(toVictim),
              "HTTP/1.1 502 " + hostOf(index.baseUrl()) + " redirects to " +
                  hostOf(victim.baseUrl()) +
                  ", which is not asked: its address 127.0.0.1 is a loopback address");
    EXPECT_EQ(toVictim.body.find(VictimBytes), std::string::npos);
    EXPECT_TRUE(victim.requests().empty());

    // Three redirects is the last number that passes and four the first that fails, so the two
    // searches pin the limit from both sides.
    const Answer three = search("hops3");
    EXPECT_EQ(three.status, 200) << three.body;
    EXPECT_EQ(readAsThePlayer(three.body).entries.size(), 1u);
    const Answer four = search("hops4");
    EXPECT_EQ(statusLine(four), "HTTP/1.1 502 " + hostOf(index.baseUrl()) +
                                    " cannot be reached: redirects more than 3 times");
}

struct RequestCase
{
    std::vector<std::string> headers; // besides curl's own, which has the bridge's Host
    // False means a 403 is expected; true means only that the answer is not 403, whatever else it
    // is.
    bool answered;
};

std::vector<RequestCase> requestCases(const std::string& bridge)
{
    const std::string port = bridge.substr(bridge.rfind(':') + 1);
    return {
        {{}, true}, // the player's own libcurl and mpv
        // Qt WebEngine's top-level load of the maker's page, and the browser xdg-open starts.
        {{"Sec-Fetch-Site: none", "Sec-Fetch-Mode: navigate", "Sec-Fetch-Dest: document"}, true},
        {{"Sec-Fetch-Site: same-origin", "Origin: " + bridge}, true},
        {{"Host: localhost:" + port}, false},
        {{"Host: rebound.example:" + port}, false},
        {{"Host: 127.0.0.1:1"}, false},
        {{"Host:"}, false},
        {{"Origin: http://rebound.example:" + port}, false},
        {{"Origin: null"}, false},
        {{"Sec-Fetch-Site: cross-site"}, false},
        {{"Sec-Fetch-Site: same-site"}, false},
    };
}

TEST_F(FeedBridgeGuard, AnswersOnlyThePlayerAndPassesNothingElseOn)
{
    const ServiceProcess demo(FEED_BRIDGE_BINARY, {"--source", "demo", "--library", DEMO_LIBRARY});
    // "hops0" is answered by the index at once, without a redirect, so a request let through shows
    // up in the index's list.
    const std::string feed = "/feeds/api/videos?vq=hops0&start-index=1&max-results=20";
    // The cast gives both pointers one type, without which the braced list's element type cannot
    // be deduced: bridge is not const here, demo is.
    for (const ServiceProcess* through : {static_cast<const ServiceProcess*>(&bridge), &demo}) {
        for (const RequestCase& c : requestCases(through->endpoint())) {
            for (const std::string& target :
                 {feed, std::string("/p.swf"), std::string("/licensing/license3.html"),
                  "/watch?v=" + Fine}) {
                // Counted anew before each request, because the answered cases add to the index's
                // list and only a refused one must leave it unchanged.
                const std::size_t asked = index.requests().size();
                const Answer answer = fetch(through->endpoint(), target, c.headers);
                const std::string context =
                    through->endpoint() + target + " " + testing::PrintToString(c.headers);
                if (c.answered) {
                    EXPECT_NE(answer.status, 403) << context;
                    continue;
                }
                EXPECT_TRUE(statusLine(answer).starts_with("HTTP/1.1 403 The request"))
                    << statusLine(answer) << " " << context;
                EXPECT_TRUE(statusLine(answer).ends_with(": the bridge answers only the player"))
                    << statusLine(answer);
                EXPECT_EQ(index.requests().size(), asked) << context;
                EXPECT_EQ(header(answer, "Location"), "") << context;
            }
        }
    }
}

} // namespace
