// The real quorlin-feed-bridge as the player runs it: on a listening socket it is handed, with a
// source chosen by name (the federation, the demo library or an address), asked with --check
// whether an address answers as PeerTube does, and with every failure's reason in the status
// line, which the player's error box shows. Status lines are read as curl receives them, not
// through httplib's client, which drops the phrase.
#include "LoopbackHttpServer.h"
#include "PlayerFeed.h"
#include "ServiceProcess.h"

#include <arpa/inet.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <netinet/in.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace quorlin;

namespace {

constexpr std::size_t LongestPhrase = 200;

std::string statusLine(const Answer& answer)
{
    return answer.headers.substr(0, answer.headers.find("\r\n"));
}

// "http://127.0.0.1:PORT" -> "127.0.0.1:PORT", as reasons name a host.
std::string hostOf(const std::string& endpoint)
{
    return endpoint.substr(endpoint.find("://") + 3);
}

int portOf(const std::string& endpoint)
{
    return std::stoi(endpoint.substr(endpoint.rfind(':') + 1));
}

std::string search(const std::string& keyword)
{
    return "/feeds/api/videos?vq=" + keyword + "&start-index=1&max-results=20";
}

std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

struct BridgeRun
{
    int status = -1;
    std::string out;
    std::string err;
};

// The bridge run to its end with these arguments (shell words, quoted by the caller).
BridgeRun runBridge(const std::string& arguments)
{
    char errPath[] = "/tmp/bridge-err-XXXXXX";
    ::close(::mkstemp(errPath));
    const std::string command =
        std::string("'") + FEED_BRIDGE_BINARY + "' " + arguments + " 2>" + errPath;
    BridgeRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    char buffer[512];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.out.append(buffer, got);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = fileBytes(errPath);
    ::unlink(errPath);
    return run;
}

// A socket bound to a free loopback port and listening, as the player makes it: the bridge
// inherits it (no close-on-exec) and the test keeps it across bridges.
class HandedSocket
{
  public:
    HandedSocket()
    {
        descriptor_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(descriptor_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(descriptor_, SOMAXCONN) != 0 ||
            ::getsockname(descriptor_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("no listening socket");
        port_ = ntohs(address.sin_port);
    }
    ~HandedSocket() { ::close(descriptor_); }
    HandedSocket(const HandedSocket&) = delete;
    HandedSocket& operator=(const HandedSocket&) = delete;

    int descriptor() const { return descriptor_; }
    int port() const { return port_; }

  private:
    int descriptor_ = -1;
    int port_ = 0;
};

// A connection that has sent its whole request; the answer is read later, to its end.
class WaitingRequest
{
  public:
    WaitingRequest(int port, const std::string& target)
        : WaitingRequest(port, std::vector<std::string>{target})
    {
    }

    // Several requests sent at once on one kept connection; the last one closes it.
    WaitingRequest(int port, const std::vector<std::string>& targets)
    {
        descriptor_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        // A test that waits forever tells nothing: give up after a while.
        const timeval patience{30, 0};
        ::setsockopt(descriptor_, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        if (::connect(descriptor_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            throw std::runtime_error("connect failed");
        // The bridge answers only requests for its own address, port and all, as clients send it.
        const std::string host = "Host: 127.0.0.1:" + std::to_string(port) + "\r\n";
        std::string request;
        for (std::size_t i = 0; i < targets.size(); ++i)
            request += "GET " + targets[i] + " HTTP/1.1\r\n" + host +
                       (i + 1 == targets.size() ? "Connection: close\r\n\r\n" : "\r\n");
        if (::send(descriptor_, request.data(), request.size(), 0) !=
            static_cast<ssize_t>(request.size()))
            throw std::runtime_error("send failed");
    }
    ~WaitingRequest() { ::close(descriptor_); }
    WaitingRequest(const WaitingRequest&) = delete;
    WaitingRequest& operator=(const WaitingRequest&) = delete;

    std::string answer() const
    {
        std::string bytes;
        char buffer[4096];
        for (ssize_t got; (got = ::recv(descriptor_, buffer, sizeof buffer, 0)) > 0;)
            bytes.append(buffer, static_cast<std::size_t>(got));
        return bytes;
    }

  private:
    int descriptor_ = -1;
};

std::string bodyOf(const std::string& rawAnswer)
{
    const std::size_t end = rawAnswer.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : rawAnswer.substr(end + 4);
}

class FeedBridgeSource : public testing::Test
{
  protected:
    static void SetUpTestSuite()
    {
        instance = new ServiceProcess(FAKE_INSTANCE_BINARY, {"--library", DEMO_LIBRARY});
    }
    static void TearDownTestSuite() { delete instance; }

    static std::unique_ptr<ServiceProcess> bridgeOn(const std::string& source,
                                                    std::vector<std::string> more = {})
    {
        std::vector<std::string> arguments = {"--source", source, "--library", DEMO_LIBRARY};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return std::make_unique<ServiceProcess>(FEED_BRIDGE_BINARY, arguments);
    }

    static ServiceProcess* instance;
};

ServiceProcess* FeedBridgeSource::instance = nullptr;

TEST_F(FeedBridgeSource, ReasonOfAFailureIsTheStatusLinesPhrase)
{
    const RefusingLoopbackPort dead;
    const auto deadBridge = bridgeOn(dead.baseUrl());
    const auto bridge = bridgeOn(instance->endpoint());
    const std::string instanceHost = hostOf(instance->endpoint());
    struct Case
    {
        const ServiceProcess* through;
        std::string target;
        std::string statusLine; // its start; the whole line when `whole`
        bool whole;
    };
    const std::vector<Case> cases = {
        {deadBridge.get(), search("cats"),
         "HTTP/1.1 502 " + hostOf(dead.baseUrl()) +
             " cannot be reached: Couldn't connect to server",
         true},
        {bridge.get(), "/v/9c9de5e8-0a1e-484a-b099-000000000063&autoplay=1",
         "HTTP/1.1 404 " + instanceHost + " has no such video", true},
        // An HTML page where the search's JSON belongs: its parser's long text is cut short.
        {bridge.get(), search("notjson"),
         "HTTP/1.1 502 " + instanceHost + " does not answer as PeerTube does: not JSON", false},
        {bridge.get(), search("ratelimit"),
         "HTTP/1.1 429 " + instanceHost + " asks to wait before the next request (Retry-After: 7)",
         true},
    };
    for (const Case& c : cases) {
        const Answer answer = fetch(c.through->endpoint(), c.target);
        const std::string line = statusLine(answer);
        if (c.whole)
            EXPECT_EQ(line, c.statusLine) << c.target;
        else
            EXPECT_TRUE(line.starts_with(c.statusLine)) << line;
        const std::string phrase = line.substr(std::string("HTTP/1.1 502 ").size());
        EXPECT_LE(phrase.size(), LongestPhrase) << line;
        for (const char byte : phrase)
            EXPECT_TRUE(byte >= 0x20 && byte < 0x7F) << line;
        // The body keeps the whole reason as plain text.
        EXPECT_TRUE(answer.body.starts_with(phrase)) << answer.body;
        EXPECT_EQ(answer.contentType, "text/plain; charset=utf-8");
    }
}

TEST_F(FeedBridgeSource, ServesOnTheSocketItIsHandedAndASecondBridgeTakesItOver)
{
    const HandedSocket socket;
    const std::vector<std::string> handed = {"--listen-fd", std::to_string(socket.descriptor())};
    // Asked before any bridge runs: the request waits in the socket's queue.
    const WaitingRequest early(socket.port(), search("autumn"));
    auto first = bridgeOn(instance->endpoint(), handed);
    EXPECT_EQ(first->endpoint(), "http://127.0.0.1:" + std::to_string(socket.port()));
    const std::string answer = early.answer();
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 200 OK\r\n")) << answer;
    EXPECT_EQ(readAsThePlayer(bodyOf(answer)).entries.size(), 2u);

    first.reset(); // the bridge dies; the player keeps the socket
    const WaitingRequest meanwhile(socket.port(), "/licensing/license3.html");
    const auto second = bridgeOn(instance->endpoint(), handed);
    EXPECT_EQ(second->endpoint(), "http://127.0.0.1:" + std::to_string(socket.port()));
    const std::string page = meanwhile.answer();
    EXPECT_TRUE(page.starts_with("HTTP/1.1 200 OK\r\n")) << page;
    EXPECT_NE(page.find("<h1>Quorlin Player</h1>"), std::string::npos);
    // Kept connections and ranges work on the handed socket as on a socket of its own.
    const Answer placeholder = fetch(second->endpoint(), "/p.swf", {"Range: bytes=0-3"});
    EXPECT_EQ(placeholder.status, 206);
    EXPECT_EQ(placeholder.body,
              fileBytes(std::string(DEMO_LIBRARY) + "/placeholder.webm").substr(0, 4));
}

TEST_F(FeedBridgeSource, RefusesADescriptorThatIsNoListeningSocket)
{
    // Bound, never listening: connections to it would be refused, not queued.
    const int bound = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(bound, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {std::to_string(bound), "not a listening TCP socket"},
        {"0 </dev/null", "Socket operation on non-socket"}};
    for (const auto& [descriptor, why] : cases) {
        const BridgeRun run = runBridge("--source demo --listen-fd " + descriptor);
        EXPECT_EQ(run.status, 1) << descriptor;
        EXPECT_EQ(run.err, "quorlin-feed-bridge: cannot serve on descriptor " +
                               descriptor.substr(0, descriptor.find(' ')) + ": " + why + "\n");
    }
    ::close(bound);
}

TEST_F(FeedBridgeSource, DemoSourceAnswersAsTheDemoService)
{
    const auto bridge = bridgeOn("demo");
    const ServiceProcess service(DEMO_SERVICE_BINARY, {"--library", DEMO_LIBRARY});
    const PlayerFeed feed = readAsThePlayer(fetch(bridge->endpoint(), search("demo")).body);
    ASSERT_EQ(feed.entries.size(), 20u);
    EXPECT_EQ(feed.totalResults, 45);
    const std::string& watch = feed.entries.front().PlayerUrl;
    ASSERT_TRUE(watch.starts_with(bridge->endpoint() + "/watch?v=")) << watch;
    const std::string id = watch.substr(watch.find('=') + 1);

    const std::vector<std::pair<std::string, std::vector<std::string>>> asked = {
        {"/feeds/api/videos?vq=demo&start-index=21&max-results=20", {}},
        {"/vi/" + id + "/0.jpg", {}},
        {"/watch?v=" + id, {}},
        {"/licensing/license3.html", {}},
        {"/v/" + id + "&autoplay=1", {"Range: bytes=100-199"}},
        {"/v/nosuch&autoplay=1", {}},
    };
    for (const auto& [target, headers] : asked) {
        const Answer fromBridge = fetch(bridge->endpoint(), target, headers);
        const Answer fromService = fetch(service.endpoint(), target, headers);
        EXPECT_EQ(fromBridge.status, fromService.status) << target;
        EXPECT_EQ(fromBridge.contentType, fromService.contentType) << target;
        EXPECT_EQ(fromBridge.body,
                  replaced(fromService.body, service.endpoint(), bridge->endpoint()))
            << target;
    }
    // Requests that arrive together on a kept connection are each answered, in order.
    const WaitingRequest pipelined(portOf(bridge->endpoint()),
                                   {search("demo"), "/v/" + id + "&autoplay=1", "/p.swf"});
    const std::string answers = pipelined.answer();
    std::vector<std::string> statusLines;
    for (std::size_t at = answers.find("HTTP/1.1 "); at != std::string::npos;
         at = answers.find("HTTP/1.1 ", at + 1))
        statusLines.push_back(answers.substr(at, answers.find("\r\n", at) - at));
    EXPECT_EQ(statusLines,
              (std::vector<std::string>{"HTTP/1.1 200 OK", "HTTP/1.1 200 OK", "HTTP/1.1 200 OK"}));
    // mpv seeks in a clip with Range requests.
    const Answer part =
        fetch(bridge->endpoint(), "/v/" + id + "&autoplay=1", {"Range: bytes=100-199"});
    EXPECT_EQ(part.status, 206);
    EXPECT_EQ(part.body.size(), 100u);
    EXPECT_EQ(part.contentType, "video/webm");
}

TEST_F(FeedBridgeSource, CheckAsksOnceAsASearchWouldAndSaysWhy)
{
    const RefusingLoopbackPort dead;
    const auto notPeerTube = bridgeOn("demo");
    const std::size_t before = instance->logLines().size();
    const BridgeRun passed = runBridge("--source '" + instance->endpoint() + "' --check");
    EXPECT_EQ(passed.status, 0) << passed.err;
    EXPECT_EQ(passed.out, "ok\n");
    const std::vector<std::string> lines = instance->logLines();
    ASSERT_EQ(lines.size(), before + 1);
    EXPECT_TRUE(lines.back().starts_with(
        "/api/v1/search/videos?search=video&start=0&count=1&isLive=false&nsfw=false\t"))
        << lines.back();

    struct Case
    {
        std::string source;
        std::string said; // the line's start
    };
    const std::vector<Case> failing = {
        {dead.baseUrl(), hostOf(dead.baseUrl()) + " cannot be reached: "},
        {notPeerTube->endpoint(),
         hostOf(notPeerTube->endpoint()) + " does not answer as PeerTube does: "},
    };
    for (const Case& c : failing) {
        const BridgeRun run = runBridge("--source '" + c.source + "' --check");
        EXPECT_EQ(run.status, 1) << c.source;
        EXPECT_TRUE(run.out.starts_with(c.said)) << run.out;
        EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << run.out; // one line
    }
    // The demo library and the federation are not asked.
    for (const char* source : {"demo", "federation"}) {
        const BridgeRun run = runBridge(std::string("--source ") + source + " --check");
        EXPECT_EQ(run.status, 0) << source;
        EXPECT_EQ(run.out, "ok\n") << source;
    }
}

TEST_F(FeedBridgeSource, FederationThroughSepiaSearchIsTheDefault)
{
    // No internet here: the bridge's way out goes through a stand-in proxy, which sees whom the
    // bridge asks and refuses the tunnel.
    const LoopbackHttpServer proxy(
        [](const RecordedRequest&) { return RawResponse::http("HTTP/1.1 403 Forbidden", {}, ""); });
    ::setenv("https_proxy", proxy.baseUrl().c_str(), 1);
    const ServiceProcess bridge(FEED_BRIDGE_BINARY, {"--library", DEMO_LIBRARY});
    ::unsetenv("https_proxy");
    const Answer answer = fetch(bridge.endpoint(), search("cats"));
    EXPECT_TRUE(statusLine(answer).starts_with("HTTP/1.1 502 sepiasearch.org cannot be reached: "))
        << statusLine(answer);
    const std::vector<RecordedRequest> asked = proxy.requests();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].method, "CONNECT");
    EXPECT_EQ(asked[0].target, "sepiasearch.org:443");
}

TEST_F(FeedBridgeSource, RefusesWhatIsNoSourceInOneLine)
{
    for (const char* arguments :
         {"--source youtube", "--source ftp://example.org", "--source https://",
          "--source demo --instance https://example.org", "--listen-fd three"}) {
        const BridgeRun run = runBridge(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_TRUE(run.err.starts_with("quorlin-feed-bridge: ")) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
    EXPECT_NE(runBridge("--source youtube").err.find("federation, demo or an http(s) address"),
              std::string::npos);
}

} // namespace
