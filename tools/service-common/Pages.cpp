#include "Pages.h"

#include "bytetext/ByteText.h"

namespace quorlin {

std::string escapeXml(std::string_view text)
{
    // The apostrophe is given as a numeric reference because HTML 4 doesn't define "&apos;".
    // Escaping it matters for the feed, whose attribute values stand in single quotes.
    return bytetext::escapedMarkup(text, "&#39;");
}

std::string licencePage(std::string_view sampleWatchAddress)
{
    // Stays empty without a sample address, so the paragraph then holds just the project link,
    // with no stray dot before it.
    std::string links;
    if (!sampleWatchAddress.empty())
        links =
            "<a href=\"" + escapeXml(sampleWatchAddress) + "\">Watch the demo video</a> &middot; ";
    return "<!DOCTYPE html>\n<html><head><meta charset='utf-8'><title>Quorlin Player</title>\n"
           "<style>body{background:#1b1d2a;color:#d8dcf0;font:12px sans-serif;margin:8px;"
           "overflow:hidden}h1{font-size:16px;margin:0 0 6px}a{color:#8fb4ff}"
           "p{margin:4px 0}</style></head>\n<body>\n<h1>Quorlin Player</h1>\n"
           "<p>This copy of Quorlin Player is licensed for personal use. You may play your own "
           "discs and the videos of services you are entitled to watch.</p>\n"
           "<p>Version 1.0 &middot; free of charge &middot; no warranty.</p>\n"
           "<p>" +
           links +
           "<a href=\"http://www.example.com/quorlin/\">Project home</a></p>\n</body></html>\n";
}

std::string notFoundPage(const std::string& what)
{
    return "<!DOCTYPE html>\n<html><head><title>404 Not Found</title></head><body>"
           "<h1>Not Found</h1><p>" +
           escapeXml(what) + " is not here.</p></body></html>\n";
}

} // namespace quorlin
