#pragma once

#include "InstanceClient.h"
#include "OriginHosts.h"
#include "PeerTube.h"
#include "UpstreamSlots.h"

#include <httplib.h>
#include <string>

namespace quorlin {

// The player's side of the feed protocol, answered from a PeerTube instance:
//   /feeds/api/videos?vq=K&start-index=S&max-results=M   one search request to the instance
//   /v/<id>&autoplay=1                                    302 to a file or HLS playlist
//   /watch?v=<id>                                         302 to the watch page
//   /captions?v=<id>                                      the video's captions (CaptionListing)
//   /rendition?v=<id>&width=W&height=H                    the rendition for a W x H screen
// A video a search index listed is looked up, and watched, on the host that holds it.
// Anything the bridge cannot answer gets an error status with a plain-text reason.
class BridgeRoutes
{
  public:
    // withSensitive: list videos the instance marks as sensitive (nsfw) too.
    BridgeRoutes(InstanceClient instance, std::string codePage, std::string endpoint,
                 bool withSensitive = false);

    void answer(const httplib::Request& request, httplib::Response& response) const;

  private:
    void feed(std::string_view target, httplib::Response& response) const;
    void movie(std::string_view target, httplib::Response& response) const;
    void watch(std::string_view target, httplib::Response& response) const;
    void captions(std::string_view target, httplib::Response& response) const;
    void rendition(std::string_view target, httplib::Response& response) const;

    struct VideoHostAnswer
    {
        InstanceClient host;
        std::string body;
    };
    // GET target of the host that holds the video, in one of the upstream slots: its 2xx body.
    VideoHostAnswer askVideoHost(const std::string& id, const std::string& target) const;

    InstanceClient instance_;
    std::string codePage_;
    std::string endpoint_; // the bridge's own address, which the feed's player addresses use
    bool withSensitive_;
    mutable OriginHosts origins_; // filled by searches, which are const answers
    mutable UpstreamSlots upstream_;
};

// One video search of the instance, as the feed asks it: the keyword in UTF-8, a zero-based
// start, at most `count` videos. Throws BridgeError with a reason naming the instance's host.
SearchPage searchInstance(const InstanceClient& instance, std::string_view keywordUtf8, int start,
                          int count, bool withSensitive);

} // namespace quorlin
