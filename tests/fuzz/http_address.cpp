// Address handling of the HTTP client on arbitrary bytes. The input is an address, a line
// feed, then the value of a "Set-Cookie2" header the answer to that address carried.
//  - The split keeps the address: origin and target give it back, less credentials and a
//    fragment; the target starts with "/" and holds no "#"; the origin holds no "@".
//  - A target from the network, once escaped, holds no byte below 0x21 and no 0x7F, so it
//    cannot end the request line; every other byte is kept, each escaped one is "%" and two
//    upper-case hex digits of its value.
//  - Every cookie line has the jar's seven fields, no control byte but the six tabs, a
//    domain that is the host or one the host lies in, and a path that starts with "/".
#include "HexDigit.h"
#include "HttpAddress.h"
#include "PropertyFailure.h"
#include "SetCookie2.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using namespace quorlin;

namespace {

bool isControl(unsigned char byte)
{
    return byte < 0x21 || byte == 0x7F;
}

// Whether the address up to its fragment is origin (with credentials put back before the
// host) followed by path.
bool rebuildsAddress(std::string_view sent, std::size_t hostStart, std::string_view origin,
                     std::string_view path)
{
    if (!sent.ends_with(path))
        return false;
    sent.remove_suffix(path.size());
    const std::string_view host = origin.substr(std::min(hostStart, origin.size()));
    if (!sent.starts_with(origin.substr(0, hostStart)) || sent.size() < hostStart + host.size() ||
        !sent.ends_with(host))
        return false;
    const std::string_view dropped = sent.substr(hostStart, sent.size() - hostStart - host.size());
    return dropped.empty() || dropped.back() == '@';
}

void checkSplit(std::string_view address, const HttpAddress& parts)
{
    const std::string& target = parts.target;
    if (target.empty() || target.front() != '/')
        fail("target without a leading slash", target);
    if (target.find('#') != std::string::npos)
        fail("fragment in the target", target);
    const auto slashes = address.find("//");
    const std::size_t hostStart = slashes == std::string_view::npos ? 0 : slashes + 2;
    const std::string_view origin = parts.origin;
    if (origin.substr(std::min(hostStart, origin.size())).find_first_of("@/?#") !=
        std::string_view::npos)
        fail("credentials or path in the origin", parts.origin);

    // What goes out is the address up to its fragment, less the credentials, with "/" put in
    // front of a query or of nothing.
    const std::string_view sent =
        address.substr(0, std::min(address.find('#', hostStart), address.size()));
    const bool slashMayBeAdded = target == "/" || target[1] == '?';
    if (!rebuildsAddress(sent, hostStart, origin, target) &&
        !(slashMayBeAdded &&
          rebuildsAddress(sent, hostStart, origin, std::string_view(target).substr(1))))
        fail("origin and target do not give the address back", parts.origin + target);
}

void checkEscape(std::string_view target, const std::string& escaped)
{
    std::size_t at = 0;
    for (const unsigned char byte : target) {
        if (at >= escaped.size())
            fail("escaped target too short", escaped);
        if (!isControl(byte)) {
            if (static_cast<unsigned char>(escaped[at]) != byte)
                fail("byte changed", escaped);
            ++at;
            continue;
        }
        if (at + 2 >= escaped.size())
            fail("cut-off escape", escaped);
        const int high = upperHexValue(escaped[at + 1]), low = upperHexValue(escaped[at + 2]);
        if (escaped[at] != '%' || high < 0 || low < 0 || high * 16 + low != byte)
            fail("bad escape", escaped);
        at += 3;
    }
    if (at != escaped.size())
        fail("bytes added", escaped);
    if (std::any_of(escaped.begin(), escaped.end(),
                    [](char c) { return isControl(static_cast<unsigned char>(c)); }))
        fail("control byte on the request line", escaped);
}

void checkCookieLines(const HttpAddress& parts, const std::vector<std::string>& lines)
{
    const std::string host = parts.host();
    for (const std::string& line : lines) {
        std::vector<std::string> fields;
        std::size_t start = 0;
        for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
            fields.push_back(line.substr(start, tab - start));
        fields.push_back(line.substr(start));
        if (fields.size() != 7)
            fail("cookie line without seven fields", line);
        if (std::any_of(line.begin(), line.end(), [](char c) {
                const auto byte = static_cast<unsigned char>(c);
                return (byte < 0x20 && byte != '\t') || byte == 0x7F;
            }))
            fail("control byte in a cookie line", line);
        const std::string& domain = fields[0];
        const bool own = domain == host;
        const bool above = host.size() > domain.size() && host.ends_with(domain) &&
                           host[host.size() - domain.size() - 1] == '.';
        if (!own && !above)
            fail("cookie for a foreign domain", line);
        if (fields[2].empty() || fields[2].front() != '/')
            fail("cookie path without a leading slash", line);
        if (fields[5].empty() || fields[6].find(';') != std::string::npos)
            fail("cookie name or value", line);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto lineEnd = std::min(input.find('\n'), input.size());
    const std::string address(input.substr(0, lineEnd));
    const std::string_view setCookie2 = input.substr(std::min(lineEnd + 1, input.size()));

    const HttpAddress parts = splitAddress(address);
    checkSplit(address, parts);
    checkEscape(parts.target, escapeNetworkTarget(parts.target));
    (void)parts.cookieUrl();
    checkCookieLines(parts, setCookie2Lines(setCookie2, parts, 1'700'000'000));
    return 0;
}
