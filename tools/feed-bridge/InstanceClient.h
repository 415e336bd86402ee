#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace quorlin {

class PeerGuard;

// What the instance answered to one GET.
struct InstanceAnswer
{
    long status = 0;
    std::string body;
    std::string retryAfter; // the Retry-After header, when there is one
};

// GET requests to a PeerTube instance over libcurl. Each server thread keeps its own connection
// open between requests, so that a search costs no new TLS handshake. Every connection, and every
// redirect (at most 3, http and https only), is first allowed by the guard.
class InstanceClient
{
  public:
    // base: "http://host[:port]" or "https://..." with an optional path, no trailing slash; the
    // configured source, trusted by a guard of its own.
    explicit InstanceClient(std::string base);
    InstanceClient(std::string base, std::shared_ptr<PeerGuard> guard);

    const std::string& base() const { return base_; }
    std::string host() const; // as reasons name it
    const std::shared_ptr<PeerGuard>& guard() const { return guard_; }
    // Another host (an index's origin) under the same guard.
    InstanceClient at(std::string otherBase) const;

    // GET base + target ("/api/v1/..."); any status but a redirect comes back. A transfer that
    // fails (the instance cannot be reached, does not answer in time, sends too much, leads to
    // a host the guard refuses) throws BridgeError.
    InstanceAnswer get(const std::string& target) const;

  private:
    std::string base_;
    std::shared_ptr<PeerGuard> guard_;
};

// What a request asked the instance for, which the reason of a failed answer names.
enum class Asked { Search, Video };

// The body of a 2xx answer. Anything else throws BridgeError whose reason names `host`: 429
// stays 429 with its Retry-After; for a video, 404 (and 401 or 403, a video not shown to
// everyone) stays 404; every other status is 502 Bad Gateway.
std::string successBody(const InstanceAnswer& answer, const std::string& host, Asked asked);

// "https://host:port/path" -> "host:port", as reasons name a host.
std::string hostOf(std::string_view base);

// "https://host/" -> "https://host"; throws std::invalid_argument for anything but an http or
// https address with a host.
std::string instanceBase(std::string address);

} // namespace quorlin
