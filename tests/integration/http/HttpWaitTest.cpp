// A GET on the application's thread waits with the Qt event loop running; abandon() ends the
// wait; every connection probes a peer that has fallen silent. (The window's input hold during
// a wait is tested with the hold, in tests/integration/inputhold.)
#include "LoopbackHttpServer.h"
#include "OpenConnections.h"
#include "Whenever.h"
#include "http/HttpClient.h"

#include <QApplication>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <thread>

using namespace quorlin;

namespace {

using namespace std::chrono_literals;

TEST(HttpWait, TheEventLoopRunsUntilTheAnswerIsIn)
{
    // The server answers only once a timer of the waiting thread has run, or gives up.
    std::atomic<bool> timerRan{false};
    LoopbackHttpServer server([&](const RecordedRequest&) {
        for (int i = 0; i < 500 && !timerRan; ++i)
            std::this_thread::sleep_for(10ms);
        return RawResponse::ok(timerRan ? "after the timer" : "the timer never ran");
    });
    const auto client = createHttpClient();
    QTimer::singleShot(0, [&] { timerRan = true; });
    EXPECT_EQ(client->getVerbatim(server.baseUrl() + "/feed"), "after the timer");
}

// A GET started from the event loop during another one's wait: the outer answer comes in first,
// and the outer GET returns once the inner one has.
TEST(HttpWait, NestedWaitsEndWithTheirOwnAnswers)
{
    std::atomic<bool> innerAsked{false};
    std::atomic<bool> outerAnswered{false};
    LoopbackHttpServer server([&](const RecordedRequest& request) {
        if (request.target == "/outer") {
            for (int i = 0; i < 500 && !innerAsked; ++i)
                std::this_thread::sleep_for(10ms);
            outerAnswered = true;
            return RawResponse::ok("outer");
        }
        innerAsked = true;
        for (int i = 0; i < 500 && !outerAnswered; ++i)
            std::this_thread::sleep_for(10ms);
        std::this_thread::sleep_for(100ms); // the outer answer is read meanwhile
        return RawResponse::ok("inner");
    });
    const auto client = createHttpClient();
    std::string inner;
    whenever([&] {
        if (server.requests().empty())
            return false;
        inner = client->getVerbatim(server.baseUrl() + "/inner");
        return true;
    });
    // A wait that never ends is given up, so that the check fails instead of hanging.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [&] { client->abandon(); });
    giveUp.start(10s);
    EXPECT_EQ(client->getVerbatim(server.baseUrl() + "/outer"), "outer");
    EXPECT_EQ(inner, "inner");
    EXPECT_TRUE(outerAnswered);
}

TEST(HttpWait, AbandonEndsTheWaitAndEveryLaterRequest)
{
    LoopbackHttpServer server([](const RecordedRequest&) {
        return RawResponse::raw("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nnever",
                                AfterResponse::Hang);
    });
    const auto client = createHttpClient();
    whenever([&] {
        if (server.requests().empty())
            return false;
        client->abandon();
        return true;
    });
    std::string stream;
    EXPECT_THROW(client->getEscapedOrPrefetched(server.baseUrl() + "/feed", stream), HttpAbandoned);
    EXPECT_TRUE(stream.empty());
    EXPECT_THROW(client->getVerbatim(server.baseUrl() + "/picture"), HttpAbandoned);
    EXPECT_THROW(client->prefetch({server.baseUrl() + "/picture"}), HttpAbandoned);
    EXPECT_EQ(server.requests().size(), 1u);
}

struct SocketOption
{
    int level;
    int name;
    const char* what;
    int expected;
};

TEST(HttpWait, AKeptConnectionProbesAPeerThatFellSilent)
{
    LoopbackHttpServer server([](const RecordedRequest&) { return RawResponse::ok("x"); });
    const auto client = createHttpClient();
    client->getVerbatim(server.baseUrl() + "/feed");
    const std::vector<int> connections = connectionsTo(server.port());
    ASSERT_EQ(connections.size(), 1u) << "the connection is kept";
    const int fd = connections[0];
    // First probe after 30 s idle, then three more 10 s apart: a dead peer is found in a minute.
    for (const SocketOption& option :
         {SocketOption{SOL_SOCKET, SO_KEEPALIVE, "SO_KEEPALIVE", 1},
          SocketOption{IPPROTO_TCP, TCP_KEEPIDLE, "TCP_KEEPIDLE", 30},
          SocketOption{IPPROTO_TCP, TCP_KEEPINTVL, "TCP_KEEPINTVL", 10},
          SocketOption{IPPROTO_TCP, TCP_KEEPCNT, "TCP_KEEPCNT", 3}}) {
        int value = -1;
        socklen_t length = sizeof value;
        ASSERT_EQ(getsockopt(fd, option.level, option.name, &value, &length), 0) << option.what;
        EXPECT_EQ(value, option.expected) << option.what;
    }
}

} // namespace
