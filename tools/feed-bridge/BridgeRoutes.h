#pragma once

#include "InstanceClient.h"

#include <httplib.h>
#include <string>

// The player's side of the feed protocol, answered from a PeerTube instance:
//   /feeds/api/videos?vq=K&start-index=S&max-results=M   one search request to the instance
//   /v/<id>&autoplay=1                                    302 to a file or HLS playlist
//   /watch?v=<id>                                         302 to the instance's watch page
// Anything the bridge cannot answer gets an error status with a plain-text reason.
class BridgeRoutes
{
  public:
    BridgeRoutes(InstanceClient instance, std::string codePage, std::string endpoint);

    void answer(const httplib::Request& request, httplib::Response& response) const;

  private:
    void feed(std::string_view target, httplib::Response& response) const;
    void movie(std::string_view target, httplib::Response& response) const;
    void watch(std::string_view target, httplib::Response& response) const;

    InstanceClient instance_;
    std::string codePage_;
    std::string endpoint_; // the bridge's own address, which the feed's player addresses use
};
