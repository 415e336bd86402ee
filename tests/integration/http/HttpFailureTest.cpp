// Every way a GET fails, and what the caller's stream holds afterwards.
#include "ErrorText.h"
#include "LoopbackHttpServer.h"
#include "http/HttpClient.h"

#include <chrono>
#include <gtest/gtest.h>
#include <ostream>
#include <thread>

using namespace quorlin;

namespace {

// Checks the text a failed GET raises and the bytes it leaves in the caller's stream. A table
// pairs answers on the wire with both, and one parameterized test runs each row, then sends a good
// request through the same client to show that it still works. The separate tests cover what a row
// does not: a reset, a refused port, an unknown host, reuse of the connection after an error body,
// and a server that stops in mid-answer. Table streams start with this prefix, so a client that
// clears or overwrites the stream is caught.
constexpr const char* StreamBefore = "kept|";

struct FailureCase
{
    // Ends up in the test's name, so it must be unique in the table and hold nothing but letters
    // and digits, with no blanks or dashes.
    const char* name;
    RawResponse response;
    std::string expectedText;
    std::string expectedStream; // after the kept prefix
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FailureCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const FailureCase& failure, std::ostream* out)
{
    *out << failure.name;
}

// Empty on purpose: it ties the TEST_P below to the table that is instantiated for it.
class HttpFailure : public testing::TestWithParam<FailureCase>
{
};

TEST_P(HttpFailure, RaisesTheTextAndKeepsWhatArrived)
{
    LoopbackHttpServer server([&](const RecordedRequest& request) {
        return request.target == "/feed" ? GetParam().response : RawResponse::ok("fine");
    });
    const auto client = createHttpClient();
    std::string stream = StreamBefore;
    EXPECT_EQ(errorText(*client, server.baseUrl() + "/feed", stream), GetParam().expectedText);
    EXPECT_EQ(stream, StreamBefore + GetParam().expectedStream);
    // Has to be counted before "/next" goes out, which adds a second request. A followed redirect
    // to "/elsewhere" would show up here.
    EXPECT_EQ(server.requests().size(), 1u) << "nothing is retried or followed";
    // The same client serves the next request.
    EXPECT_EQ(client->getVerbatim(server.baseUrl() + "/next"), "fine");
}

RawResponse cutOff(std::string bytes)
{
    return RawResponse::raw(std::move(bytes), AfterResponse::Close);
}

// A whole answer with a failing status, or with a Location even under 200, gives its status line
// and none of its body. An answer that breaks off gives the closed-connection text and the body so
// far: closedMidBody announces 100 bytes and keeps the 11 that came. In errorBodyCutOff the lost
// connection wins over the 404, and the error's "part" is dropped. In brokenChunk "zz" is no
// hexadecimal size, so the body ends after "GIF8". The header line of 1 << 20 letters fails in the
// head, before any body is read.
INSTANTIATE_TEST_SUITE_P(
    HttpClient, HttpFailure,
    testing::Values(
        FailureCase{"notFound",
                    RawResponse::http("HTTP/1.1 404 Not Found", {}, "<html>missing</html>"),
                    "HTTP/1.1 404 Not Found", ""},
        FailureCase{"redirectNotFollowed",
                    RawResponse::http("HTTP/1.1 302 Found", {{"Location", "/elsewhere"}}, "moved"),
                    "HTTP/1.1 302 Found", ""},
        FailureCase{"successWithLocation",
                    RawResponse::http("HTTP/1.1 200 OK", {{"location", "/elsewhere"}}, "body"),
                    "HTTP/1.1 200 OK", ""},
        FailureCase{"notModified",
                    RawResponse::raw("HTTP/1.1 304 Not Modified\r\n\r\n", AfterResponse::KeepOpen),
                    "HTTP/1.1 304 Not Modified", ""},
        FailureCase{"reasonAsReceived",
                    RawResponse::http("HTTP/1.0 503 Try Again Later, Please", {}, "busy"),
                    "HTTP/1.0 503 Try Again Later, Please", ""},
        FailureCase{"closedMidBody",
                    cutOff("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nGIF89a part"),
                    "Connection Closed Gracefully.", "GIF89a part"},
        FailureCase{"closedMidChunks",
                    cutOff("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nGIF8"),
                    "Connection Closed Gracefully.", "GIF8"},
        FailureCase{"closedBeforeAnswer", cutOff(""), "Connection Closed Gracefully.", ""},
        FailureCase{"closedMidHead", cutOff("HTTP/1.1 200 OK\r\nContent-Le"),
                    "Connection Closed Gracefully.", ""},
        FailureCase{"errorBodyCutOff",
                    cutOff("HTTP/1.1 404 Not Found\r\nContent-Length: 100\r\n\r\npart"),
                    "Connection Closed Gracefully.", ""},
        FailureCase{"brokenChunk",
                    RawResponse::raw("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                                     "4\r\nGIF8\r\nzz\r\nnot a chunk\r\n0\r\n\r\n",
                                     AfterResponse::KeepOpen),
                    "Connection Closed Gracefully.", "GIF8"},
        FailureCase{"headerLineOfAMegabyte",
                    cutOff("HTTP/1.1 200 OK\r\nX-Huge: " + std::string(1 << 20, 'h') +
                           "\r\nContent-Length: 4\r\n\r\nbody"),
                    "Out of memory", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HttpClient, ResetConnectionGivesTheSystemsSocketError)
{
    LoopbackHttpServer server([](const RecordedRequest&) {
        // 100 bytes are announced and 4 sent, so the client is still reading when the reset comes.
        // It must report the system's error, not the text for an orderly close.
        return RawResponse::raw("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\npart",
                                AfterResponse::Reset);
    });
    std::string stream;
    EXPECT_EQ(errorText(*createHttpClient(), server.baseUrl() + "/", stream),
              "Socket Error # 104\r\nConnection reset by peer");
    // Whatever arrived before the reset may stay, and nothing else.
    EXPECT_TRUE(std::string("part").starts_with(stream)) << stream;
}

TEST(HttpClient, RefusedConnectionGivesTheSystemsSocketError)
{
    const RefusingLoopbackPort refusing;
    const std::string address = refusing.baseUrl() + "/";
    std::string stream;
    EXPECT_EQ(errorText(*createHttpClient(), address, stream),
              "Socket Error # 111\r\nConnection refused");
    // Without a connection there is nothing to append.
    EXPECT_EQ(stream, "");
}

TEST(HttpClient, UnknownHostGivesHostNotFound)
{
    std::string stream;
    // A label of 64 letters is longer than DNS allows: the resolver refuses the name itself,
    // without asking a name server, so the machine's network plays no part.
    const std::string tooLongLabel(64, 'a');
    // The number is not one of Linux's errno values like 104 and 111 above, so it cannot be passed
    // on from errno. The full stop at the end belongs to the text.
    EXPECT_EQ(errorText(*createHttpClient(), "http://" + tooLongLabel + ".invalid/", stream),
              "Socket Error # 11001\r\nHost not found.");
}

TEST(HttpClient, ErrorBodyIsReadToItsEndSoTheConnectionServesTheNextRequest)
{
    LoopbackHttpServer server([](const RecordedRequest& request) {
        if (request.target == "/missing")
            return RawResponse::http("HTTP/1.1 404 Not Found", {}, std::string(70000, 'e'));
        return RawResponse::ok("fine");
    });
    const auto client = createHttpClient();
    EXPECT_THROW(client->getVerbatim(server.baseUrl() + "/missing"), HttpError);
    EXPECT_EQ(client->getVerbatim(server.baseUrl() + "/ok"), "fine");
    // Leaving the 70000 bytes unread would force a second connection, or let them be taken for the
    // start of the next answer.
    EXPECT_EQ(server.connectionCount(), 1);
}

TEST(HttpClient, ClientRecoversAfterAFailure)
{
    const auto client = createHttpClient();
    const RefusingLoopbackPort refusing;
    EXPECT_THROW(client->getVerbatim(refusing.baseUrl() + "/"), HttpError);
    // Started after the failure and at its own address: what has to recover is the client's state,
    // not the refused port.
    LoopbackHttpServer server([](const RecordedRequest&) { return RawResponse::ok("back"); });
    EXPECT_EQ(client->getVerbatim(server.baseUrl() + "/"), "back");
}

TEST(HttpClient, StalledAnswerEndsAsAClosedConnectionWhenTheServerStops)
{
    // These three are declared outside the block because the thread outlives the server and writes
    // to both strings until it is joined.
    std::string text;
    std::string stream;
    std::thread fetcher;
    {
        LoopbackHttpServer server([](const RecordedRequest&) {
            // Announces 10 bytes, sends 3 and then neither sends more nor closes, so the client
            // can only wait.
            return RawResponse::raw("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc",
                                    AfterResponse::Hang);
        });
        // The address is copied, as the server is gone before the thread is done. The strings are
        // shared by reference and must not be read here before join().
        fetcher = std::thread([&text, &stream, address = server.baseUrl() + "/slow"] {
            text = errorText(*createHttpClient(), address, stream);
        });
        // Without this wait the server could stop before the request reached it, and the client
        // would meet a refused port instead of a broken-off body.
        while (server.requests().empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } // the server stops while the client still waits for the rest of the body
    // Must come before the checks, so that the thread's writes are finished and visible, and
    // before the end of the test, as destroying a joinable std::thread terminates the program.
    fetcher.join();
    EXPECT_EQ(text, "Connection Closed Gracefully.");
    EXPECT_TRUE(std::string("abc").starts_with(stream)) << stream;
}

} // namespace
