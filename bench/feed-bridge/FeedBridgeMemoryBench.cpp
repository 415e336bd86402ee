// The feed bridge's peak memory (VmHWM) under answers that expand when read: each of four search
// answers (gzip of 8 MiB and of just under 2 MiB of "[" or of tiny objects, a few KB on the
// wire) asked four times at once, one after the other, of a fresh bridge in each run.
//   feed_bridge_memory_bench [BRIDGE]   BRIDGE: another build's quorlin-feed-bridge
#include "InflatingAnswers.h"
#include "LoopbackHttpServer.h"
#include "ServiceProcess.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace quorlin;

namespace {

constexpr int Runs = 3;
constexpr int AtOnce = 4;
constexpr double KiBPerMiB = 1024.0;

} // namespace

int main(int argc, char** argv)
{
    const std::string binary = argc > 1 ? argv[1] : FEED_BRIDGE_BINARY;
    std::vector<long> idle;
    std::vector<long> peak;
    for (int run = 0; run < Runs; ++run) {
        LoopbackHttpServer source(inflatingSource());
        const ServiceProcess bridge(binary,
                                    {"--source", source.baseUrl(), "--library", DEMO_LIBRARY});
        idle.push_back(peakMemoryKiB(bridge.pid()));
        searchInflating(bridge.endpoint(), AtOnce);
        peak.push_back(peakMemoryKiB(bridge.pid()));
    }
    std::sort(idle.begin(), idle.end());
    std::sort(peak.begin(), peak.end());
    std::printf("bridge: %s\n", binary.c_str());
    std::printf("peak memory (VmHWM), median of %d runs: idle %.1f MiB, after the attack %.1f MiB "
                "(runs %.1f to %.1f MiB)\n",
                Runs, idle[Runs / 2] / KiBPerMiB, peak[Runs / 2] / KiBPerMiB,
                peak.front() / KiBPerMiB, peak.back() / KiBPerMiB);
    return 0;
}
