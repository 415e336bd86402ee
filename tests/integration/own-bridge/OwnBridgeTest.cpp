// The player's own feed bridge as the program runs it: the real bridge program, started by the
// real process component on the socket the player holds, asked through the player's real HTTP
// client as the window asks it.
#include "BridgedComponents.h"
#include "ServiceProcess.h"
#include "feedbridge/FeedBridgeProcess.h"
#include "http/HttpClient.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QWidget>
#include <arpa/inet.h>
#include <csignal>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int WaitMs = 20000;
const std::string DemoSearch = "/feeds/api/videos?vq=demo&start-index=1&max-results=20";

// The bridges this process runs (the kernel names a process by the first 15 bytes).
std::vector<pid_t> runningBridges()
{
    std::vector<pid_t> bridges;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(tasks.filePath(task) + QStringLiteral("/children"));
        if (!children.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& pid : children.readAll().split(' ')) {
            QFile name(QStringLiteral("/proc/%1/comm").arg(QString::fromLatin1(pid)));
            if (!pid.isEmpty() && name.open(QIODevice::ReadOnly) &&
                name.readAll().startsWith("quorlin-feed-br"))
                bridges.push_back(pid.toInt());
        }
    }
    return bridges;
}

// A loopback port nothing listens on.
int deadPort()
{
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    return ntohs(address.sin_port);
}

class OwnBridge : public testing::Test
{
  protected:
    void make(const QString& source)
    {
        bridge = createFeedBridgeProcess(QStringLiteral(FEED_BRIDGE_BINARY), source);
        http = bridgedHttpClient(createHttpClient(), bridge);
    }
    // The window's first paint, after which the bridge may start.
    void paintWindow()
    {
        bridge->startAfterFirstPaint(&window);
        window.resize(100, 100);
        window.show();
        ASSERT_TRUE(QTest::qWaitFor([] { return !runningBridges().empty(); }, WaitMs))
            << "no bridge started after the first paint";
    }
    std::string search() { return http->getVerbatim(bridge->endpoint() + DemoSearch); }

    QWidget window;
    std::shared_ptr<FeedBridgeProcess> bridge;
    std::unique_ptr<HttpClient> http;
};

TEST_F(OwnBridge, NoBridgeRunsBeforeTheFirstPaint)
{
    make(QStringLiteral("demo"));
    bridge->ensureRunning();
    bridge->startAfterFirstPaint(&window);
    QCoreApplication::processEvents();
    EXPECT_TRUE(runningBridges().empty());
    paintWindow();
    EXPECT_EQ(runningBridges().size(), 1u);
}

TEST_F(OwnBridge, AnswersOnOneAddressWhileItIsReplaced)
{
    make(QStringLiteral("demo"));
    const std::string endpoint = bridge->endpoint();
    EXPECT_TRUE(endpoint.starts_with("http://127.0.0.1:")) << endpoint;
    paintWindow();
    EXPECT_NE(search().find("<feed"), std::string::npos);

    const pid_t first = runningBridges().at(0);
    ::kill(first, SIGKILL);
    // The search after the bridge died is answered by the next one, at the same address.
    EXPECT_NE(search().find("<feed"), std::string::npos);
    EXPECT_EQ(bridge->endpoint(), endpoint);
    ASSERT_EQ(runningBridges().size(), 1u);
    EXPECT_NE(runningBridges().at(0), first);

    bridge->setSource(QStringLiteral("http://127.0.0.1:%1").arg(deadPort()));
    EXPECT_TRUE(runningBridges().empty()) << "a new source ends the running bridge";
    EXPECT_THROW(search(), HttpError) << "the next search goes to the new source";

    http.reset();
    bridge.reset();
    EXPECT_TRUE(runningBridges().empty()) << "the bridge ends with its owner";
}

TEST_F(OwnBridge, ADeadSourceIsNamedInTheStatusLine)
{
    const int port = deadPort();
    make(QStringLiteral("http://127.0.0.1:%1").arg(port));
    paintWindow();
    try {
        search();
        FAIL() << "a search of a dead source succeeded";
    } catch (const HttpError& error) {
        const std::string text = error.what();
        EXPECT_TRUE(text.starts_with("HTTP/1.1 502 127.0.0.1:" + std::to_string(port))) << text;
        EXPECT_NE(text.find("cannot be reached"), std::string::npos) << text;
    }
}

TEST_F(OwnBridge, AnAddressIsCheckedBeforeItIsTaken)
{
    make(QStringLiteral("demo"));
    ServiceProcess instance(FAKE_INSTANCE_BINARY, {"--library", DEMO_LIBRARY});
    const std::vector<std::pair<QString, bool>> addresses = {
        {QString::fromStdString(instance.endpoint()), true},
        {QStringLiteral("http://127.0.0.1:%1").arg(deadPort()), false},
        // Answers, but as no PeerTube does: the bridge's own address serves the demo feed.
        {QString::fromStdString(bridge->endpoint()), false}};
    paintWindow();
    for (const auto& [address, answersAsPeerTube] : addresses) {
        bool done = false;
        QString failure;
        bridge->checkSource(address, [&](const QString& why) {
            failure = why;
            done = true;
        });
        ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, WaitMs)) << address.toStdString();
        EXPECT_EQ(failure.isEmpty(), answersAsPeerTube)
            << address.toStdString() << ": " << failure.toStdString();
    }
    EXPECT_EQ(bridge->source(), QStringLiteral("demo")) << "a check changes no source";
}

} // namespace
