#include "SetCookie2.h"

#include "bytetext/ByteText.h"

#include <algorithm>
#include <charconv>
#include <libpsl.h>
#include <memory>
#include <optional>

namespace quorlin {

namespace {

// Splits at each separator that stands outside a quoted string.
std::vector<std::string_view> splitOutsideQuotes(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"')
            quoted = !quoted;
        else if (text[i] == '\\' && quoted)
            ++i;
        else if (text[i] == separator && !quoted) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    parts.push_back(text.substr(start));
    return parts;
}

std::string_view unquoted(std::string_view text)
{
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return text.substr(1, text.size() - 2);
    return text;
}

// Bytes that would break a line of the jar's format or a "Cookie" header.
bool holdsControlBytes(std::string_view text)
{
    return std::any_of(text.begin(), text.end(),
                       [](unsigned char c) { return bytetext::isControlByte(c); });
}

bool isValidName(std::string_view name)
{
    return !name.empty() && name.front() != '$' && !holdsControlBytes(name) &&
           name.find_first_of(" \t;,=\"") == std::string_view::npos;
}

bool isIpAddress(std::string_view host)
{
    return host.find(':') != std::string_view::npos ||
           host.find_first_not_of("0123456789.") == std::string_view::npos;
}

// The request path up to its last "/", "/" when that leaves nothing.
std::string defaultPath(std::string_view target)
{
    const std::string_view path = target.substr(0, target.find('?'));
    const auto lastSlash = path.rfind('/');
    if (lastSlash == std::string_view::npos || lastSlash == 0)
        return "/";
    return std::string(path.substr(0, lastSlash));
}

struct Cookie
{
    std::string name;
    std::string value;
    std::string domain;
    bool includeSubdomains = false;
    std::string path;
    bool secure = false;
    std::time_t expires = 0; // 0: ends with the process
};

// The public-suffix list, as curl reads it for "Set-Cookie": the newer of the system's file
// and the one built into libpsl, loaded once.
const psl_ctx_t* publicSuffixes()
{
    static const std::unique_ptr<psl_ctx_t, decltype(&psl_free)> latest(psl_latest(nullptr),
                                                                        &psl_free);
    return latest ? latest.get() : psl_builtin();
}

// Whether a site may set a cookie for all of the domain: never for a public suffix such as
// "co.uk" or "github.io", under which unrelated owners have their sites. Without a list no
// wider domain is trusted.
bool isRegistrableFor(const std::string& domain, const std::string& host)
{
    const psl_ctx_t* list = publicSuffixes();
    return list && psl_is_cookie_domain_acceptable(list, host.c_str(), domain.c_str()) == 1;
}

// A "Domain" attribute holds only for the host itself or a domain the host lies in, and not
// for a bare top-level name or any other public suffix.
std::optional<std::string> acceptedDomain(std::string_view attribute, const std::string& host)
{
    std::string domain = bytetext::lowered(unquoted(attribute));
    if (domain.starts_with('.'))
        domain.erase(0, 1);
    if (domain.empty() || domain == host)
        return domain.empty() ? std::nullopt : std::optional(domain);
    const bool inside = !isIpAddress(host) && host.size() > domain.size() &&
                        host.ends_with(domain) && host[host.size() - domain.size() - 1] == '.';
    const bool hasInnerDot = domain.find('.') != std::string::npos && !domain.ends_with('.');
    if (inside && hasInnerDot && isRegistrableFor(domain, host))
        return domain;
    return std::nullopt;
}

std::optional<Cookie> parseCookie(std::string_view text, const HttpAddress& from, std::time_t now)
{
    const auto items = splitOutsideQuotes(text, ';');
    const std::string_view pair = bytetext::trimmed(items.front());
    const auto equals = pair.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    Cookie cookie;
    cookie.name = bytetext::trimmed(pair.substr(0, equals));
    cookie.value = bytetext::trimmed(pair.substr(equals + 1));
    // A ";" in a value, even a quoted one, would read as the start of another cookie.
    if (!isValidName(cookie.name) || holdsControlBytes(cookie.value) ||
        cookie.value.find(';') != std::string::npos)
        return std::nullopt;
    cookie.domain = from.host();
    cookie.path = defaultPath(from.target);
    bool discard = false;
    for (std::size_t i = 1; i < items.size(); ++i) {
        const std::string_view item = bytetext::trimmed(items[i]);
        const auto itemEquals = item.find('=');
        const std::string_view name = bytetext::trimmed(item.substr(0, itemEquals));
        const std::string_view value = itemEquals == std::string_view::npos
                                           ? std::string_view()
                                           : bytetext::trimmed(item.substr(itemEquals + 1));
        if (bytetext::equalsIgnoringCase(name, "Domain")) {
            const auto domain = acceptedDomain(value, from.host());
            if (!domain)
                return std::nullopt;
            cookie.domain = *domain;
            cookie.includeSubdomains = true;
        } else if (bytetext::equalsIgnoringCase(name, "Path")) {
            const std::string_view path = unquoted(value);
            if (path.starts_with('/') && !holdsControlBytes(path))
                cookie.path = path;
        } else if (bytetext::equalsIgnoringCase(name, "Max-Age")) {
            const std::string_view digits = unquoted(value);
            long long seconds = 0;
            const auto [end, error] =
                std::from_chars(digits.data(), digits.data() + digits.size(), seconds);
            if (error == std::errc() && end == digits.data() + digits.size() && seconds >= 0)
                cookie.expires = seconds == 0 ? 1 : now + static_cast<std::time_t>(seconds);
        } else if (bytetext::equalsIgnoringCase(name, "Secure")) {
            cookie.secure = true;
        } else if (bytetext::equalsIgnoringCase(name, "Discard")) {
            discard = true;
        }
    }
    if (discard && cookie.expires != 1)
        cookie.expires = 0;
    // A host or request path that no real answer comes from gives no line of the jar.
    if (cookie.domain.empty() || holdsControlBytes(cookie.domain) || holdsControlBytes(cookie.path))
        return std::nullopt;
    return cookie;
}

std::string netscapeLine(const Cookie& cookie)
{
    const auto flag = [](bool on) { return on ? "TRUE" : "FALSE"; };
    return cookie.domain + '\t' + flag(cookie.includeSubdomains) + '\t' + cookie.path + '\t' +
           flag(cookie.secure) + '\t' + std::to_string(cookie.expires) + '\t' + cookie.name + '\t' +
           cookie.value;
}

} // namespace

std::vector<std::string> setCookie2Lines(std::string_view value, const HttpAddress& from,
                                         std::time_t now)
{
    std::vector<std::string> lines;
    for (const std::string_view text : splitOutsideQuotes(value, ',')) {
        if (const auto cookie = parseCookie(text, from, now))
            lines.push_back(netscapeLine(*cookie));
    }
    return lines;
}

} // namespace quorlin
