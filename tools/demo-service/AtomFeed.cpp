/*
 * Builds the demo service's Atom answer to a search as one string. atomFeed() looks up the
 * matches, cuts out the requested page, writes the head of the feed and then calls entry() for
 * each video on that page, which calls media() for the nested group. The helpers append to the one
 * FeedWriter they are handed, so the order of calls is the order of elements, and an open() needs
 * its close() before the surrounding element ends.
 */
#include "AtomFeed.h"

#include "Catalogue.h"
#include "FeedWriter.h"

#include <algorithm>

namespace quorlin {

namespace {

constexpr const char* category = "Entertainment";
constexpr const char* categoriesScheme = "http://gdata.youtube.com/schemas/2007/categories.cat";

// Written once for the feed and once in each entry, since both are marked as being of the video
// kind.
void videoKind(FeedWriter& feed)
{
    feed.emptyElement("category", {{"scheme", "http://schemas.google.com/g/2005#kind"},
                                   {"term", "http://gdata.youtube.com/schemas/2007#video"}});
}

void media(FeedWriter& feed, const Video& video, const std::string& web)
{
    // The catalogue holds string views, which cannot be joined to a std::string with +, hence the
    // copy.
    const std::string id(video.id);
    const std::string seconds = std::to_string(video.seconds);
    // Blank-separated in the catalogue, comma-separated in the feed: "demo cats funny test"
    // becomes "demo,cats,funny,test".
    std::string keywords(video.keywords);
    std::replace(keywords.begin(), keywords.end(), ' ', ',');

    feed.open("media:group");
    feed.element("media:title", {{"type", "plain"}}, video.title);
    feed.element("media:description", {{"type", "plain"}},
                 std::string(video.title) + ", " + seconds + " seconds of generated test video.");
    feed.element("media:keywords", keywords);
    feed.element("media:category", {{"label", category}, {"scheme", categoriesScheme}}, category);
    // The id is followed by "&" without a "?" before it; movie() in Routes.cpp cuts the id at that
    // character.
    feed.emptyElement("media:content", {{"url", web + "/v/" + id + "&autoplay=1"},
                                        {"type", "application/x-shockwave-flash"},
                                        {"medium", "video"},
                                        {"isDefault", "true"},
                                        {"expression", "full"},
                                        {"duration", seconds},
                                        {"yt:format", "5"}});
    // Carries no isDefault, so the address above remains the only default of the group.
    feed.emptyElement("media:content", {{"url", "rtsp://127.0.0.1/" + id + "/0/0/0/video.3gp"},
                                        {"type", "video/3gpp"},
                                        {"medium", "video"},
                                        {"expression", "full"},
                                        {"duration", seconds},
                                        {"yt:format", "1"}});
    feed.emptyElement("media:player", {{"url", web + "/watch?v=" + id}});
    // Numbers 0 to 3 are the ones thumbnail() in Routes.cpp accepts. For a 4-second clip the times
    // are 2, 0, 1 and 2.
    for (int n = 0; n < 4; ++n) {
        // The first thumbnail is the default one, taken from the middle of the clip.
        const int at = n == 0 ? video.seconds / 2 : n - 1;
        feed.emptyElement("media:thumbnail",
                          {{"url", web + "/vi/" + id + "/" + std::to_string(n) + ".jpg"},
                           {"height", "90"},
                           {"width", "120"},
                           {"time", "00:00:0" + std::to_string(at) + ".000"}});
    }
    feed.emptyElement("yt:duration", {{"seconds", seconds}});
    feed.close("media:group");
}

void entry(FeedWriter& feed, const Video& video, const std::string& web)
{
    const std::string id(video.id);
    const std::string title(video.title);

    feed.openEntry();
    feed.element("id", web + "/feeds/api/videos/" + id);
    // The catalogue has one date per video, so it serves as both published and updated.
    feed.element("published", video.published);
    feed.element("updated", video.published);
    videoKind(feed);
    feed.emptyElement("category",
                      {{"scheme", categoriesScheme}, {"term", category}, {"label", category}});
    feed.element("title", {{"type", "text"}}, title);
    feed.element("content", {{"type", "text"}},
                 "A short clip of the Quorlin demo library: " + title + ".");
    feed.emptyElement(
        "link", {{"rel", "alternate"}, {"type", "text/html"}, {"href", web + "/watch?v=" + id}});
    feed.emptyElement("link", {{"rel", "self"},
                               {"type", "application/atom+xml"},
                               {"href", web + "/feeds/api/videos/" + id}});
    feed.open("author");
    feed.element("name", "quorlindemo");
    feed.element("uri", web + "/feeds/api/users/quorlindemo");
    feed.close("author");
    media(feed, video, web);
    feed.emptyElement("gd:rating", {{"average", "4.5"},
                                    {"max", "5"},
                                    {"min", "1"},
                                    {"numRaters", "12"},
                                    {"rel", "http://schemas.google.com/g/2005#overall"}});
    feed.emptyElement("yt:statistics", {{"favoriteCount", "3"}, {"viewCount", "1234"}});
    feed.closeEntry();
}

// Repeats the query with another start, keeping the page size. The keyword is percent-encoded so
// that an "&" or a blank in it cannot end the parameter early.
void pageLink(FeedWriter& feed, const char* rel, const std::string& web, const FeedQuery& query,
              int start)
{
    feed.emptyElement("link",
                      {{"rel", rel},
                       {"type", "application/atom+xml"},
                       {"href", web + "/feeds/api/videos?vq=" + percentEncode(query.keyword) +
                                    "&start-index=" + std::to_string(start) +
                                    "&max-results=" + std::to_string(query.maxResults)}});
}

} // namespace

// startIndex counts from 1, first and last from 0, with last exclusive. With 45 matches, start 21
// and 20 per page, first is 20 and last 40, and the next link asks for 41. From 41 on, last is
// capped at 45 and there is no next link. A start past the end gives first == last == total, a
// feed without entries.
std::string atomFeed(const FeedQuery& query, const std::string& web)
{
    const std::vector<const Video*> found = matchingVideos(query.keyword);
    // Signed like the query's numbers, because std::min needs both arguments to have the same
    // type.
    const int total = static_cast<int>(found.size());
    const int first = std::min(query.startIndex - 1, total);
    const int last = std::min(first + query.maxResults, total);

    // Declares the gd and yt prefixes used by entry() and media(); the bridge's feed uses neither
    // and passes no list.
    FeedWriter feed({{"xmlns:gd", "http://schemas.google.com/g/2005"},
                     {"xmlns:yt", "http://gdata.youtube.com/schemas/2007"}});
    feed.element("id", web + "/feeds/api/videos");
    feed.element("updated", "2008-12-31T12:00:00.000Z");
    videoKind(feed);
    feed.element("title", {{"type", "text"}}, "Videos matching: " + percentEncode(query.keyword));
    feed.element("logo", web + "/img/pic_logo.gif");
    feed.emptyElement("link", {{"rel", "alternate"}, {"type", "text/html"}, {"href", web}});
    pageLink(feed, "self", web, query, query.startIndex);
    // last is the 0-based index of the first video not shown, so last + 1 is its 1-based start
    // index.
    if (last < total)
        pageLink(feed, "next", web, query, last + 1);
    feed.open("author");
    feed.element("name", "Quorlin demo service");
    feed.element("uri", web);
    feed.close("author");
    feed.element("generator", {{"version", "2.0"}, {"uri", web}}, "Quorlin demo data API");
    // Reports the matches of the whole search, not the entries on this page.
    feed.openSearchCounts(total, query.startIndex, query.maxResults);
    for (int i = first; i < last; ++i)
        entry(feed, *found[static_cast<std::size_t>(i)], web);
    return feed.finish();
}

} // namespace quorlin
