// The player's own feed bridge as the program runs it: the real bridge program, started by the
// real process component on the socket the player holds, asked through the player's real HTTP
// client as the window asks it.
#include "BridgedComponents.h"
#include "ServiceProcess.h"
#include "VideoSourceChoice.h"
#include "VideoSourceGroup.h"
#include "feedbridge/FeedBridgeProcess.h"
#include "http/HttpClient.h"
#include "widgets/GlowButton.h"
#include "widgets/OfficeRadioGroup.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <arpa/inet.h>
#include <csignal>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace quorlin;

// Failure messages show texts as text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// An upper limit in milliseconds; the waits end as soon as their condition holds.
constexpr int WaitMs = 20000;
const std::string DemoSearch = "/feeds/api/videos?vq=demo&start-index=1&max-results=20";

// The bridges this process runs (the kernel names a process by the first 15 bytes).
std::vector<pid_t> runningBridges()
{
    // The kernel lists children per thread, so each thread's list is read: a bridge started from a
    // thread other than the main one would be missed otherwise.
    std::vector<pid_t> bridges;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(tasks.filePath(task) + QStringLiteral("/children"));
        // A thread may have ended since the folder was listed.
        if (!children.open(QIODevice::ReadOnly))
            continue;
        // The pids are separated by spaces and one follows the last pid too, so the split yields
        // an empty piece, which the isEmpty test below drops.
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
    // Binding to port 0 lets the kernel choose a free port, and getsockname reads back which one.
    // The socket never listens and is closed at once, so a connection to that port is refused.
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

// Holds one bridge process component and the HTTP client that asks through it. A test calls make()
// first, then paintWindow(), and only then search(). Members are destroyed in reverse order: the
// client goes before the bridge it was built on, and the bridge before the window it was given.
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
        // Registered before show(), so that the first paint cannot be missed.
        bridge->startAfterFirstPaint(&window);
        window.resize(100, 100);
        window.show();
        ASSERT_TRUE(QTest::qWaitFor([] { return !runningBridges().empty(); }, WaitMs))
            << "no bridge started after the first paint";
    }
    // The endpoint is asked for anew at each search; a failed one throws HttpError.
    std::string search() { return http->getVerbatim(bridge->endpoint() + DemoSearch); }

    QWidget window;
    std::shared_ptr<FeedBridgeProcess> bridge;
    std::unique_ptr<HttpClient> http;
};

TEST_F(OwnBridge, NoBridgeRunsBeforeTheFirstPaint)
{
    make(QStringLiteral("demo"));
    // Asking for a running bridge before the window is painted must not start one.
    bridge->ensureRunning();
    bridge->startAfterFirstPaint(&window);
    // Gives a start that was wrongly queued the chance to happen before the check.
    QCoreApplication::processEvents();
    EXPECT_TRUE(runningBridges().empty());
    paintWindow();
    // paintWindow() registers the same window a second time; still only one bridge may run.
    EXPECT_EQ(runningBridges().size(), 1u);
}

TEST_F(OwnBridge, AnswersOnOneAddressWhileItIsReplaced)
{
    make(QStringLiteral("demo"));
    // Read while no bridge runs yet: the address belongs to the player's socket, not to a bridge
    // process, and so can outlive each of them.
    const std::string endpoint = bridge->endpoint();
    EXPECT_TRUE(endpoint.starts_with("http://127.0.0.1:")) << endpoint;
    paintWindow();
    EXPECT_NE(search().find("<feed"), std::string::npos);

    // Kept to tell the replacement from the bridge that is killed next.
    const pid_t first = runningBridges().at(0);
    ::kill(first, SIGKILL);
    // The search after the bridge died is answered by the next one, at the same address.
    EXPECT_NE(search().find("<feed"), std::string::npos);
    EXPECT_EQ(bridge->endpoint(), endpoint);
    ASSERT_EQ(runningBridges().size(), 1u);
    EXPECT_NE(runningBridges().at(0), first);

    // Nothing listens at the new source, so the failing search below proves that the switch took
    // effect: the demo source would have answered.
    bridge->setSource(QStringLiteral("http://127.0.0.1:%1").arg(deadPort()));
    EXPECT_TRUE(runningBridges().empty()) << "a new source ends the running bridge";
    EXPECT_THROW(search(), HttpError) << "the next search goes to the new source";

    // Both are dropped before the check, the client first because it was made with the bridge.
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
        // A flag of its own is needed, since an empty failure text means the address was accepted
        // and cannot also mean that no answer has come yet.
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

// A bridge program that is not there: the search and the check say so, nothing crashes.
TEST_F(OwnBridge, AMissingBridgeProgramIsSaidBySearchAndCheck)
{
    // Made by hand, because make() uses the bridge program that was built.
    bridge = createFeedBridgeProcess(QStringLiteral("/nonexistent/quorlin-feed-bridge"),
                                     QStringLiteral("demo"));
    http = bridgedHttpClient(createHttpClient(), bridge);
    bridge->startAfterFirstPaint(&window);
    // paintWindow() would not do here: it waits for a running bridge, and none can appear.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    try {
        search();
        FAIL() << "a search without a bridge program succeeded";
    } catch (const HttpError& error) {
        // The client reports a bridge that cannot start as an HttpError too, so the caller handles
        // it like any failed search.
        EXPECT_TRUE(std::string(error.what()).starts_with("The video source cannot be started"))
            << error.what();
    }
    QString failure;
    bool done = false;
    bridge->checkSource(QStringLiteral("https://tube.example"), [&](const QString& why) {
        failure = why;
        done = true;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, WaitMs));
    EXPECT_TRUE(failure.startsWith(QStringLiteral("The video source cannot be started")))
        << failure.toStdString();
}

