#pragma once

#include <optional>

namespace quorlin {

class HttpClient;

// The bounds a client made by createHttpClient() set on libcurl, as it set them (its transfers
// and its connection pool take these very values), so that tests read back what the program
// ships without waiting for a minute's stall to run out.
struct ConfiguredLimits
{
    long connectMs = 0;
    long stallSeconds = 0;
    long slowestBytesPerSecond = 0;
    long connectionsPerHost = 0;
    long connectionsInAll = 0;
};

// Empty for a client that is not the libcurl one.
std::optional<ConfiguredLimits> configuredLimitsOf(const HttpClient& client);

} // namespace quorlin
