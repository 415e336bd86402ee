#pragma once

#include "LoopbackHttpServer.h"

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <string>

namespace quorlin {

// A loopback server standing in front of the demo service: the first request for a target is
// fetched from the service and kept, later ones are answered from memory. Addresses of the
// service inside answers are rewritten to this server, so a whole search (feed and thumbnails)
// comes here and the server can count the TCP connections it took.
//
// With a round trip set, each answer is held for that long, and the first answer on a new
// connection for twice as long: the connection's own set-up costs a round trip too, and as the
// kernel completes the handshake at once on loopback, the server pays it on the client's behalf.
class ReplayServer
{
  public:
    explicit ReplayServer(std::string serviceBase);

    void setRoundTrip(std::chrono::milliseconds roundTrip) { roundTrip_ = roundTrip; }

    std::string baseUrl() const { return server_.baseUrl(); }
    int connectionCount() const { return server_.connectionCount(); }
    std::vector<RecordedRequest> requests() const { return server_.requests(); }

  private:
    RawResponse answer(const RecordedRequest& request);
    RawResponse keptAnswer(const std::string& target, int connection, bool& newConnection);

    std::string serviceBase_;
    std::mutex mutex_;
    std::map<std::string, RawResponse> kept_;
    std::set<int> connectionsSeen_;
    std::atomic<std::chrono::milliseconds> roundTrip_{std::chrono::milliseconds(0)};
    LoopbackHttpServer server_; // last: its threads stop before the members above go
};

// A GET of address over a fresh libcurl handle: the status and the body.
std::pair<long, std::string> fetch(const std::string& address);

} // namespace quorlin
