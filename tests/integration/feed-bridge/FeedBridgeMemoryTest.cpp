// The real quorlin-feed-bridge against a source whose answers are small on the wire and huge once
// read: gzip of megabytes of "[" or of tiny objects, four at once. The bridge's own peak memory
// (VmHWM) is read from /proc after the attack; the requests it lets reach the source at once are
// counted at the source.
#include "InflatingAnswers.h"
#include "LoopbackHttpServer.h"
#include "ServiceProcess.h"

#include <atomic>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

using namespace quorlin;

namespace {

// What the bridge may reach under this attack. It starts at about 14 MiB (64 server threads);
// each of the four requests it lets run at once holds at most a 2 MiB answer and a tree of
// 50,000 values.
constexpr long BridgePeakBoundKiB = 64 * 1024;
constexpr int AtOnce = 4;

std::string feedTarget(const std::string& keyword)
{
    return "/feeds/api/videos?vq=" + keyword + "&start-index=1&max-results=20";
}

std::string statusLine(const Answer& answer)
{
    return answer.headers.substr(0, answer.headers.find("\r\n"));
}

TEST(FeedBridgeMemory, AnswersThatExpandOrNestStayWithinTheBound)
{
    LoopbackHttpServer source(inflatingSource());
    const ServiceProcess bridge(FEED_BRIDGE_BINARY,
                                {"--source", source.baseUrl(), "--library", DEMO_LIBRARY});
    const std::vector<std::string> lines = searchInflating(bridge.endpoint(), AtOnce);
    EXPECT_EQ(lines.size(), inflatingKeywords().size() * AtOnce);
    const std::string refused =
        "HTTP/1.1 502 " + source.baseUrl().substr(7) + " does not answer as PeerTube does: JSON ";
    const std::string tooLarge =
        "HTTP/1.1 502 " + source.baseUrl().substr(7) + " sent an answer larger than 2097152 bytes";
    for (const std::string& line : lines) {
        const std::string keyword = line.substr(0, line.find(':'));
        const std::string status = line.substr(keyword.size() + 2);
        // Past the cap the transfer ends before anything is parsed.
        if (keyword == "nestedundercap")
            EXPECT_EQ(status, refused + "nested deeper than 32 levels") << keyword;
        else if (keyword == "wideundercap")
            EXPECT_EQ(status, refused + "more than 50000 values") << keyword;
        else
            EXPECT_EQ(status, tooLarge) << keyword;
    }
    const long peak = peakMemoryKiB(bridge.pid());
    ASSERT_GT(peak, 0);
    EXPECT_LT(peak, BridgePeakBoundKiB) << "the bridge's VmHWM: " << peak << " KiB";
}

TEST(FeedBridgeMemory, AtMostFourRequestsReachHostsAtOnceAndTheWaitingAreBounded)
{
    std::mutex mutex;
    std::condition_variable released;
    bool open = false;
    std::atomic<int> inFlight = 0;
    std::atomic<int> mostAtOnce = 0;
    LoopbackHttpServer source([&](const RecordedRequest&) {
        const int now = ++inFlight;
        for (int seen = mostAtOnce; now > seen && !mostAtOnce.compare_exchange_weak(seen, now);) {
        }
        std::unique_lock lock(mutex);
        released.wait(lock, [&] { return open; });
        --inFlight;
        return RawResponse::ok(R"({"total":0,"data":[]})", "application/json");
    });
    const ServiceProcess bridge(FEED_BRIDGE_BINARY,
                                {"--source", source.baseUrl(), "--library", DEMO_LIBRARY});
    constexpr int requests = 24; // 4 in flight, 16 waiting, 4 refused
    std::vector<std::thread> clients;
    std::atomic<int> refused = 0;
    std::vector<std::string> lines(requests);
    for (int i = 0; i < requests; ++i) {
        clients.emplace_back([&, i] {
            const Answer answer = fetch(bridge.endpoint(), feedTarget("slow" + std::to_string(i)));
            lines[static_cast<std::size_t>(i)] = statusLine(answer);
            if (answer.status == 503)
                ++refused;
        });
    }
    // The refusals come at once; the others wait for the source, held until then.
    for (int tries = 0; refused < 4 && tries < 3000; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    {
        const std::lock_guard lock(mutex);
        open = true;
    }
    released.notify_all();
    for (std::thread& client : clients)
        client.join();
    int answered = 0;
    for (const std::string& line : lines) {
        if (line == "HTTP/1.1 200 OK")
            ++answered;
        else
            EXPECT_EQ(line, "HTTP/1.1 503 The bridge is busy: 16 requests to video hosts wait "
                            "already");
    }
    EXPECT_EQ(answered, 20);
    EXPECT_EQ(mostAtOnce, 4);
    EXPECT_EQ(source.requests().size(), 20u);
}

} // namespace
