#pragma once

#include <string>
#include <string_view>

// What the instance answered to one GET.
struct InstanceAnswer
{
    long status = 0;
    std::string body;
    std::string retryAfter; // the Retry-After header, when there is one
};

// GET requests to a PeerTube instance over libcurl. Each server thread keeps its own connection
// open between requests, so that a search costs no new TLS handshake.
class InstanceClient
{
  public:
    // base: "http://host[:port]" or "https://..." with an optional path, no trailing slash.
    explicit InstanceClient(std::string base);

    const std::string& base() const { return base_; }
    std::string host() const; // as reasons name it

    // GET base + target ("/api/v1/..."); any status comes back. A transfer that fails (the
    // instance cannot be reached, does not answer in time, sends too much) throws BridgeError.
    InstanceAnswer get(const std::string& target) const;

  private:
    std::string base_;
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
