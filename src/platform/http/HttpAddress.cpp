/*
 * Cuts an address into origin and target by position alone and joins them again for cookie
 * matching.
 */
#include "http/HttpAddress.h"

#include <cstdio>

HttpAddress splitAddress(const std::string& address)
{
    const auto authority = address.find("//");
    const auto hostStart = authority == std::string::npos ? 0 : authority + 2;
    const auto targetStart = address.find_first_of("/?", hostStart);
    if (targetStart == std::string::npos)
        return {address, "/"};
    const std::string target = address.substr(targetStart);
    return {address.substr(0, targetStart), target.front() == '?' ? "/" + target : target};
}

std::string HttpAddress::cookieUrl() const
{
    std::string url = origin;
    // Unsigned, so 0xE9 prints as %E9; a negative char would print more digits than fit.
    for (const unsigned char byte : target) {
        if (byte <= 32 || byte >= 127 || byte == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            url += escaped;
        } else {
            url += static_cast<char>(byte);
        }
    }
    return url;
}
