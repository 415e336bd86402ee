#pragma once

#include <string>

// Where the video service and the maker's site live: fixed at build time, each overridable by
// an environment variable of the same name.
struct ServiceEndpoints
{
    std::string feedEndpoint; // scheme and host of the search feed, no trailing slash
    std::string webEndpoint;  // scheme and host of the video web site, no trailing slash
    std::string makerHost;    // host of the maker's web site

    static ServiceEndpoints fromBuildAndEnvironment();
    static ServiceEndpoints builtIn(); // the build's own, without the environment
};
