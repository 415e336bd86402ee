// Feed bytes through the real XML document and the feed walk into result-document lines. No
// title or address may leave markup behind in a line: each value is escaped completely.
#include "PropertyFailure.h"
#include "codepage/CodePage.h"
#include "search/FeedReader.h"
#include "search/ResultDocument.h"
#include "xml/XmlDocument.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace quorlin;

namespace {

std::size_t count(std::string_view text, std::string_view piece)
{
    std::size_t found = 0;
    for (auto at = text.find(piece); at != text.npos; at = text.find(piece, at + 1))
        ++found;
    return found;
}

std::string unescaped(std::string_view text)
{
    static constexpr std::pair<std::string_view, char> references[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}};
    std::string plain;
    for (std::size_t at = 0; at < text.size();) {
        bool matched = false;
        for (const auto& [reference, character] : references) {
            if (text.substr(at, reference.size()) == reference) {
                plain += character;
                at += reference.size();
                matched = true;
                break;
            }
        }
        if (!matched)
            plain += text[at++];
    }
    return plain;
}

// The escaped value holds no raw markup character, every "&" starts one of the four
// references, and unescaping gives the value back.
void checkEscaped(const std::string& value)
{
    const std::string text = htmlText(value);
    if (text.find_first_of("<>\"") != text.npos)
        fail("raw markup character", text);
    for (auto at = text.find('&'); at != text.npos; at = text.find('&', at + 1)) {
        const std::string_view rest = std::string_view(text).substr(at);
        if (!rest.starts_with("&amp;") && !rest.starts_with("&lt;") && !rest.starts_with("&gt;") &&
            !rest.starts_with("&quot;"))
            fail("bare ampersand", text);
    }
    if (unescaped(text) != value)
        fail("escaping is not reversible", value);
}

void checkEntry(const VideoEntry& entry)
{
    checkEscaped(entry.Title);
    checkEscaped(entry.PlayerUrl);
    checkEscaped(entry.ThumbnailUrl);
    // Values add no markup: the line has exactly the tags and quotes of an empty entry's line.
    static const std::string emptyLine = ResultDocument::entryLine({});
    const std::string line = ResultDocument::entryLine(entry);
    for (std::string_view piece : {"<a ", "<img ", "<", ">", "\""}) {
        if (count(line, piece) != count(emptyLine, piece))
            fail("entry line has foreign markup", line);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const CodePage codePage("WINDOWS-1252");
    const auto document = createXmlDocument();
    document->setXml(std::string(reinterpret_cast<const char*>(data), size));
    try {
        document->activate();
    } catch (const XmlError&) {
        return 0; // a body that is not XML is reported with the parser's reason
    }
    ResultDocument result;
    try {
        walkFeed(document->documentElement(), codePage, [&](const VideoEntry& entry) {
            checkEntry(entry);
            result.addEntry(entry);
        });
    } catch (const XmlError&) {
        // a title that is not a single text node, or an entry missing its url
    }
    document->deactivate();
    result.finish();
    return 0;
}
