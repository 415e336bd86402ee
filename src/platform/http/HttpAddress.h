#pragma once

#include <string>

// An absolute address split for the wire: the origin goes to the connection, the target is
// sent as it stands.
struct HttpAddress
{
    std::string origin; // "http://host[:port]"
    std::string target; // path and query exactly as given, "/" when there is none
    // The origin and the target with bytes an address may not hold written as %XX. Only the
    // cookie jar reads it (to match cookie paths); it never goes on the wire.
    std::string cookieUrl() const;
};

// Splits at the first "/" after "//"; an address without "//" is taken as host and path.
HttpAddress splitAddress(const std::string& address);
