// What the feed bridge adds to a search: one result page asked of the bridge, against the same
// search asked of the fake instance directly (the floor). Both over loopback, each on one
// keep-alive libcurl connection, as the player and the bridge hold theirs.
#include "ServiceProcess.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <memory>
#include <stdexcept>

using namespace quorlin;

namespace {

struct Services
{
    ServiceProcess instance{FAKE_INSTANCE_BINARY, {"--library", DEMO_LIBRARY}};
    ServiceProcess bridge{FEED_BRIDGE_BINARY,
                          {"--instance", instance.endpoint(), "--library", DEMO_LIBRARY}};
};

const Services& services()
{
    static const Services running;
    return running;
}

std::size_t discard(char*, std::size_t size, std::size_t count, void*)
{
    return size * count;
}

void getRepeatedly(benchmark::State& state, const std::string& address)
{
    const std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    curl_easy_setopt(curl.get(), CURLOPT_URL, address.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, discard);
    for (auto _ : state) {
        long status = 0;
        if (curl_easy_perform(curl.get()) != CURLE_OK)
            throw std::runtime_error("GET failed: " + address);
        curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
        if (status != 200)
            throw std::runtime_error("status " + std::to_string(status) + ": " + address);
    }
}

void BM_SearchThroughBridge(benchmark::State& state)
{
    getRepeatedly(state, services().bridge.endpoint() +
                             "/feeds/api/videos?vq=quorlin&start-index=1&max-results=20");
}
BENCHMARK(BM_SearchThroughBridge)->Unit(benchmark::kMicrosecond);

void BM_InstanceSearchDirectly(benchmark::State& state)
{
    getRepeatedly(state, services().instance.endpoint() +
                             "/api/v1/search/videos?search=quorlin&start=0&count=20");
}
BENCHMARK(BM_InstanceSearchDirectly)->Unit(benchmark::kMicrosecond);

} // namespace
