// The real client against a real loopback server: what goes on the wire and what comes back.
#include "http/HttpClient.h"

#include "LoopbackHttpServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace quorlin;

using testing::ElementsAre;
using testing::StartsWith;

namespace {

// Runs real clients against a server in the same process and checks both ends: the string the
// client returns and the requests the server recorded. Tests that need no special answer use this
// handler, which puts the target into the body, so one comparison covers the way out and the way
// back. A test fetches first and then reads server.requests(), as the record grows with the
// requests. Referer, cookies and the kept connection live in the client, so tests of those make
// several calls on one client.
RawResponse echoTarget(const RecordedRequest& request)
{
    return RawResponse::ok("got " + request.target);
}

TEST(HttpClient, SendsTheRequestTargetByteForByte)
{
    LoopbackHttpServer server(echoTarget);
    const auto client = createHttpClient();
    // A blank already encoded, the bytes 127 and 128, and characters a form encoder would touch.
    const std::string target = "/feeds/api/videos?vq=%20a\x7F\x80\"+&=/b%5B&start-index=21";
    EXPECT_EQ(client->getVerbatim(server.baseUrl() + target), "got " + target);
    const auto requests = server.requests();
    // An ASSERT, since requests[0] below would be out of range if nothing had arrived. One entry
    // also shows that no extra request went out.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, target);
    EXPECT_EQ(requests[0].version, "HTTP/1.1");
}

TEST(HttpClient, AnAddressWithoutPathAsksForTheRoot)
{
    LoopbackHttpServer server(echoTarget);
    const auto client = createHttpClient();
    EXPECT_EQ(client->getVerbatim(server.baseUrl()), "got /");
    // With a query but no path, the slash goes in front of the question mark: "?q=1" is asked for
    // as "/?q=1".
    EXPECT_EQ(client->getVerbatim(server.baseUrl() + "?q=1"), "got /?q=1");
}

TEST(HttpClient, SendsExactlyTheExpectedHeaders)
{
    LoopbackHttpServer server(echoTarget);
    const auto client = createHttpClient();
    client->setReferer("http://video.example");
    client->getVerbatim(server.baseUrl() + "/a");

    // at(0) throws on an empty record, which fails the test instead of reading past the end.
    const RecordedRequest request = server.requests().at(0);
    // The match is on the complete set of names in any order, so a sixth header fails the test
    // just as a lost one does.
    EXPECT_THAT(request.headerNames(),
                testing::UnorderedElementsAre("Host", "Accept", "Accept-Encoding", "Referer",
                                              "User-Agent"));
    EXPECT_EQ(request.header("Host"), "127.0.0.1:" + std::to_string(server.port()));
    EXPECT_EQ(request.header("Accept"), "text/html, */*");
    EXPECT_EQ(request.header("Accept-Encoding"), "identity");
    EXPECT_EQ(request.header("Referer"), "http://video.example");
    // value_or turns an absent header into an empty text, which fails the prefix match. What
    // follows the last semicolon is left open.
    EXPECT_THAT(request.header("User-Agent").value_or(""),
                StartsWith("Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; "));
}

TEST(HttpClient, RefererHoldsUntilChangedAndIsAbsentBeforeFirstSet)
{
    LoopbackHttpServer server(echoTarget);
    const auto client = createHttpClient();
    client->getVerbatim(server.baseUrl() + "/1");
    client->setReferer("http://first.example");
    client->getVerbatim(server.baseUrl() + "/2");
    // No setReferer before this one: it shows that sending a referer does not use it up.
    client->getVerbatim(server.baseUrl() + "/3");
    client->setReferer("http://second.example");
    client->getVerbatim(server.baseUrl() + "/4");

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 4u);
    // nullopt asks for no header at all; one with an empty value would not do.
    EXPECT_EQ(requests[0].header("Referer"), std::nullopt);
    EXPECT_EQ(requests[1].header("Referer"), "http://first.example");
    EXPECT_EQ(requests[2].header("Referer"), "http://first.example");
    EXPECT_EQ(requests[3].header("Referer"), "http://second.example");
}

TEST(HttpClient, KeepsOneConnectionForSeveralRequests)
{
    LoopbackHttpServer server(echoTarget);
    const auto client = createHttpClient();
    client->getVerbatim(server.baseUrl() + "/feed");
    client->getVerbatim(server.baseUrl() + "/picture1");
    client->getVerbatim(server.baseUrl() + "/picture2");
    EXPECT_EQ(server.connectionCount(), 1);
    // Connections are numbered from 0, so the third request came in on the first one.
    EXPECT_EQ(server.requests().at(2).connection, 0);
}

