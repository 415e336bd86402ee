#include "BridgeFeed.h"

#include "Pages.h"

namespace {

// Bytes of U+FFFE and U+FFFF in UTF-8.
bool isNonCharacterAt(std::string_view text, std::size_t i)
{
    return i + 2 < text.size() && static_cast<unsigned char>(text[i]) == 0xEF &&
           static_cast<unsigned char>(text[i + 1]) == 0xBF &&
           (static_cast<unsigned char>(text[i + 2]) & 0xFE) == 0xBE;
}

std::string entry(const FoundVideo& video, const std::string& bridge, const std::string& instance)
{
    const std::string title = xmlText(video.title);
    const std::string watch =
        xmlText(watchPageAddress(video.origin.empty() ? instance : video.origin, video.id));
    std::string xml = "<entry>";
    xml += "<id>" + watch + "</id>";
    xml += "<title type='text'>" + title + "</title>";
    xml += "<link rel='alternate' type='text/html' href='" + watch + "'/>";
    xml += "<media:group>";
    xml += "<media:title type='plain'>" + title + "</media:title>";
    xml += "<media:player url='" + xmlText(bridge + "/watch?v=" + video.id) + "'/>";
    xml += "<media:thumbnail url='" + xmlText(video.thumbnailUrl) + "'/>";
    xml += "</media:group>";
    xml += "</entry>\n";
    return xml;
}

} // namespace

std::string xmlText(std::string_view utf8)
{
    std::string kept;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 32 && c != '\t' && c != '\n' && c != '\r')
            continue;
        if (isNonCharacterAt(utf8, i)) {
            i += 2;
            continue;
        }
        kept += utf8[i];
    }
    return escapeXml(kept);
}

std::string bridgeFeed(const SearchPage& page, const FeedQuery& query,
                       const std::string& keywordUtf8, const std::string& bridge,
                       const std::string& instance)
{
    std::string xml = "<?xml version='1.0' encoding='UTF-8'?>\n";
    xml += "<feed xmlns='http://www.w3.org/2005/Atom' xmlns:media='http://search.yahoo.com/mrss/' "
           "xmlns:openSearch='http://a9.com/-/spec/opensearchrss/1.0/'>";
    xml += "<id>" + xmlText(bridge) + "/feeds/api/videos</id>";
    xml += "<title type='text'>Videos matching: " + xmlText(keywordUtf8) + "</title>";
    xml += "<link rel='alternate' type='text/html' href='" + xmlText(instance) + "'/>";
    xml += "<generator uri='" + xmlText(instance) + "'>Quorlin feed bridge</generator>";
    xml += "<openSearch:totalResults>" + std::to_string(page.total) + "</openSearch:totalResults>";
    xml +=
        "<openSearch:startIndex>" + std::to_string(query.startIndex) + "</openSearch:startIndex>";
    xml += "<openSearch:itemsPerPage>" + std::to_string(query.maxResults) +
           "</openSearch:itemsPerPage>\n";
    for (const FoundVideo& video : page.videos)
        xml += entry(video, bridge, instance);
    xml += "</feed>\n";
    return xml;
}
