#include "AtomFeed.h"

#include "Catalogue.h"
#include "Pages.h"

#include <algorithm>

namespace {

constexpr const char* category = "Entertainment";

std::string entry(const Video& video, const std::string& web)
{
    const std::string id(video.id);
    const std::string title = escapeXml(video.title);
    const std::string seconds = std::to_string(video.seconds);
    std::string keywords(video.keywords);
    std::replace(keywords.begin(), keywords.end(), ' ', ',');

    std::string xml = "<entry>";
    xml += "<id>" + web + "/feeds/api/videos/" + id + "</id>";
    xml += "<published>" + std::string(video.published) + "</published>";
    xml += "<updated>" + std::string(video.published) + "</updated>";
    xml += "<category scheme='http://schemas.google.com/g/2005#kind' "
           "term='http://gdata.youtube.com/schemas/2007#video'/>";
    xml += "<category scheme='http://gdata.youtube.com/schemas/2007/categories.cat' term='" +
           std::string(category) + "' label='" + category + "'/>";
    xml += "<title type='text'>" + title + "</title>";
    xml +=
        "<content type='text'>A short clip of the Quorlin demo library: " + title + ".</content>";
    xml += "<link rel='alternate' type='text/html' href='" + web + "/watch?v=" + id + "'/>";
    xml += "<link rel='self' type='application/atom+xml' href='" + web + "/feeds/api/videos/" + id +
           "'/>";
    xml += "<author><name>quorlindemo</name><uri>" + web +
           "/feeds/api/users/quorlindemo</uri></author>";
    xml += "<media:group>";
    xml += "<media:title type='plain'>" + title + "</media:title>";
    xml += "<media:description type='plain'>" + title + ", " + seconds +
           " seconds of generated test video.</media:description>";
    xml += "<media:keywords>" + escapeXml(keywords) + "</media:keywords>";
    xml += "<media:category label='" + std::string(category) +
           "' scheme='http://gdata.youtube.com/schemas/2007/categories.cat'>" + category +
           "</media:category>";
    xml += "<media:content url='" + web + "/v/" + id +
           "&amp;autoplay=1' type='application/x-shockwave-flash' medium='video' "
           "isDefault='true' expression='full' duration='" +
           seconds + "' yt:format='5'/>";
    xml += "<media:content url='rtsp://127.0.0.1/" + id +
           "/0/0/0/video.3gp' type='video/3gpp' medium='video' expression='full' duration='" +
           seconds + "' yt:format='1'/>";
    xml += "<media:player url='" + web + "/watch?v=" + id + "'/>";
    for (int n = 0; n < 4; ++n) {
        // The first thumbnail is the default one, taken from the middle of the clip.
        const int at = n == 0 ? video.seconds / 2 : n - 1;
        xml += "<media:thumbnail url='" + web + "/vi/" + id + "/" + std::to_string(n) +
               ".jpg' height='90' width='120' time='00:00:0" + std::to_string(at) + ".000'/>";
    }
    xml += "<yt:duration seconds='" + seconds + "'/>";
    xml += "</media:group>";
    xml += "<gd:rating average='4.5' max='5' min='1' numRaters='12' "
           "rel='http://schemas.google.com/g/2005#overall'/>";
    xml += "<yt:statistics favoriteCount='3' viewCount='1234'/>";
    xml += "</entry>\n";
    return xml;
}

std::string pageLink(const char* rel, const std::string& web, const FeedQuery& query, int start)
{
    return "<link rel='" + std::string(rel) + "' type='application/atom+xml' href='" + web +
           "/feeds/api/videos?vq=" + percentEncode(query.keyword) +
           "&amp;start-index=" + std::to_string(start) +
           "&amp;max-results=" + std::to_string(query.maxResults) + "'/>";
}

} // namespace

std::string atomFeed(const FeedQuery& query, const std::string& web)
{
    const std::vector<const Video*> found = matchingVideos(query.keyword);
    const int total = static_cast<int>(found.size());
    const int first = std::min(query.startIndex - 1, total);
    const int last = std::min(first + query.maxResults, total);

    std::string xml = "<?xml version='1.0' encoding='UTF-8'?>\n";
    xml += "<feed xmlns='http://www.w3.org/2005/Atom' xmlns:media='http://search.yahoo.com/mrss/' "
           "xmlns:openSearch='http://a9.com/-/spec/opensearchrss/1.0/' "
           "xmlns:gd='http://schemas.google.com/g/2005' "
           "xmlns:yt='http://gdata.youtube.com/schemas/2007'>";
    xml += "<id>" + web + "/feeds/api/videos</id>";
    xml += "<updated>2008-12-31T12:00:00.000Z</updated>";
    xml += "<category scheme='http://schemas.google.com/g/2005#kind' "
           "term='http://gdata.youtube.com/schemas/2007#video'/>";
    xml += "<title type='text'>Videos matching: " + percentEncode(query.keyword) + "</title>";
    xml += "<logo>" + web + "/img/pic_logo.gif</logo>";
    xml += "<link rel='alternate' type='text/html' href='" + web + "'/>";
    xml += pageLink("self", web, query, query.startIndex);
    if (last < total)
        xml += pageLink("next", web, query, last + 1);
    xml += "<author><name>Quorlin demo service</name><uri>" + web + "</uri></author>";
    xml += "<generator version='2.0' uri='" + web + "'>Quorlin demo data API</generator>";
    xml += "<openSearch:totalResults>" + std::to_string(total) + "</openSearch:totalResults>";
    xml +=
        "<openSearch:startIndex>" + std::to_string(query.startIndex) + "</openSearch:startIndex>";
    xml += "<openSearch:itemsPerPage>" + std::to_string(query.maxResults) +
           "</openSearch:itemsPerPage>\n";
    for (int i = first; i < last; ++i)
        xml += entry(*found[static_cast<std::size_t>(i)], web);
    xml += "</feed>\n";
    return xml;
}
