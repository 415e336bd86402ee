// One GET over a kept loopback connection, for a feed-sized and a thumbnail-sized body.
#include "LoopbackHttpServer.h"
#include "http/HttpClient.h"

#include <benchmark/benchmark.h>

using namespace quorlin;

namespace {

void BM_HttpGetKeepAlive(benchmark::State& state)
{
    const std::string body(static_cast<size_t>(state.range(0)), 'x');
    // The handler holds body by reference; body is declared before the server and so outlives it.
    LoopbackHttpServer server([&](const RecordedRequest&) { return RawResponse::ok(body); });
    const auto client = createHttpClient();
    client->setReferer("http://127.0.0.1");
    const std::string address = server.baseUrl() + "/feeds/api/videos?vq=cats&start-index=1";
    // Server and client are made before the loop, so their setup is not timed and each pass
    // repeats the same GET on one client.
    for (auto _ : state)
        benchmark::DoNotOptimize(client->getVerbatim(address));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}
// Body sizes in bytes: 3072 and 40960.
BENCHMARK(BM_HttpGetKeepAlive)->Arg(3 * 1024)->Arg(40 * 1024);

} // namespace
