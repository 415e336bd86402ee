#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <sys/socket.h>

namespace quorlin {

// What kind of address a peer's is, when it is one the bridge must not ask for a host it did
// not choose: "a loopback address", "a private address", ...; nullopt for a public address.
// IPv4 inside IPv6 (mapped, NAT64, 6to4) counts as the IPv4 address it carries.
std::optional<std::string> nonPublicKind(const sockaddr* address);
// The same for an address in text ("127.0.0.1", "::1"); "not an address" when it is none.
std::optional<std::string> nonPublicKind(const std::string& numeric);
// "127.0.0.1", "::1"; IPv4-mapped IPv6 as its IPv4 address.
std::string addressText(const sockaddr* address);

// The bridge's rule for the hosts it asks and the addresses it hands the player: the configured
// source is trusted wherever it is (the user chose it); any other host must be at a public
// address, or at an address the source was reached at. Safe to use from the server's threads.
class PeerGuard
{
  public:
    // sourceBase: "http(s)://host[:port][/path]" of the configured source.
    explicit PeerGuard(std::string sourceBase);

    // Whether an address ("scheme://host[:port]...") is on the configured source's host.
    bool isSource(std::string_view address) const;
    // At connect time, for the address a transfer to `destination` (an address as above) is
    // about to connect to: why it is refused ("its address 127.0.0.1 is a loopback address"),
    // nullopt when it may be connected to. The addresses the source is reached at are noted.
    std::optional<std::string> refusalOfSocket(const sockaddr* address,
                                               std::string_view destination);
    // For an address the bridge hands on or is about to ask: why its host is refused, nullopt
    // when every address the host's name resolves to may be asked. The source's never is.
    std::optional<std::string> refusalOfHost(std::string_view address) const;

  private:
    std::optional<std::string> refusalOf(const std::string& numeric,
                                         const std::optional<std::string>& kind) const;

    std::string sourceHost_; // "host:port" as hostOf gives it, in lower case
    mutable std::mutex mutex_;
    std::set<std::string> sourceAddresses_; // where the source was reached
};

// The host's name of an address: "https://[::1]:8080/x" -> "::1", "http://a.org/x" -> "a.org".
std::string hostNameOf(std::string_view address);

// "127.0.0.1:8080 is not asked: its address 127.0.0.1 is a loopback address"
std::string notAskedReason(std::string_view host, const std::string& why);

} // namespace quorlin
