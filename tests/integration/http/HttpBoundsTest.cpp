// The client's bounds against peers that would otherwise hold it without limit: an answer that
// never ends, a host that never answers or trickles, a feed naming many hosts.
#include "ErrorText.h"
#include "LoopbackHttpServer.h"
#include "OpenConnections.h"
#include "http/HttpClient.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <netinet/in.h>
#include <ostream>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

using namespace quorlin;

namespace {

using namespace std::chrono_literals;

const std::string TooLarge = "Socket Error # 90\r\nMessage too long";
const std::string TimedOutText = "Socket Error # 110\r\nConnection timed out";

// Short enough for a test; the program's own are half a minute and a minute.
const HttpTimeLimits TestLimits{500ms, 2s};

std::string chunk(const std::string& bytes)
{
    char length[32];
    std::snprintf(length, sizeof length, "%zx\r\n", bytes.size());
    return length + bytes + "\r\n";
}

// A picture is got as the viewer gets it after a page's prefetch, or on its own.
enum class Get { Feed, Picture, PrefetchedPicture };

struct SizeCase
{
    const char* name;
    Get get;
    // Made when the test runs: some bodies are large.
    std::function<RawResponse()> response;
    std::string expectedText;
    std::size_t expectedSize;
};

void PrintTo(const SizeCase& sizeCase, std::ostream* out)
{
    *out << sizeCase.name;
}

class AnswerSize : public testing::TestWithParam<SizeCase>
{
};

TEST_P(AnswerSize, IsCutAtItsLimitWithAnError)
{
    const RawResponse response = GetParam().response();
    LoopbackHttpServer server([&](const RecordedRequest& request) {
        return request.target == "/answer" ? response : RawResponse::ok("fine");
    });
    const auto client = createHttpClient();
    const std::string address = server.baseUrl() + "/answer";
    std::string text = "(no error)";
    std::string body;
    try {
        if (GetParam().get == Get::Feed) {
            body = client->getVerbatim(address);
        } else {
            if (GetParam().get == Get::PrefetchedPicture)
                client->prefetch({address});
            client->getEscapedOrPrefetched(address, body);
        }
    } catch (const HttpError& error) {
        text = error.what();
    }
    EXPECT_EQ(text, GetParam().expectedText);
    EXPECT_EQ(body.size(), GetParam().expectedSize);
    EXPECT_EQ(client->getVerbatim(server.baseUrl() + "/next"), "fine");
}

const std::string FloodPiece(64 * 1024, 'x');

std::function<RawResponse()> answerOfSize(std::size_t size)
{
    return [size] { return RawResponse::ok(std::string(size, 'b')); };
}

std::function<RawResponse()> endless(std::string head, std::string piece)
{
    return [head, piece] { return RawResponse::endless(head, piece, 0ms); };
}

INSTANTIATE_TEST_SUITE_P(
    HttpClient, AnswerSize,
    testing::Values(
        SizeCase{"endlessFeed", Get::Feed,
                 endless("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n", FloodPiece), TooLarge, 0},
        SizeCase{
            "endlessChunkedPicture", Get::Picture,
            endless("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n", chunk(FloodPiece)),
            TooLarge, MaxPictureAnswerBytes},
        SizeCase{"feedAtItsLimit", Get::Feed, answerOfSize(MaxFeedAnswerBytes), "(no error)",
                 MaxFeedAnswerBytes},
        SizeCase{"feedOneByteOver", Get::Feed, answerOfSize(MaxFeedAnswerBytes + 1), TooLarge, 0},
        SizeCase{"pictureAtItsLimit", Get::Picture, answerOfSize(MaxPictureAnswerBytes),
                 "(no error)", MaxPictureAnswerBytes},
        SizeCase{"pictureOneByteOver", Get::Picture, answerOfSize(MaxPictureAnswerBytes + 1),
                 TooLarge, MaxPictureAnswerBytes},
        SizeCase{"prefetchedPictureAtItsLimit", Get::PrefetchedPicture,
                 answerOfSize(MaxPictureAnswerBytes), "(no error)", MaxPictureAnswerBytes},
        SizeCase{"prefetchedPictureOneByteOver", Get::PrefetchedPicture,
                 answerOfSize(MaxPictureAnswerBytes + 1), TooLarge, MaxPictureAnswerBytes},
        // An error status keeps its own text, however long its body.
        SizeCase{"endlessNotFound", Get::Picture,
                 endless("HTTP/1.1 404 Not Found\r\nConnection: close\r\n\r\n", FloodPiece),
                 "HTTP/1.1 404 Not Found", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A loopback port that takes no connection: its listen queue is full and never served, so a
// connection attempt waits for an answer to its first packet.
class UnansweredPort
{
  public:
    UnansweredPort()
        : listener_(::socket(AF_INET, SOCK_STREAM, 0)), filler_(::socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 0) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
            ::connect(filler_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            throw std::runtime_error("cannot set up an unanswered port");
        port_ = ntohs(address.sin_port);
    }
    ~UnansweredPort()
    {
        ::close(filler_);
        ::close(listener_);
    }
    UnansweredPort(const UnansweredPort&) = delete;
    UnansweredPort& operator=(const UnansweredPort&) = delete;

    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

  private:
    int listener_;
    int filler_;
    std::uint16_t port_ = 0;
};

// The kernel gives up such a connection by itself after its SYN retries (about two minutes
// with the usual six), with the same text: only the time tells the client's own limit from it.
TEST(HttpTime, AConnectionNotMadeInTimeTimesOut)
{
    const UnansweredPort port;
    std::string stream;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(errorText(*createHttpClient(TestLimits), port.baseUrl() + "/feed", stream),
              TimedOutText);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 20s)
        << "ended by the kernel's SYN retries, not by the connect time-out";
    EXPECT_EQ(stream, "");
}

struct StallCase
{
    const char* name;
    RawResponse response;
    std::string expectedText;
};

void PrintTo(const StallCase& stallCase, std::ostream* out)
{
    *out << stallCase.name;
}

class Stall : public testing::TestWithParam<StallCase>
{
};

TEST_P(Stall, EndsATransferWithoutRealProgress)
{
    LoopbackHttpServer server([](const RecordedRequest&) { return GetParam().response; });
    const auto client = createHttpClient(TestLimits);
    std::string stream;
    EXPECT_EQ(errorText(*client, server.baseUrl() + "/feed", stream), GetParam().expectedText);
}

INSTANTIATE_TEST_SUITE_P(
    HttpTime, Stall,
    testing::Values(
        StallCase{"silentHost", RawResponse::raw("", AfterResponse::Hang), TimedOutText},
        StallCase{
            "silentAfterTheHead",
            RawResponse::raw("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n", AfterResponse::Hang),
            TimedOutText},
        StallCase{
            "oneByteASecond",
            RawResponse::endless("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n", "x", 1s),
            TimedOutText},
        // Slow, but each stall time brings real progress: it goes on to its end.
        StallCase{"slowButSteady",
                  RawResponse::endless("HTTP/1.1 200 OK\r\nContent-Length: 3000\r\n"
                                       "Connection: close\r\n\r\n",
                                       std::string(100, 's'), 50ms),
                  "(no error)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Counts the requests a server is handling at once. Each is held until more than the limit are
// in, or a moment has passed, so that a client keeping to the limit has every chance to exceed
// it and one that does not, does.
class InFlight
{
  public:
    explicit InFlight(int limit) : limit_(limit) {}

    void hold()
    {
        std::unique_lock lock(mutex_);
        most_ = std::max(most_, ++now_);
        changed_.notify_all();
        changed_.wait_for(lock, 300ms, [&] { return most_ > limit_; });
        --now_;
    }
    int most() const
    {
        std::lock_guard lock(mutex_);
        return most_;
    }

  private:
    const int limit_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    int now_ = 0;
    int most_ = 0;
};

// Every address on a host of its own (all names under "localhost" lead to 127.0.0.1). The server
// holds each request until more than the client's limit are in, or a moment has passed.
TEST(HttpConnections, ManyHostsTakeTurnsWithinTheLimitInAll)
{
    constexpr int HostCount = 3 * MaxConnections;
    InFlight inFlight(MaxConnections);
    LoopbackHttpServer server([&](const RecordedRequest& request) {
        inFlight.hold();
        return RawResponse::ok(request.header("Host").value_or("?"));
    });
    const std::string port = std::to_string(server.port());
    std::vector<std::string> addresses;
    for (int i = 0; i < HostCount; ++i)
        addresses.push_back("http://h" + std::to_string(i) + ".localhost:" + port + "/p.gif");
    const auto client = createHttpClient();
    client->prefetch(addresses);
    for (int i = 0; i < HostCount; ++i) {
        std::string stream;
        client->getEscapedOrPrefetched(addresses[static_cast<size_t>(i)], stream);
        EXPECT_EQ(stream, "h" + std::to_string(i) + ".localhost:" + port);
    }
    EXPECT_EQ(server.requests().size(), static_cast<size_t>(HostCount));
    EXPECT_EQ(server.connectionCount(), HostCount);
    EXPECT_LE(inFlight.most(), MaxConnections);
    // Connections kept for later requests count too.
    EXPECT_LE(connectionsTo(server.port()).size(), static_cast<size_t>(MaxConnections));
}

// A result page's twenty pictures, all from one host, go out at once, each on a connection of
// its own, and the next page's go out on the same connections; a few more than a page wait for
// the host's limit. The server holds each request until more than the host's limit are in, or
// a moment has passed.
TEST(HttpConnections, APageOfPicturesFromOneHostGoesAtOnceOnConnectionsKept)
{
    constexpr int PagePictures = 20;
    constexpr int AddressCount = PagePictures + 4;
    InFlight inFlight(ConnectionsPerHost);
    LoopbackHttpServer server([&](const RecordedRequest& request) {
        inFlight.hold();
        return RawResponse::ok(request.target);
    });
    const auto client = createHttpClient();
    const auto fetchPage = [&](const std::string& page, int count) {
        std::vector<std::string> addresses;
        for (int i = 0; i < count; ++i)
            addresses.push_back(server.baseUrl() + page + std::to_string(i) + ".jpg");
        client->prefetch(addresses);
        for (const std::string& address : addresses) {
            std::string stream;
            client->getEscapedOrPrefetched(address, stream);
            EXPECT_EQ(server.baseUrl() + stream, address);
        }
    };
    fetchPage("/first/", AddressCount);
    EXPECT_GE(inFlight.most(), PagePictures) << "a page's pictures took more than one round";
    EXPECT_LE(inFlight.most(), ConnectionsPerHost);
    const int opened = server.connectionCount();
    EXPECT_GE(opened, PagePictures);
    fetchPage("/next/", PagePictures);
    EXPECT_EQ(server.connectionCount(), opened) << "the next page opened connections of its own";
    EXPECT_EQ(server.requests().size(), static_cast<size_t>(AddressCount + PagePictures));
}

// Answers prefetched but not yet taken are held in memory: only so many are asked for ahead.
// A plain GET asked for after the prefetch waits behind those started (all on one host, whose
// connections are limited), so when it is in, the server has seen at most those (fewer when its
// threads have not yet recorded a request that is on its way).
TEST(HttpConnections, PrefetchesRunAtMostTheLimitAheadOfTheirTaking)
{
    LoopbackHttpServer server(
        [](const RecordedRequest& request) { return RawResponse::ok(request.target); });
    std::vector<std::string> addresses;
    for (int i = 0; i < 3 * MaxConnections; ++i)
        addresses.push_back(server.baseUrl() + "/p" + std::to_string(i));
    const auto client = createHttpClient();
    client->prefetch(addresses);
    EXPECT_EQ(client->getVerbatim(server.baseUrl() + "/marker"), "/marker");
    EXPECT_LE(server.requests().size(), static_cast<size_t>(MaxConnections) + 1);
    for (const std::string& address : addresses) {
        std::string stream;
        client->getEscapedOrPrefetched(address, stream);
        EXPECT_EQ(server.baseUrl() + stream, address);
    }
    EXPECT_EQ(server.requests().size(), addresses.size() + 1);
}

} // namespace
