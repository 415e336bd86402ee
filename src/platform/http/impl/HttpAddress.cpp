/*
 * Splits an address into the origin a connection needs and the target a request line needs, and
 * derives the cookie host and curl's escaped address from those two strings. splitAddress() drops
 * credentials before it stores the origin, and host() relies on that: it cuts at the first ":",
 * which could otherwise belong to a user name. Escaping builds a new string, so the stored target
 * stays as it was.
 */
#include "HttpAddress.h"

#include "bytetext/ByteText.h"

#include <algorithm>

namespace quorlin {

namespace {

// What curl's address parser refuses or takes apart: control bytes and the space, bytes above
// 0x7F, and "#", which would start a fragment.
bool isUnsafeInCurlAddress(unsigned char byte)
{
    return bytetext::isControlOrSpace(byte) || byte > 0x7F || byte == '#';
}

// The authority without "user:password@": everything up to its last "@" goes.
std::string withoutCredentials(std::string_view authority)
{
    const auto at = authority.rfind('@');
    return std::string(at == std::string_view::npos ? authority : authority.substr(at + 1));
}

} // namespace

HttpAddress splitAddress(const std::string& address)
{
    const std::string_view text = address;
    const auto authority = text.find("//");
    const auto hostStart = authority == std::string_view::npos ? 0 : authority + 2;
    // With no delimiter the search gives npos; the cap at the size keeps substr(hostEnd) from
    // throwing.
    const auto hostEnd = std::min(text.find_first_of("/?#", hostStart), text.size());
    HttpAddress parts;
    parts.origin = std::string(text.substr(0, hostStart)) +
                   withoutCredentials(text.substr(hostStart, hostEnd - hostStart));
    const std::string_view rest = text.substr(hostEnd);
    const std::string_view target = rest.substr(0, std::min(rest.find('#'), rest.size()));
    if (target.empty() || target.front() == '?')
        parts.target = "/";
    parts.target += target;
    return parts;
}

std::string escapeNetworkTarget(std::string_view target)
{
    std::string out;
    out.reserve(target.size());
    bytetext::appendPercentEscaped(out, target, bytetext::isControlOrSpace);
    return out;
}

std::string HttpAddress::host() const
{
    const auto authority = origin.find("//");
    std::string_view host = origin;
    if (authority != std::string::npos)
        host.remove_prefix(authority + 2);
    if (host.starts_with('[')) {
        // For "[::1]:80" the "]" is at 4, so three characters from 1 give "::1".
        host = host.substr(1, host.find(']') - 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    return bytetext::lowered(host);
}

std::string HttpAddress::cookieUrl() const
{
    std::string url = origin;
    bytetext::appendPercentEscaped(url, target, isUnsafeInCurlAddress);
    return url;
}

} // namespace quorlin
