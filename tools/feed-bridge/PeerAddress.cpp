/*
 * Decides whether an address may be connected to: public ones may, others only if they belong to
 * the configured source. PeerGuard recognises the source by host and port, and records the
 * addresses it is reached at when refusalOfSocket() sees them. Both of its checks turn an address
 * into text and a kind, then let refusalOf() weigh the kind against the recorded addresses. A kind
 * is a phrase that completes the reason, and no kind means public.
 */
#include "PeerAddress.h"

#include "InstanceClient.h"
#include "bytetext/ByteText.h"

#include <arpa/inet.h>
#include <array>
#include <cstdint>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>

namespace quorlin {

namespace {

struct Block
{
    std::uint32_t first; // the block's first address, host order
    int prefixBits;
    const char* kind;
};

// The IPv4 blocks that are no host on the public internet (IANA's special-purpose registry).
constexpr std::array<Block, 14> NonPublicV4 = {{
    {0x00000000, 8, "an unspecified address"},
    {0x0A000000, 8, "a private address"},
    {0x64400000, 10, "a shared (carrier-grade NAT) address"},
    {0x7F000000, 8, "a loopback address"},
    {0xA9FE0000, 16, "a link-local address"},
    {0xAC100000, 12, "a private address"},
    {0xC0000000, 24, "a reserved address"},
    {0xC0000200, 24, "a documentation address"},
    {0xC0A80000, 16, "a private address"},
    {0xC6120000, 15, "a benchmarking address"},
    {0xC6336400, 24, "a documentation address"},
    {0xCB007100, 24, "a documentation address"},
    {0xE0000000, 4, "a multicast address"},
    {0xF0000000, 4, "a reserved address"},
}};

std::optional<std::string> kindOfV4(std::uint32_t address)
{
    for (const Block& block : NonPublicV4) {
        const std::uint32_t mask = ~std::uint32_t{0} << (32 - block.prefixBits);
        if ((address & mask) == block.first)
            return block.kind;
    }
    return std::nullopt;
}

// Reads network order, highest byte first, into the host-order number that the table uses.
std::uint32_t v4At(const std::uint8_t* bytes)
{
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

// The caller must have at least as many bytes as the prefix.
bool startsWith(const std::uint8_t* bytes, std::initializer_list<std::uint8_t> prefix)
{
    return std::memcmp(bytes, std::data(prefix), prefix.size()) == 0;
}

std::optional<std::string> kindOfV6(const std::uint8_t* b)
{
    constexpr std::uint8_t zeros[16] = {};
    // Only the last byte may differ from zero here: ::1 is loopback, and the rest up to ::ff is
    // treated as unspecified.
    if (std::memcmp(b, zeros, 15) == 0)
        return b[15] == 1 ? "a loopback address" : "an unspecified address";
    // Mapped (::ffff:a.b.c.d) and NAT64 (64:ff9b::a.b.c.d) reach the IPv4 address they carry.
    if (std::memcmp(b, zeros, 10) == 0 && b[10] == 0xFF && b[11] == 0xFF)
        return kindOfV4(v4At(b + 12));
    if (startsWith(b, {0x00, 0x64, 0xFF, 0x9B, 0, 0, 0, 0, 0, 0, 0, 0}))
        return kindOfV4(v4At(b + 12));
    if (startsWith(b, {0x20, 0x02})) // 6to4
        return kindOfV4(v4At(b + 2));
    if ((b[0] & 0xFE) == 0xFC)
        return "a private address";
    // fe80::/10 has ten fixed bits, so only the top two of the second byte count: fe80 to febf
    // match.
    if (b[0] == 0xFE && (b[1] & 0xC0) == 0x80)
        return "a link-local address";
    if (b[0] == 0xFF)
        return "a multicast address";
    if (startsWith(b, {0x20, 0x01, 0x0D, 0xB8}))
        return "a documentation address";
    // Only 2000::/3 is handed out for hosts on the internet.
    if ((b[0] & 0xE0) != 0x20)
        return "a reserved address";
    return std::nullopt;
}

std::string ownHost(std::string_view address)
{
    return bytetext::lowered(hostOf(address));
}

std::string addressIs(const std::string& numeric, const std::string& kind)
{
    return "its address " + numeric + " is " + kind;
}

} // namespace

std::optional<std::string> nonPublicKind(const sockaddr* address)
{
    if (address->sa_family == AF_INET)
        return kindOfV4(ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr));
    if (address->sa_family == AF_INET6)
        return kindOfV6(reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr.s6_addr);
    // Any other socket family gets a kind too, and so is refused by default.
    return "not an internet address";
}

// Takes numeric text only and resolves nothing: a name, or an IPv6 address in brackets, comes back
// as "not an address".
std::optional<std::string> nonPublicKind(const std::string& numeric)
{
    in_addr v4{};
    if (inet_pton(AF_INET, numeric.c_str(), &v4) == 1)
        return kindOfV4(ntohl(v4.s_addr));
    in6_addr v6{};
    if (inet_pton(AF_INET6, numeric.c_str(), &v6) == 1)
        return kindOfV6(v6.s6_addr);
    return "not an address";
}

std::string addressText(const sockaddr* address)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (address->sa_family == AF_INET) {
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text,
                  sizeof text);
    } else if (address->sa_family == AF_INET6) {
        const std::uint8_t* bytes =
            reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr.s6_addr;
        constexpr std::uint8_t mappedPrefix[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
        if (std::memcmp(bytes, mappedPrefix, sizeof mappedPrefix) == 0)
            inet_ntop(AF_INET, bytes + 12, text, sizeof text);
        else
            inet_ntop(AF_INET6, bytes, text, sizeof text);
    }
    return text;
}

