/*
 * Works out the three service addresses from the environment, the build's values and, for gaps,
 * from one another. An empty feed endpoint is the signal that the player's own bridge is to
 * answer, and atBridge() then supplies the set.
 */
#include "ServiceEndpoints.h"

#include <cstdlib>
#include <string_view>

namespace quorlin {

namespace {

constexpr std::string_view HttpScheme = "http://";

std::string setting(const char* name, const char* builtIn)
{
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset.
    return value && *value ? value : builtIn;
}

std::string hostOf(const std::string& endpoint)
{
    const std::size_t scheme = endpoint.find("://");
    return scheme == std::string::npos ? endpoint : endpoint.substr(scheme + 3);
}

// A service named by its feed alone serves the web addresses and the maker's page as well.
ServiceEndpoints completed(ServiceEndpoints endpoints)
{
    // Without a feed, web and maker settings are dropped too, so the set is never half configured.
    if (endpoints.ownBridge())
        return {};
    if (endpoints.webEndpoint.empty())
        endpoints.webEndpoint = endpoints.feedEndpoint;
    // Follows the web endpoint's own default, from which the host is taken.
    if (endpoints.makerHost.empty())
        endpoints.makerHost = hostOf(endpoints.webEndpoint);
    return endpoints;
}

} // namespace

ServiceEndpoints ServiceEndpoints::fromBuildAndEnvironment()
{
    return completed({setting(FeedEndpointVariable, QUORLIN_FEED_ENDPOINT),
                      setting(WebEndpointVariable, QUORLIN_WEB_ENDPOINT),
                      setting(MakerHostVariable, QUORLIN_MAKER_HOST)});
}

ServiceEndpoints ServiceEndpoints::builtIn()
{
    return {QUORLIN_FEED_ENDPOINT, QUORLIN_WEB_ENDPOINT, QUORLIN_MAKER_HOST};
}

ServiceEndpoints ServiceEndpoints::atBridge(const std::string& endpoint)
{
    return {endpoint, endpoint,
            endpoint.starts_with(HttpScheme) ? endpoint.substr(HttpScheme.size()) : endpoint};
}

} // namespace quorlin
