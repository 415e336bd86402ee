#pragma once

#include <string>

namespace quorlin {

// The environment variables that override the build's endpoints, named as its cache variables.
inline constexpr char FeedEndpointVariable[] = "QUORLIN_FEED_ENDPOINT";
inline constexpr char WebEndpointVariable[] = "QUORLIN_WEB_ENDPOINT";
inline constexpr char MakerHostVariable[] = "QUORLIN_MAKER_HOST";

// Where the video service and the maker's site live: fixed at build time, each overridable by
// an environment variable of the same name. Without a feed endpoint from either, the player
// runs its own feed bridge and every endpoint is the bridge's (atBridge).
struct ServiceEndpoints
{
    std::string feedEndpoint; // scheme and host of the search feed, no trailing slash
    std::string webEndpoint;  // scheme and host of the video web site, no trailing slash
    std::string makerHost;    // host of the maker's web site

    // True when no feed endpoint is set: the player's own bridge answers.
    bool ownBridge() const { return feedEndpoint.empty(); }

    static ServiceEndpoints fromBuildAndEnvironment();
    static ServiceEndpoints builtIn(); // the build's own, without the environment
    // All three at the bridge's "http://127.0.0.1:PORT".
    static ServiceEndpoints atBridge(const std::string& endpoint);
};

} // namespace quorlin
