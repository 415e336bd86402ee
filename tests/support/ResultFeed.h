#pragma once

#include <string>
#include <vector>

// A search result feed (Atom with media RSS) read with libxml2 along the path the player walks:
// entry elements under the root, each with its media:group of media:title, media:player and
// media:thumbnail. Names are matched as written, prefix and all, as the player matches them.
struct ResultFeedEntry
{
    int mediaGroups = 0; // how many the entry holds; the fields below come from the first
    std::string title;   // empty without a media:title
    std::string playerUrl = missingUrl;
    std::vector<std::string> thumbnailUrls; // one per media:thumbnail, in document order

    // Stands for an url attribute (or its element) that is not there.
    static constexpr const char* missingUrl = "<none>";
};

struct ResultFeed
{
    std::string rootName;      // local name
    std::string rootNamespace; // its namespace URI, empty without one
    long totalResults = -1;    // -1 without openSearch:totalResults
    std::vector<ResultFeedEntry> entries;
};

// Throws std::runtime_error, quoting the body, when it is not well-formed XML, and
// std::invalid_argument when openSearch:totalResults is not a number.
ResultFeed parseResultFeed(const std::string& body);
