#include "HttpAddress.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

// Bytes that would end the request line or split it: controls, space and DEL.
bool isControlOrBlank(unsigned char byte)
{
    return byte < 0x21 || byte == 0x7F;
}

// What curl's address parser refuses or takes apart besides: bytes above 0x7F, and "#",
// which would start a fragment.
bool isUnsafeInCurlAddress(unsigned char byte)
{
    return isControlOrBlank(byte) || byte > 0x7F || byte == '#';
}

// Appends the text with every byte the rule picks written as %XX.
template <typename Rule>
void appendEscaped(std::string& out, std::string_view text, Rule needsEscape)
{
    for (const unsigned char byte : text) {
        if (needsEscape(byte)) {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            out += escaped;
        } else {
            out += static_cast<char>(byte);
        }
    }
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
    appendEscaped(out, target, isControlOrBlank);
    return out;
}

std::string HttpAddress::host() const
{
    const auto authority = origin.find("//");
    std::string_view host = origin;
    if (authority != std::string::npos)
        host.remove_prefix(authority + 2);
    if (host.starts_with('[')) {
        host = host.substr(1, host.find(']') - 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    std::string lower(host);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::string HttpAddress::cookieUrl() const
{
    std::string url = origin;
    appendEscaped(url, target, isUnsafeInCurlAddress);
    return url;
}
