// The parts of the test server that other test suites rely on and the client tests do not show.
#include "LoopbackHttpServer.h"

#include "http/HttpClient.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace quorlin;

namespace {

// Uses the real client to check the server's answer without a handler, its answer when a handler
// throws, its record of a request, and a change of handler while it runs.
TEST(LoopbackHttpServer, AnswersNotFoundWithoutAHandler)
{
    LoopbackHttpServer server;
    try {
        createHttpClient()->getVerbatim(server.baseUrl() + "/anything");
        // Reached when nothing was thrown; without it the test would then pass unchecked.
        FAIL() << "no error";
    } catch (const HttpError& error) {
        EXPECT_STREQ(error.what(), "HTTP/1.1 404 Not Found");
    }
}

TEST(LoopbackHttpServer, HandlerErrorsBecomeServerErrors)
{
    // The return type is spelled out because a body that just throws would be deduced as void.
    LoopbackHttpServer server(
        [](const RecordedRequest&) -> RawResponse { throw std::runtime_error("broken fixture"); });
    EXPECT_THROW(createHttpClient()->getVerbatim(server.baseUrl() + "/"), HttpError);
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST(LoopbackHttpServer, RecordsTheRawHeadAndHeadersInOrder)
{
    LoopbackHttpServer server([](const RecordedRequest&) { return RawResponse::ok("x"); });
    const auto client = createHttpClient();
    client->setReferer("http://r.example");
    client->getVerbatim(server.baseUrl() + "/p?q=1");
    const RecordedRequest request = server.requests().at(0);
    EXPECT_TRUE(request.head.starts_with("GET /p?q=1 HTTP/1.1\r\n")) << request.head;
    // The recorded head stops before the line end of its last header.
    EXPECT_FALSE(request.head.ends_with("\r\n"));
    ASSERT_FALSE(request.headers.empty());
    EXPECT_EQ(request.headers.front().first, "Host");
    // Asked for in lower case although sent as "Referer": the lookup ignores case.
    EXPECT_EQ(request.header("referer"), "http://r.example");
}

TEST(LoopbackHttpServer, HandlerCanBeReplacedBetweenRequests)
{
    LoopbackHttpServer server([](const RecordedRequest&) { return RawResponse::ok("one"); });
    const auto client = createHttpClient();
    EXPECT_EQ(client->getVerbatim(server.baseUrl() + "/"), "one");
    // The new handler must also apply to a connection the client has kept open.
    server.setHandler([](const RecordedRequest&) { return RawResponse::ok("two"); });
    EXPECT_EQ(client->getVerbatim(server.baseUrl() + "/"), "two");
}

} // namespace
