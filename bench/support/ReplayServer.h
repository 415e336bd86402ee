#pragma once

#include "LoopbackHttpServer.h"

#include <map>
#include <mutex>
#include <string>

// A loopback server standing in front of the demo service: the first request for a target is
// fetched from the service and kept, later ones are answered from memory. Addresses of the
// service inside answers are rewritten to this server, so a whole search (feed and thumbnails)
// comes here and the server can count the TCP connections it took.
class ReplayServer
{
  public:
    explicit ReplayServer(std::string serviceBase);

    std::string baseUrl() const { return server_.baseUrl(); }
    int connectionCount() const { return server_.connectionCount(); }
    std::vector<RecordedRequest> requests() const { return server_.requests(); }

  private:
    RawResponse answer(const RecordedRequest& request);

    std::string serviceBase_;
    std::mutex mutex_;
    std::map<std::string, RawResponse> kept_;
    LoopbackHttpServer server_; // last: its threads stop before the members above go
};

// A GET of address over a fresh libcurl handle: the status and the body.
std::pair<long, std::string> fetch(const std::string& address);