// The Config page's group, on the real bridge: what the user picks or types, what it says, and
// what it keeps.
class SourceGroup : public OwnBridge
{
  protected:
    void SetUp() override
    {
        make(QStringLiteral("demo"));
        // Written first, so that saved() answers "demo" until a test changes the source, and a
        // refused address can be seen to leave it alone.
        ASSERT_TRUE(saveSource(folder.path() + u'/', bridge->source(), nullptr));
        group = std::make_unique<VideoSourceGroup>(*bridge, folder.path() + u'/', nullptr);
        // Each test of this fixture starts with a demo bridge already running.
        paintWindow();
    }
    QString saved() const { return savedSource(folder.path() + u'/'); }
    void type(const QString& address)
    {
        group->addressBox()->setText(address);
        group->useButton()->click();
    }
    // An enabled button is taken as the sign that the check has finished and the status and source
    // can be read.
    bool settled() const { return group->useButton()->isEnabled(); }

    // The group is destroyed before this folder, and both before the base fixture's bridge, to
    // which the group was given a reference.
    QTemporaryDir folder;
    std::unique_ptr<VideoSourceGroup> group;
};

TEST_F(SourceGroup, APickAppliesFromTheNextSearchAndIsKept)
{
    // The choices by index: 0 is the federation, 1 the demo videos, 2 a typed address.
    EXPECT_EQ(group->choices()->itemIndex(), 1) << "the demo videos are the source";
    group->choices()->button(0)->click();
    EXPECT_EQ(bridge->source(), QStringLiteral("federation"));
    EXPECT_EQ(saved(), QStringLiteral("federation"));
    EXPECT_TRUE(group->status().contains(QStringLiteral("next search")))
        << group->status().toStdString();
    EXPECT_TRUE(runningBridges().empty()) << "the bridge of the old source ended";
    // Back to the demo before searching, so the test needs no answer from the federation.
    group->choices()->button(1)->click();
    EXPECT_EQ(saved(), QStringLiteral("demo"));
    EXPECT_NE(search().find("<feed"), std::string::npos) << "the next search is answered";
}

TEST_F(SourceGroup, ATypedAddressIsTakenOnlyWhenItAnswersAsPeerTube)
{
    ServiceProcess instance(FAKE_INSTANCE_BINARY, {"--library", DEMO_LIBRARY});
    const QString dead = QStringLiteral("http://127.0.0.1:%1").arg(deadPort());
    struct Typed
    {
        QString address;
        const char* said; // in the status line
        bool taken;
    };
    // The address that is taken comes last: the refused ones expect the group to go on showing
    // choice 1, the demo.
    const std::vector<Typed> cases = {
        {QStringLiteral("ftp://tube.example"), "Not an http(s) address", false},
        {QStringLiteral("tube.example"), "Not an http(s) address", false},
        {dead, "cannot be reached", false},
        {QString::fromStdString(instance.endpoint()), "next search", true}};
    for (const Typed& typed : cases) {
        // Read before typing, as a refused address must leave exactly this source in use and
        // saved.
        const QString before = bridge->source();
        type(typed.address);
        ASSERT_TRUE(QTest::qWaitFor([&] { return settled(); }, WaitMs));
        EXPECT_TRUE(group->status().contains(QLatin1String(typed.said)))
            << typed.address.toStdString() << ": " << group->status().toStdString();
        // Traced: "tube.example" has no scheme, so source and saved text stay "demo" and the
        // choice stays 1; the instance's endpoint becomes both source and saved text, and the
        // choice moves to 2.
        EXPECT_EQ(bridge->source(), typed.taken ? typed.address : before)
            << typed.address.toStdString();
        EXPECT_EQ(saved(), typed.taken ? typed.address : before) << typed.address.toStdString();
        EXPECT_EQ(group->choices()->itemIndex(), typed.taken ? 2 : 1)
            << "the group shows the source in use";
    }
}

} // namespace
