#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace quorlin {

// A request the bridge cannot answer with what the player asked for: the HTTP status the player
// gets, the text of the answer's body, and the instance's Retry-After when it asked to wait.
class BridgeError : public std::runtime_error
{
  public:
    BridgeError(int status, const std::string& text, std::string retryAfter = {})
        : std::runtime_error(text), status_(status), retryAfter_(std::move(retryAfter))
    {
    }
    int status() const { return status_; }
    const std::string& retryAfter() const { return retryAfter_; }

  private:
    int status_;
    std::string retryAfter_;
};

namespace HttpStatus {
constexpr int Found = 302;
constexpr int BadRequest = 400;
constexpr int Unauthorized = 401;
constexpr int Forbidden = 403;
constexpr int NotFound = 404;
constexpr int TooManyRequests = 429;
constexpr int InternalServerError = 500;
constexpr int BadGateway = 502;
constexpr int ServiceUnavailable = 503;
constexpr int GatewayTimeout = 504;
} // namespace HttpStatus

} // namespace quorlin
