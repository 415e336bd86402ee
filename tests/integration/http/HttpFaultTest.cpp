// The HTTP client against a server that misbehaves on the wire in ways a single failing answer
// does not show (HttpFailureTest has those): more than announced, endless redirects, a flood of
// cookies. It takes what the answer announced, never more, and serves the next request.
#include "ErrorText.h"
#include "LoopbackHttpServer.h"
#include "http/HttpClient.h"

#include <gtest/gtest.h>

using namespace quorlin;

namespace {

// Serves the broken answer at "/broken" and a good one everywhere else.
class HttpFault : public testing::Test
{
  protected:
    void serveBroken(RawResponse broken)
    {
        server.setHandler([broken](const RecordedRequest& request) {
            return request.target == "/broken" ? broken : RawResponse::ok("fine");
        });
    }
    std::string broken(std::string& stream)
    {
        return errorText(*client, server.baseUrl() + "/broken", stream);
    }
    std::string next() { return client->getVerbatim(server.baseUrl() + "/next"); }

    LoopbackHttpServer server;
    std::unique_ptr<HttpClient> client = createHttpClient();
};

TEST_F(HttpFault, BodyLongerThanAnnouncedIsCutToTheContentLength)
{
    serveBroken(RawResponse::raw("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nfirst" +
                                     std::string(100000, 'x'),
                                 AfterResponse::KeepOpen));
    std::string stream;
    EXPECT_EQ(broken(stream), "(no error)");
    EXPECT_EQ(stream, "first");
    // The excess is no answer to the next request.
    EXPECT_EQ(next(), "fine");
}

TEST_F(HttpFault, RedirectChainIsNeverFollowed)
{
    // Every answer sends the client one step further; it must not take a single step.
    server.setHandler([](const RecordedRequest& request) {
        const int step = request.target == "/broken" ? 0 : std::stoi(request.target.substr(3));
        return RawResponse::http("HTTP/1.1 302 Found",
                                 {{"Location", "/r/" + std::to_string(step + 1)}}, "moved");
    });
    for (int round = 0; round < 100; ++round) {
        std::string stream;
        ASSERT_EQ(broken(stream), "HTTP/1.1 302 Found");
        ASSERT_EQ(stream, "");
    }
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 100u);
    for (const RecordedRequest& request : requests)
        EXPECT_EQ(request.target, "/broken");
}

TEST_F(HttpFault, CookieFloodLeavesTheClientWorking)
{
    // 2000 cookies, 250 KB of head: under the client's limit for a whole head (300 KB), which a
    // head of a megabyte meets above.
    std::vector<HttpHeader> cookies;
    for (int i = 0; i < 2000; ++i)
        cookies.emplace_back("Set-Cookie",
                             "c" + std::to_string(i) + "=" + std::string(100, 'v') + "; Path=/");
    serveBroken(RawResponse::http("HTTP/1.1 200 OK", cookies, "flooded"));
    std::string stream;
    EXPECT_EQ(broken(stream), "(no error)");
    EXPECT_EQ(stream, "flooded");

    EXPECT_EQ(next(), "fine");
    const RecordedRequest after = server.requests().back();
    EXPECT_EQ(after.target, "/next");
    // Some of the cookies go back, in a header a server can still take.
    const auto cookie = after.header("Cookie");
    ASSERT_TRUE(cookie.has_value());
    EXPECT_NE(cookie->find("c0="), std::string::npos);
    EXPECT_LT(after.head.size(), 64u * 1024);
}

} // namespace
