// Cookies set with "Set-Cookie2" against the real client and a loopback server: kept in memory
// and sent back like those of "Set-Cookie", to the same hosts and paths.
#include "SetCookie2.h"

#include "LoopbackHttpServer.h"
#include "http/HttpClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>

using namespace quorlin;

using testing::UnorderedElementsAre;

namespace {

// The "Cookie" header of a request as its name=value pairs, in any order.
std::vector<std::string> cookiesOf(const RecordedRequest& request)
{
    std::vector<std::string> pairs;
    const std::string header = request.header("Cookie").value_or("");
    std::size_t start = 0;
    while (start < header.size()) {
        auto end = header.find("; ", start);
        if (end == std::string::npos)
            end = header.size();
        pairs.push_back(header.substr(start, end - start));
        start = end + 2;
    }
    return pairs;
}

// Answers each path with the headers given for it, and every other path with a plain 200.
HttpHandler setting(std::map<std::string, std::vector<HttpHeader>> headersByPath)
{
    return [headersByPath](const RecordedRequest& request) {
        const auto found = headersByPath.find(request.target);
        return RawResponse::http(
            "HTTP/1.1 200 OK",
            found == headersByPath.end() ? std::vector<HttpHeader>{} : found->second, "");
    };
}

TEST(SetCookie2, CookiesAreKeptAndSentBackByPathBesideThoseOfSetCookie)
{
    LoopbackHttpServer server(
        setting({{"/login",
                  {{"Set-Cookie", "session=abc; Path=/"},
                   {"Set-Cookie2", "pref=\"a,b\"; Version=\"1\"; "
                                   "Path=\"/feeds\", theme=dark; Version=1"}}},
                 {"/vi/a/0.jpg", {{"set-cookie2", "seen=1; Version=1"}}}}));
    const auto client = createHttpClient();
    client->getVerbatim(server.baseUrl() + "/login");
    client->getVerbatim(server.baseUrl() + "/feeds/api/videos?vq=a");
    client->getVerbatim(server.baseUrl() + "/picture.jpg");
    std::string stream;
    client->getEscapedOrPrefetched(server.baseUrl() + "/vi/a/0.jpg", stream);
    client->getEscapedOrPrefetched(server.baseUrl() + "/vi/a/1.jpg", stream);

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_THAT(cookiesOf(requests[1]),
                UnorderedElementsAre("session=abc", "pref=\"a,b\"", "theme=dark"));
    EXPECT_THAT(cookiesOf(requests[2]), UnorderedElementsAre("session=abc", "theme=dark"));
    // Without a "Path" the cookie holds for the folder of the address that set it.
    EXPECT_THAT(cookiesOf(requests[4]),
                UnorderedElementsAre("session=abc", "theme=dark", "seen=1"));
}

TEST(SetCookie2, MaxAgeKeepsACookieAndZeroRemovesIt)
{
    LoopbackHttpServer server(
        setting({{"/set", {{"Set-Cookie2", "a=1; Version=1, b=2; Max-Age=3600; Version=1"}}},
                 {"/unset", {{"Set-Cookie2", "a=1; Max-Age=0; Version=1"}}}}));
    const auto client = createHttpClient();
    client->getVerbatim(server.baseUrl() + "/set");
    client->getVerbatim(server.baseUrl() + "/check");
    client->getVerbatim(server.baseUrl() + "/unset");
    client->getVerbatim(server.baseUrl() + "/check");

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_THAT(cookiesOf(requests[1]), UnorderedElementsAre("a=1", "b=2"));
    EXPECT_THAT(cookiesOf(requests[3]), UnorderedElementsAre("b=2"));
}

// A cookie goes back only to the host that set it; one for another domain, or one whose name
// or value would break the header, is not kept at all.
TEST(SetCookie2, CookiesStayWithTheirHostAndBadOnesAreDropped)
{
    LoopbackHttpServer server(setting(
        {{"/set",
          {{"Set-Cookie2", "own=1; Version=1, foreign=1; Domain=.example.com; Version=1"},
           {"Set-Cookie2", "$Version=1, bad\tname=1, tab=a\tb, =empty, semi=\"x;y=1\""}}}}));
    const auto client = createHttpClient();
    client->getVerbatim(server.baseUrl() + "/set");
    client->getVerbatim(server.baseUrl() + "/check");
    client->getVerbatim("http://localhost:" + std::to_string(server.port()) + "/check");

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_THAT(cookiesOf(requests[1]), UnorderedElementsAre("own=1"));
    EXPECT_EQ(requests[2].header("Cookie"), std::nullopt);
}

// Between hosts the client reaches by name ("*.localhost" is the loopback address): a cookie
// with a "Domain" goes to the other hosts of that domain, one for a domain the host is not in
// goes nowhere, and one without a "Path" stays in the folder of the address that set it.
TEST(SetCookie2, DomainAndDefaultPathHoldACookieToWhereItCameFrom)
{
    LoopbackHttpServer server(
        setting({{"/vi/a/0.jpg",
                  {{"Set-Cookie2", "dom=1; Domain=.one.localhost; Path=/; Version=1, "
                                   "foreign=1; Domain=.two.localhost; Path=/; Version=1, "
                                   "folder=1; Version=1"}}}}));
    const auto client = createHttpClient();
    const auto get = [&](const std::string& host, const std::string& path) {
        std::string stream;
        client->getEscapedOrPrefetched(
            "http://" + host + ':' + std::to_string(server.port()) + path, stream);
    };
    get("a.one.localhost", "/vi/a/0.jpg");
    get("a.one.localhost", "/vi/a/1.jpg");
    get("a.one.localhost", "/vi/b.jpg");
    get("b.one.localhost", "/vi/a/1.jpg");
    get("x.two.localhost", "/vi/a/1.jpg");

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_THAT(cookiesOf(requests[1]), UnorderedElementsAre("dom=1", "folder=1"));
    EXPECT_THAT(cookiesOf(requests[2]), UnorderedElementsAre("dom=1"));
    EXPECT_THAT(cookiesOf(requests[3]), UnorderedElementsAre("dom=1"));
    EXPECT_EQ(requests[4].header("Cookie"), std::nullopt);
}

// A site may not set a cookie for a public suffix, under which other people's sites live
// ("co.uk", "github.io"), however it writes the domain; a parent domain of its own still holds.
TEST(SetCookie2, NoCookieIsKeptForAPublicSuffix)
{
    struct Case
    {
        const char* address;
        const char* header;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"http://evil.co.uk/", "a=1; Domain=co.uk; Version=1", {}},
        {"http://evil.co.uk/", "a=1; Domain=.CO.UK; Version=1", {}},
        {"http://www.evil.co.uk/x", "a=1; Domain=\".co.uk\"; Version=1", {}},
        {"http://attacker.github.io/", "a=1; Domain=github.io; Path=/; Version=1", {}},
        {"http://www.victim.co.uk/",
         "a=1; Domain=victim.co.uk; Path=/; Version=1",
         {"victim.co.uk\tTRUE\t/\tFALSE\t0\ta\t1"}},
        {"http://a.b.example.com/",
         "a=1; Domain=.example.com; Path=/; Version=1",
         {"example.com\tTRUE\t/\tFALSE\t0\ta\t1"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(setCookie2Lines(c.header, splitAddress(c.address), 0), c.lines)
            << c.address << " " << c.header;
}

} // namespace
