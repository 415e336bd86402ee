#pragma once

#include "search/ResultDocument.h"

#include <string>
#include <vector>

namespace quorlin {

// The documents the result list writes, made by the search code itself, for feeding the viewer
// (initialDocument() comes from there as it is).
namespace result_documents {

struct Entry
{
    std::string thumbnailUrl;
    std::string title;
    std::string playerUrl;
};

inline std::vector<std::string> resultDocument(const std::vector<Entry>& entries)
{
    ResultDocument document;
    for (const Entry& entry : entries)
        document.addEntry({entry.title, entry.playerUrl, entry.thumbnailUrl});
    document.finish();
    return document.lines();
}

} // namespace result_documents

} // namespace quorlin
