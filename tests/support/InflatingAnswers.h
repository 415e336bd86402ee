#pragma once

#include "LoopbackHttpServer.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace quorlin {

// A source whose search answers are a few KB of gzip that expand to megabytes: of "[" (nesting
// without end) or of tiny objects, at 8 MiB and just under the bridge's 2 MiB cap, for the
// bridge's memory test and benchmark. Each keyword of inflatingKeywords() is one such answer.
const std::vector<std::string>& inflatingKeywords();
HttpHandler inflatingSource();

// Each keyword searched through the bridge `atOnce` times at once, one keyword after the other;
// the status lines, "<keyword>: HTTP/1.1 ...".
std::vector<std::string> searchInflating(const std::string& bridgeEndpoint, int atOnce);

// The peak resident memory of a process (VmHWM), in KiB; -1 when unknown.
long peakMemoryKiB(pid_t pid);

} // namespace quorlin