TEST(HttpClient, ReconnectsWhenTheServerClosedTheKeptConnection)
{
    LoopbackHttpServer server([](const RecordedRequest& request) {
        RawResponse response = RawResponse::ok("body of " + request.target);
        // The answer itself is complete. The client is left with a connection that is already
        // dead, and must open a new one for the second request without the caller seeing an error.
        response.after = AfterResponse::Close;
        return response;
    });
    const auto client = createHttpClient();
    EXPECT_EQ(client->getVerbatim(server.baseUrl() + "/1"), "body of /1");
    EXPECT_EQ(client->getVerbatim(server.baseUrl() + "/2"), "body of /2");
    EXPECT_EQ(server.connectionCount(), 2);
}

TEST(HttpClient, ReturnsTheBodyByteForByte)
{
    std::string body;
    // The counter is an int because an 8-bit one would wrap before 256 and the loop would not end.
    // The values include 0, so a body cut at a null byte fails the comparison.
    for (int byte = 0; byte < 256; ++byte)
        body += static_cast<char>(byte);
    body += std::string(300000, 'x'); // more than one read's worth
    // The handler reads body by reference; body is declared before the server and so outlives it.
    LoopbackHttpServer server([&](const RecordedRequest&) {
        return RawResponse::http("HTTP/1.1 200 OK",
                                 {{"Content-Type", "image/jpeg"}, {"Content-Encoding", "gzip"}},
                                 body);
    });
    const auto client = createHttpClient();
    // Even a wrong "Content-Encoding" is not decoded: the body is the caller's as it came.
    EXPECT_EQ(client->getVerbatim(server.baseUrl() + "/p.jpg"), body);
}

TEST(HttpClient, ReadsABodyThatEndsWithTheConnection)
{
    LoopbackHttpServer server([](const RecordedRequest&) {
        // With neither a length nor chunks announced, the close is the only mark of the end, so
        // here it means a whole body and not one cut off.
        return RawResponse::raw("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nuntil the end",
                                AfterResponse::Close);
    });
    EXPECT_EQ(createHttpClient()->getVerbatim(server.baseUrl() + "/"), "until the end");
}

TEST(HttpClient, ReadsAChunkedBody)
{
    LoopbackHttpServer server([](const RecordedRequest&) {
        // A chunk of 5 bytes, "<feed", then one of 3, "/>" and a line feed, then the closing chunk
        // of 0: 8 bytes of body. The connection stays open, so the client has to find the end from
        // the 0 chunk.
        return RawResponse::raw("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                                "5\r\n<feed\r\n3\r\n/>\n\r\n0\r\n\r\n",
                                AfterResponse::KeepOpen);
    });
    EXPECT_EQ(createHttpClient()->getVerbatim(server.baseUrl() + "/"), "<feed/>\n");
}

TEST(HttpClient, StreamVariantAppendsToWhatTheStreamHeld)
{
    LoopbackHttpServer server(echoTarget);
    std::string stream = "before|";
    createHttpClient()->getEscapedOrPrefetched(server.baseUrl() + "/x", stream);
    EXPECT_EQ(stream, "before|got /x");
}

TEST(HttpClient, KeepsCookiesInMemoryAndSendsThemBackByPath)
{
    LoopbackHttpServer server([](const RecordedRequest& request) {
        if (request.target == "/login")
            return RawResponse::http(
                "HTTP/1.1 200 OK",
                {{"Set-Cookie", "session=abc; Path=/"}, {"Set-Cookie", "feed=1; Path=/feeds"}}, "");
        return RawResponse::ok("");
    });
    const auto client = createHttpClient();
    client->getVerbatim(server.baseUrl() + "/first");
    client->getVerbatim(server.baseUrl() + "/login");
    // The byte 127 in the query must not keep the path from matching the cookie's "/feeds".
    client->getVerbatim(server.baseUrl() + "/feeds/api/videos?vq=\x7F");
    client->getVerbatim(server.baseUrl() + "/picture.jpg");

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].header("Cookie"), std::nullopt);
    // Both paths match here. The cookie with the longer path goes first, although it was set
    // second.
    EXPECT_EQ(requests[2].header("Cookie"), "feed=1; session=abc");
    // "/picture.jpg" lies under "/" but not under "/feeds", so one cookie goes back.
    EXPECT_EQ(requests[3].header("Cookie"), "session=abc");
}

TEST(HttpClient, CookiesBelongToOneClient)
{
    LoopbackHttpServer server([](const RecordedRequest&) {
        return RawResponse::http("HTTP/1.1 200 OK", {{"Set-Cookie", "a=1"}}, "");
    });
    createHttpClient()->getVerbatim(server.baseUrl() + "/");
    // Same host and path as the call before, but a new client: cookies shared between clients
    // would send "a=1" here.
    createHttpClient()->getVerbatim(server.baseUrl() + "/");
    EXPECT_EQ(server.requests().at(1).header("Cookie"), std::nullopt);
}

} // namespace
