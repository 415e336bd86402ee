/*
 * Builds complete HTML pages as strings: the page that plays one video, the licence page and the
 * body of a 404 answer. Titles, keywords and the name of a missing item pass through escapeXml
 * before they are joined into the markup; ids are inserted as they are.
 */
#include "Pages.h"

#include "AtomFeed.h"

std::string watchPage(const Video& video)
{
    // Escaped once and used in both the title and the heading; "Rock & Roll <Live>" would
    // otherwise start a tag.
    const std::string title = escapeXml(video.title);
    const std::string id(video.id);
    return "<!DOCTYPE html>\n<html><head><meta charset='utf-8'><title>" + title +
           " - Quorlin demo</title>\n"
           "<style>body{background:#111;color:#eee;font-family:sans-serif;margin:2em}"
           "video{max-width:100%;background:#000}</style></head>\n<body>\n<h1>" +
           title + "</h1>\n<video src=\"/v/" + id +
           "&amp;autoplay=1\" controls autoplay width=\"540\" height=\"396\"></video>\n<p>" +
           escapeXml(video.keywords) + " &middot; " + std::to_string(video.seconds) +
           " s</p>\n</body></html>\n";
}

std::string licencePage()
{
    // The link leads to the first catalogue entry, so the table must not be empty.
    const std::string sample(catalogue().front().id);
    return "<!DOCTYPE html>\n<html><head><meta charset='utf-8'><title>Quorlin Player</title>\n"
           "<style>body{background:#1b1d2a;color:#d8dcf0;font:12px sans-serif;margin:8px;"
           "overflow:hidden}h1{font-size:16px;margin:0 0 6px}a{color:#8fb4ff}"
           "p{margin:4px 0}</style></head>\n<body>\n<h1>Quorlin Player</h1>\n"
           "<p>This copy of Quorlin Player is licensed for personal use. You may play your own "
           "discs and the videos of services you are entitled to watch.</p>\n"
           "<p>Version 1.0 &middot; free of charge &middot; no warranty.</p>\n"
           "<p><a href=\"/watch?v=" +
           sample +
           "\">Watch the demo video</a> &middot; "
           "<a href=\"http://www.example.com/quorlin/\">Project home</a></p>\n</body></html>\n";
}

// The name usually comes from the request, so it is escaped to appear as text.
std::string notFoundPage(const std::string& what)
{
    return "<!DOCTYPE html>\n<html><head><title>404 Not Found</title></head><body>"
           "<h1>Not Found</h1><p>" +
           escapeXml(what) + " is not here.</p></body></html>\n";
}
