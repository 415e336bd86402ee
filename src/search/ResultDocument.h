#pragma once

#include "search/VideoEntry.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorlin {

// A document for the result viewer: ordered 8-bit lines, loaded whole.
using DocumentLines = std::vector<std::string>;

// The value's bytes with "&", "<", ">" and the double quote replaced by named references.
std::string htmlText(std::string_view value);

// The one-line document shown before any search.
DocumentLines initialDocument();

// Builds the result document of one page of results: the fixed head, one line per entry as
// soon as it is read, and the closing lines with the "Next result" link.
class ResultDocument
{
  public:
    ResultDocument();

    void addEntry(const VideoEntry& entry);
    void finish();

    const DocumentLines& lines() const { return lines_; }
    // What assistive tools call each link, in document order: the link's text and, for the two
    // links of an entry, the entry's title ("Player: <title>"), since every entry has the same
    // two link texts.
    const std::vector<std::string>& linkNames() const { return linkNames_; }

    static std::string entryLine(const VideoEntry& entry);

  private:
    DocumentLines lines_;
    std::vector<std::string> linkNames_;
};

} // namespace quorlin
