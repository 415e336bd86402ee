#pragma once

#include <string>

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

    // GET base + target ("/api/v1/..."); any status comes back. A transfer that fails (the
    // instance cannot be reached, does not answer in time, sends too much) throws BridgeError.
    InstanceAnswer get(const std::string& target) const;

  private:
    std::string base_;
};

// The body of a 2xx answer. Anything else throws BridgeError: 429 stays 429 with its Retry-After,
// 404 (and 401 or 403, a video not shown to everyone) becomes notFoundStatus, every other status
// 502 Bad Gateway naming what was asked for.
std::string successBody(const InstanceAnswer& answer, const std::string& what, int notFoundStatus);

// "https://host/" -> "https://host"; throws std::invalid_argument for anything but an http or
// https address with a host.
std::string instanceBase(std::string address);
