/*
 * Assembles the watch page as one HTML string, escaping the catalogue's title and keywords because
 * they may hold "&", "<" or quotes.
 */
#include "WatchPage.h"

#include "Pages.h"

namespace quorlin {

std::string watchPage(const Video& video)
{
    const std::string title = escapeXml(video.title);
    const std::string id(video.id);
    // Inside the attribute "&amp;" reads as "&", so the browser asks for "/v/<id>&autoplay=1",
    // which movie() expects.
    return "<!DOCTYPE html>\n<html><head><meta charset='utf-8'><title>" + title +
           " - Quorlin demo</title>\n"
           "<style>body{background:#111;color:#eee;font-family:sans-serif;margin:2em}"
           "video{max-width:100%;background:#000}</style></head>\n<body>\n<h1>" +
           title + "</h1>\n<video src=\"/v/" + id +
           "&amp;autoplay=1\" controls autoplay width=\"540\" height=\"396\"></video>\n<p>" +
           escapeXml(video.keywords) + " &middot; " + std::to_string(video.seconds) +
           " s</p>\n</body></html>\n";
}

} // namespace quorlin
