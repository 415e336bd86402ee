#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace quorlin {

// UTF-8 text as XML content or attribute value: escaped, without the control characters and
// the two non-characters that XML 1.0 does not allow.
std::string xmlText(std::string_view utf8);

// Writes the search feed both services serve: Atom with Media RSS and OpenSearch counts.
// Attribute values stand in single quotes; every text and attribute value goes through xmlText.
// A line break ends the feed's head (after the counts), each entry and the feed.
class FeedWriter
{
  public:
    using Attributes = std::initializer_list<std::pair<std::string_view, std::string_view>>;

    // The XML declaration and the feed's start tag, declaring the Atom (default), Media RSS and
    // OpenSearch namespaces, then extraNamespaces.
    explicit FeedWriter(Attributes extraNamespaces = {});

    void open(std::string_view name, Attributes attributes = {});
    void close(std::string_view name);
    void element(std::string_view name, Attributes attributes, std::string_view text);
    void element(std::string_view name, std::string_view text);
    void emptyElement(std::string_view name, Attributes attributes);

    // The three OpenSearch counts, last in the feed's head.
    void openSearchCounts(long long totalResults, int startIndex, int itemsPerPage);
    void openEntry();
    void closeEntry();

    // Closes the feed and hands its text over.
    std::string finish();

  private:
    void writeAttributes(Attributes attributes);
    void startTag(std::string_view name, Attributes attributes);

    std::string xml_;
};

} // namespace quorlin
