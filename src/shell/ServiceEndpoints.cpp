/*
 * Resolves each endpoint on its own, so overriding one leaves the other two as built.
 */
#include "ServiceEndpoints.h"

#include <cstdlib>

namespace {

std::string setting(const char* name, const char* builtIn)
{
    const char* value = std::getenv(name);
    // A variable set but empty counts as unset and yields the built-in value.
    return value && *value ? value : builtIn;
}

} // namespace

ServiceEndpoints ServiceEndpoints::fromBuildAndEnvironment()
{
    return {setting(FeedEndpointVariable, QUORLIN_FEED_ENDPOINT),
            setting(WebEndpointVariable, QUORLIN_WEB_ENDPOINT),
            setting(MakerHostVariable, QUORLIN_MAKER_HOST)};
}

ServiceEndpoints ServiceEndpoints::builtIn()
{
    return {QUORLIN_FEED_ENDPOINT, QUORLIN_WEB_ENDPOINT, QUORLIN_MAKER_HOST};
}
