/*
 * Builds the feed as one growing string. The constructor writes the declaration and the feed's
 * start tag, the element methods append to it in call order, and finish closes the feed and gives
 * the string away. Open elements are not tracked, so the caller must pair each open with a close
 * of the same name.
 */
#include "FeedWriter.h"

#include "Pages.h"

namespace quorlin {

namespace {

// Bytes of U+FFFE and U+FFFF in UTF-8.
bool isNonCharacterAt(std::string_view text, std::size_t i)
{
    // The two end in the bytes BE and BF; masking with FE clears the last bit, so both compare
    // equal to BE.
    return i + 2 < text.size() && static_cast<unsigned char>(text[i]) == 0xEF &&
           static_cast<unsigned char>(text[i + 1]) == 0xBF &&
           (static_cast<unsigned char>(text[i + 2]) & 0xFE) == 0xBE;
}

} // namespace

std::string xmlText(std::string_view utf8)
{
    std::string kept;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // Bytes of multi-byte UTF-8 characters are 0x80 or above, so testing byte by byte cannot
        // cut into one.
        if (c < 32 && c != '\t' && c != '\n' && c != '\r')
            continue;
        if (isNonCharacterAt(utf8, i)) {
            // Two here and one from the loop skip all three bytes.
            i += 2;
            continue;
        }
        kept += utf8[i];
    }
    return escapeXml(kept);
}

FeedWriter::FeedWriter(Attributes extraNamespaces)
    : xml_("<?xml version='1.0' encoding='UTF-8'?>\n")
{
    // Written by hand because open takes a single attribute list and the root has two.
    xml_ += "<feed";
    writeAttributes({{"xmlns", "http://www.w3.org/2005/Atom"},
                     {"xmlns:media", "http://search.yahoo.com/mrss/"},
                     {"xmlns:openSearch", "http://a9.com/-/spec/opensearchrss/1.0/"}});
    writeAttributes(extraNamespaces);
    xml_ += ">";
}

void FeedWriter::writeAttributes(Attributes attributes)
{
    // Names go in unescaped; they must already be valid XML names.
    for (const auto& [name, value] : attributes)
        xml_ += " " + std::string(name) + "='" + xmlText(value) + "'";
}

// Leaves the tag unfinished, so that open can end it with ">" and emptyElement with "/>".
void FeedWriter::startTag(std::string_view name, Attributes attributes)
{
    xml_ += "<";
    xml_ += name;
    writeAttributes(attributes);
}

void FeedWriter::open(std::string_view name, Attributes attributes)
{
    startTag(name, attributes);
    xml_ += ">";
}

void FeedWriter::close(std::string_view name)
{
    xml_ += "</" + std::string(name) + ">";
}

void FeedWriter::element(std::string_view name, Attributes attributes, std::string_view text)
{
    open(name, attributes);
    xml_ += xmlText(text);
    close(name);
}

void FeedWriter::element(std::string_view name, std::string_view text)
{
    element(name, {}, text);
}

void FeedWriter::emptyElement(std::string_view name, Attributes attributes)
{
    startTag(name, attributes);
    xml_ += "/>";
}

void FeedWriter::openSearchCounts(long long totalResults, int startIndex, int itemsPerPage)
{
    element("openSearch:totalResults", std::to_string(totalResults));
    element("openSearch:startIndex", std::to_string(startIndex));
    element("openSearch:itemsPerPage", std::to_string(itemsPerPage));
    xml_ += "\n";
}

void FeedWriter::openEntry()
{
    open("entry");
}

void FeedWriter::closeEntry()
{
    close("entry");
    xml_ += "\n";
}

std::string FeedWriter::finish()
{
    close("feed");
    xml_ += "\n";
    // A member is not moved on return by itself, so the move is spelled out to avoid a copy. The
    // writer's text is gone afterwards: call this once, last.
    return std::move(xml_);
}

} // namespace quorlin
