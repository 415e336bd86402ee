/*
 * Writes a page of search results as an Atom feed: the head, the counts, then an entry per video
 * in page order. It does no paging or filtering; BridgeRoutes::feed() has done both before the
 * call.
 */
#include "BridgeFeed.h"

#include "FeedWriter.h"

namespace quorlin {

namespace {

void entry(FeedWriter& feed, const FoundVideo& video, const std::string& bridge,
           const std::string& instance)
{
    // A video without an origin of its own is taken to be on the instance.
    const std::string watch =
        watchPageAddress(video.origin.empty() ? instance : video.origin, video.id);
    feed.openEntry();
    feed.element("id", watch);
    feed.element("title", {{"type", "text"}}, video.title);
    feed.emptyElement("link", {{"rel", "alternate"}, {"type", "text/html"}, {"href", watch}});
    feed.open("media:group");
    feed.element("media:title", {{"type", "plain"}}, video.title);
    // Leads back to the bridge, whereas the alternate link goes straight to the video's host.
    feed.emptyElement("media:player", {{"url", bridge + "/watch?v=" + video.id}});
    feed.emptyElement("media:thumbnail", {{"url", video.thumbnailUrl}});
    feed.close("media:group");
    feed.closeEntry();
}

} // namespace

std::string bridgeFeed(const SearchPage& page, const FeedQuery& query,
                       const std::string& keywordUtf8, const std::string& bridge,
                       const std::string& instance)
{
    FeedWriter feed;
    feed.element("id", bridge + "/feeds/api/videos");
    feed.element("title", {{"type", "text"}}, "Videos matching: " + keywordUtf8);
    feed.emptyElement("link", {{"rel", "alternate"}, {"type", "text/html"}, {"href", instance}});
    feed.element("generator", {{"uri", instance}}, "Quorlin feed bridge");
    // The total is not recounted, so it can exceed the entries written.
    feed.openSearchCounts(page.total, query.startIndex, query.maxResults);
    for (const FoundVideo& video : page.videos)
        entry(feed, video, bridge, instance);
    return feed.finish();
}

} // namespace quorlin
