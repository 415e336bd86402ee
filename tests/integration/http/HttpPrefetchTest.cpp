// Addresses asked for together: each goes out once, with the headers and cookies a GET would
// send, and its answer, error or not, is what a GET of it alone would have given.
#include "LoopbackHttpServer.h"
#include "http/HttpClient.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>

using namespace quorlin;

namespace {

using namespace std::chrono_literals;

std::vector<std::string> targetsOf(const std::vector<RecordedRequest>& requests)
{
    std::vector<std::string> targets;
    for (const RecordedRequest& request : requests)
        targets.push_back(request.target);
    return targets;
}

// What a GET gave: the stream's bytes and the error text, if any.
struct Outcome
{
    std::string stream;
    std::string error;
    bool operator==(const Outcome&) const = default;
};

// Pictures are read with the stream variant, which takes prefetched answers.
std::string picture(HttpClient& client, const std::string& address)
{
    std::string stream;
    client.getEscapedOrPrefetched(address, stream);
    return stream;
}

Outcome getInto(HttpClient& client, const std::string& address)
{
    Outcome outcome{"held|", ""};
    try {
        client.getEscapedOrPrefetched(address, outcome.stream);
    } catch (const HttpError& error) {
        outcome.error = error.what();
    }
    return outcome;
}

TEST(HttpPrefetch, EachAddressGoesOutOnceWithTheHeadersOfAPlainGet)
{
    LoopbackHttpServer server([](const RecordedRequest& request) {
        if (request.target == "/feed")
            return RawResponse::http("HTTP/1.1 200 OK", {{"Set-Cookie", "feed=1; Path=/"}}, "f");
        return RawResponse::ok("picture " + request.target);
    });
    const auto client = createHttpClient();
    const std::string base = server.baseUrl();
    client->setReferer("http://web.example");
    client->getVerbatim(base + "/feed");
    picture(*client, base + "/alone");
    // An address off the network is cleaned as for the GET alone: no line of its own, no
    // fragment.
    const std::string hostile = base + "/c\r\nX-Injected: yes#frag";
    client->prefetch({base + "/a", base + "/b?x=1", base + "/a", hostile});
    EXPECT_EQ(picture(*client, base + "/b?x=1"), "picture /b?x=1");
    EXPECT_EQ(picture(*client, base + "/a"), "picture /a");
    EXPECT_EQ(picture(*client, hostile), "picture /c%0D%0AX-Injected:%20yes");

    const auto requests = server.requests();
    std::vector<std::string> targets = targetsOf(requests);
    // Those asked for together arrive in any order.
    std::sort(targets.begin() + 2, targets.end());
    ASSERT_EQ(targets, (std::vector<std::string>{"/feed", "/alone", "/a", "/b?x=1",
                                                 "/c%0D%0AX-Injected:%20yes"}));
    // Headers, their order and values (the feed's cookie included) as for the GET alone.
    EXPECT_EQ(requests[1].header("Cookie"), "feed=1");
    for (size_t i : {2u, 3u, 4u}) {
        EXPECT_EQ(requests[i].version, "HTTP/1.1");
        EXPECT_EQ(requests[i].headers, requests[1].headers) << requests[i].target;
    }
}

TEST(HttpPrefetch, AnAnswerIsTakenOnceThenAskedForAgain)
{
    LoopbackHttpServer server([](const RecordedRequest& request) {
        return RawResponse::ok("answer " + std::to_string(request.connection) + request.target);
    });
    const auto client = createHttpClient();
    const std::string a = server.baseUrl() + "/a";
    const std::string b = server.baseUrl() + "/b";
    client->prefetch({a, b});
    picture(*client, a);
    picture(*client, a);
    client->forgetPrefetched();
    picture(*client, b);
    // The forgotten /b may or may not have gone out before it was stopped.
    const std::vector<std::string> targets = targetsOf(server.requests());
    EXPECT_EQ(std::count(targets.begin(), targets.end(), "/a"), 2);
    EXPECT_EQ(targets.back(), "/b");
}

TEST(HttpPrefetch, AnswersAreTakenOnlyWithTheRefererTheyWereAskedWith)
{
    LoopbackHttpServer server([](const RecordedRequest& request) {
        return RawResponse::ok("asked from " + request.header("Referer").value_or("nowhere"));
    });
    const auto client = createHttpClient();
    const std::string a = server.baseUrl() + "/a";
    client->setReferer("http://first.example");
    client->prefetch({a});
    client->setReferer("http://second.example");
    EXPECT_EQ(picture(*client, a), "asked from http://second.example");
}

struct AnswerCase
{
    const char* name;
    RawResponse response;
};

class PrefetchedAnswer : public testing::TestWithParam<AnswerCase>
{
};

// The same server answer, fetched alone by one client and prefetched by another.
TEST_P(PrefetchedAnswer, IsWhatAGetAloneGives)
{
    const RawResponse response = GetParam().response;
    LoopbackHttpServer server([&](const RecordedRequest&) { return response; });
    const std::string address = server.baseUrl() + "/vi/x/0.jpg";
    const Outcome alone = getInto(*createHttpClient(), address);

    const auto client = createHttpClient();
    client->prefetch({address});
    EXPECT_EQ(getInto(*client, address), alone);
    EXPECT_EQ(server.requests().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrefetchedAnswer,
    testing::Values(
        AnswerCase{"Picture", RawResponse::ok("GIF89a...", "image/gif")},
        AnswerCase{"NotFound", RawResponse::http("HTTP/1.1 404 Not Found", {}, "no picture")},
        AnswerCase{"Redirect",
                   RawResponse::http("HTTP/1.1 302 Found", {{"Location", "http://x/"}}, "moved")},
        AnswerCase{"CutOffBody",
                   RawResponse::raw("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\npart",
                                    AfterResponse::Close)},
        AnswerCase{"CutOffHead",
                   RawResponse::raw("HTTP/1.1 200 OK\r\nContent-Len", AfterResponse::Close)},
        AnswerCase{"Reset", RawResponse::raw("", AfterResponse::Reset)}),
    [](const testing::TestParamInfo<AnswerCase>& info) { return info.param.name; });

TEST(HttpPrefetch, AnUnreachableAddressGivesTheSocketError)
{
    const RefusingLoopbackPort refusing;
    const std::string address = refusing.baseUrl() + "/p";
    const auto client = createHttpClient();
    client->prefetch({address});
    EXPECT_EQ(getInto(*client, address).error, "Socket Error # 111\r\nConnection refused");
}

// The server lets each request wait until a second one is in or a few seconds have passed.
TEST(HttpPrefetch, AddressesGoOutTogether)
{
    std::mutex mutex;
    std::condition_variable changed;
    int inFlight = 0;
    int mostInFlight = 0;
    LoopbackHttpServer server([&](const RecordedRequest&) {
        std::unique_lock lock(mutex);
        mostInFlight = std::max(mostInFlight, ++inFlight);
        changed.notify_all();
        changed.wait_for(lock, 5s, [&] { return mostInFlight >= 2; });
        --inFlight;
        return RawResponse::ok("p");
    });
    const auto client = createHttpClient();
    std::vector<std::string> addresses;
    for (int i = 0; i < 6; ++i)
        addresses.push_back(server.baseUrl() + "/p" + std::to_string(i));
    client->prefetch(addresses);
    for (const std::string& address : addresses)
        picture(*client, address);
    EXPECT_GE(mostInFlight, 2);
    EXPECT_GE(server.connectionCount(), 2);
    EXPECT_EQ(server.requests().size(), 6u);
}

TEST(HttpPrefetch, ACookieSetByOneAnswerReachesLaterRequests)
{
    LoopbackHttpServer server([](const RecordedRequest& request) {
        if (request.target == "/a")
            return RawResponse::http("HTTP/1.1 200 OK", {{"Set-Cookie", "seen=a; Path=/"}}, "a");
        return RawResponse::ok("b");
    });
    const auto client = createHttpClient();
    client->prefetch({server.baseUrl() + "/a", server.baseUrl() + "/b"});
    picture(*client, server.baseUrl() + "/a");
    picture(*client, server.baseUrl() + "/b");
    client->getVerbatim(server.baseUrl() + "/next");
    EXPECT_EQ(server.requests().back().header("Cookie"), "seen=a");
}

} // namespace