std::string hostNameOf(std::string_view address)
{
    const std::string host = hostOf(address);
    const std::size_t at = host.rfind('@');
    const std::string name = at == std::string::npos ? host : host.substr(at + 1);
    // Brackets go first, because an IPv6 address has colons of its own: "u@[::1]:9000" gives
    // "::1", the form getaddrinfo() takes.
    if (name.starts_with('['))
        return name.substr(1, name.find(']') - 1);
    return name.substr(0, name.find(':'));
}

PeerGuard::PeerGuard(std::string sourceBase) : sourceHost_(ownHost(sourceBase)) {}

// Ignores case but includes the port, so the same host on another port is not the source.
bool PeerGuard::isSource(std::string_view address) const
{
    return ownHost(address) == sourceHost_;
}

std::optional<std::string> PeerGuard::refusalOfSocket(const sockaddr* address,
                                                      std::string_view destination)
{
    const std::string numeric = addressText(address);
    // The source is allowed wherever it is, and its address is remembered. Another name at that
    // address passes from then on; before the first connection to the source it would be refused.
    if (isSource(destination)) {
        const std::lock_guard lock(mutex_);
        sourceAddresses_.insert(numeric);
        return std::nullopt;
    }
    return refusalOf(numeric, nonPublicKind(address));
}

std::optional<std::string> PeerGuard::refusalOfHost(std::string_view address) const
{
    if (isSource(address))
        return std::nullopt;
    const std::string name = hostNameOf(address);
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    // A name that does not resolve is refused as well, with the resolver's reason. There is no
    // list to free in that case.
    if (const int error = getaddrinfo(name.c_str(), nullptr, &hints, &found); error != 0)
        return std::string("its name does not resolve (") + gai_strerror(error) + ")";
    std::optional<std::string> refusal;
    // One refused address refuses the host, since a proxy resolving the same name might pick that
    // one.
    for (const addrinfo* entry = found; entry && !refusal; entry = entry->ai_next) {
        const std::string numeric = addressText(entry->ai_addr);
        refusal = refusalOf(numeric, nonPublicKind(entry->ai_addr));
    }
    freeaddrinfo(found);
    return refusal;
}

// Takes the lock itself, so callers must not hold it. A public address needs no look at the
// recorded ones.
std::optional<std::string> PeerGuard::refusalOf(const std::string& numeric,
                                                const std::optional<std::string>& kind) const
{
    if (!kind)
        return std::nullopt;
    const std::lock_guard lock(mutex_);
    if (sourceAddresses_.contains(numeric))
        return std::nullopt;
    return addressIs(numeric, *kind);
}

std::string notAskedReason(std::string_view host, const std::string& why)
{
    return std::string(host) + " is not asked: " + why;
}

} // namespace quorlin
