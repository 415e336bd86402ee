// A GET on the application's thread waits with the Qt event loop running; abandon() ends the
// wait, and so does Escape; a modal box shown meanwhile takes its input; every connection probes
// a peer that has fallen silent.
#include "LoopbackHttpServer.h"
#include "OpenConnections.h"
#include "Whenever.h"
#include "http/HttpClient.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <thread>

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

TEST(HttpWait, EscapeGivesUpTheWaitAndWhatWasTypedIntoIt)
{
    LoopbackHttpServer server([](const RecordedRequest& request) {
        if (request.target == "/feed")
            return RawResponse::raw("", AfterResponse::Hang);
        return RawResponse::ok("fine");
    });
    const auto client = createHttpClient();
    QLineEdit box;
    box.show();
    whenever([&] {
        if (server.requests().empty())
            return false;
        QTest::keyClicks(&box, QStringLiteral("dogs"));
        QTest::keyClick(&box, Qt::Key_Escape);
        return true;
    });
    // Should Escape be held like other keys, the wait is given up after a while all the same.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [&] { client->abandon(); });
    giveUp.start(10s);
    EXPECT_THROW(client->getVerbatim(server.baseUrl() + "/feed"), HttpAbandoned);
    // Only that wait ended: the client serves the next request.
    EXPECT_EQ(client->getVerbatim(server.baseUrl() + "/next"), "fine");
    QCoreApplication::processEvents();
    EXPECT_TRUE(box.text().isEmpty()) << box.text().toStdString();
}

enum class BoxInput { Return, Escape, Click };

class BoxDuringAWait : public testing::TestWithParam<BoxInput>
{
};

// An error box raised while a GET waits (the window closed during a search, its settings not
// saved) answers its keys and clicks; Escape then closes the box and leaves the wait alone.
TEST_P(BoxDuringAWait, TakesItsInput)
{
    std::atomic<bool> boxClosed{false};
    LoopbackHttpServer server([&](const RecordedRequest&) {
        for (int i = 0; i < 1000 && !boxClosed; ++i)
            std::this_thread::sleep_for(10ms);
        return RawResponse::ok("answer");
    });
    const auto client = createHttpClient();
    bool boxShown = false;
    bool closedByGivingUp = false;
    whenever([&] {
        // The check runs again while the box is up: one box only.
        if (server.requests().empty() || boxShown)
            return false;
        boxShown = true;
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Quorlin Player"),
                        QStringLiteral("Cannot save."), QMessageBox::Ok);
        whenever([&] {
            if (QApplication::activeModalWidget() != &box)
                return false;
            switch (GetParam()) {
            case BoxInput::Return:
                QTest::keyClick(&box, Qt::Key_Return);
                break;
            case BoxInput::Escape:
                QTest::keyClick(&box, Qt::Key_Escape);
                break;
            case BoxInput::Click:
                QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
                break;
            }
            return true;
        });
        // A box that ignores its input is closed after a while, so that the check fails.
        QTimer::singleShot(5s, &box, [&] {
            closedByGivingUp = true;
            box.done(0);
        });
        box.exec();
        boxClosed = true;
        return true;
    });
    EXPECT_EQ(client->getVerbatim(server.baseUrl() + "/feed"), "answer");
    EXPECT_TRUE(boxClosed);
    EXPECT_FALSE(closedByGivingUp) << "the box did not take its input";
}

INSTANTIATE_TEST_SUITE_P(HttpWait, BoxDuringAWait,
                         testing::Values(BoxInput::Return, BoxInput::Escape, BoxInput::Click),
                         [](const auto& info) {
                             switch (info.param) {
                             case BoxInput::Return:
                                 return "Return";
                             case BoxInput::Escape:
                                 return "Escape";
                             case BoxInput::Click:
                                 return "Click";
                             }
                             return "?";
                         });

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
