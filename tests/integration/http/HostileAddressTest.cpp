// Addresses that a feed may carry, against the real client and a loopback server: what reaches
// the wire must be one request with the expected headers and nothing of the sender's choosing.
#include "LoopbackHttpServer.h"
#include "http/HttpClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace quorlin;

using testing::UnorderedElementsAre;

namespace {

RawResponse picture(const RecordedRequest&)
{
    return RawResponse::ok("GIF89a", "image/gif");
}

struct NetworkTarget
{
    const char* name;
    std::string pathAndQuery; // as it stands in the feed, after the host
    std::string sent;         // the request target the server must see
};

// A picture's address read from the feed goes out through the stream variant.
TEST(HostileAddress, PictureAddressCannotAddLinesOrSendItsFragment)
{
    const std::vector<NetworkTarget> cases = {
        {"line break and a header", "/vi/a/0.jpg?x=\r\nX-Injected: yes",
         "/vi/a/0.jpg?x=%0D%0AX-Injected:%20yes"},
        {"blank, tab, a control byte and DEL", std::string("/a b\tc\x01\x7F.jpg"),
         "/a%20b%09c%01%7F.jpg"},
        {"bytes above 127 and escapes stay", "/caf\xE9/%41%2F.jpg?q=\x80",
         "/caf\xE9/%41%2F.jpg?q=\x80"},
        {"fragment", "/vi/a/0.jpg#frag\r\nX-Injected: yes", "/vi/a/0.jpg"},
        {"query and fragment without a path", "?q=1#top", "/?q=1"},
    };
    for (const auto& [name, pathAndQuery, sent] : cases) {
        SCOPED_TRACE(name);
        LoopbackHttpServer server(picture);
        const auto client = createHttpClient();
        std::string stream;
        client->getEscapedOrPrefetched(server.baseUrl() + pathAndQuery, stream);
        EXPECT_EQ(stream, "GIF89a");
        const auto requests = server.requests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].method, "GET");
        EXPECT_EQ(requests[0].target, sent);
        EXPECT_EQ(requests[0].version, "HTTP/1.1");
        EXPECT_THAT(requests[0].headerNames(),
                    UnorderedElementsAre("Host", "Accept", "Accept-Encoding", "User-Agent"));
    }
}

// The feed query is encoded by the keyword's own table; the client adds nothing to it (byte
// 127 among it goes out as it is), but a fragment is never part of a request.
TEST(HostileAddress, BuiltAddressKeepsItsBytesAndLosesOnlyAFragment)
{
    LoopbackHttpServer server(picture);
    const auto client = createHttpClient();
    client->getVerbatim(server.baseUrl() + "/feeds/api/videos?vq=a\x7F\x80&max-results=20");
    client->getVerbatim(server.baseUrl() + "/feeds/api/videos?vq=a#frag");
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].target, "/feeds/api/videos?vq=a\x7F\x80&max-results=20");
    EXPECT_EQ(requests[1].target, "/feeds/api/videos?vq=a");
}

// The client authenticates to no one: a user name and password in an address are dropped,
// and the request goes to the host after the "@".
TEST(HostileAddress, CredentialsInAnAddressAreDroppedWithoutAHeader)
{
    LoopbackHttpServer server(picture);
    const auto client = createHttpClient();
    const std::string withCredentials =
        "http://user:secret@127.0.0.1:" + std::to_string(server.port());
    client->getVerbatim(withCredentials + "/feeds/api/videos?vq=a");
    std::string stream;
    client->getEscapedOrPrefetched(withCredentials + "/vi/a/0.jpg", stream);
    client->getEscapedOrPrefetched(
        "http://a@b@127.0.0.1:" + std::to_string(server.port()) + "/two-at", stream);

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 3u);
    for (const auto& request : requests) {
        SCOPED_TRACE(request.target);
        EXPECT_EQ(request.header("Authorization"), std::nullopt);
        EXPECT_EQ(request.header("Host"), "127.0.0.1:" + std::to_string(server.port()));
        EXPECT_EQ(request.head.find("secret"), std::string::npos);
    }
    EXPECT_EQ(requests[0].target, "/feeds/api/videos?vq=a");
    EXPECT_EQ(requests[1].target, "/vi/a/0.jpg");
}

// A line break in the host part cannot reach the wire either: the address is refused.
TEST(HostileAddress, LineBreakInTheHostIsRefused)
{
    LoopbackHttpServer server(picture);
    const auto client = createHttpClient();
    std::string stream;
    EXPECT_THROW(client->getEscapedOrPrefetched(
                     server.baseUrl() + "\r\nX-Injected: yes\r\n/vi/a/0.jpg", stream),
                 HttpError);
    for (const auto& request : server.requests())
        EXPECT_EQ(request.header("X-Injected"), std::nullopt);
}

} // namespace
