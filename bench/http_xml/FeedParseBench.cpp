// A page of twenty entries read through XmlDocument, against libxml2 parsing the same bytes
// alone: the difference is what the wrapper (blank-text pass, node wrappers) costs.
#include "xml/AttributeText.h"
#include "xml/XmlDocument.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <libxml/parser.h>
#include <sstream>

using namespace quorlin;

namespace {

// The fixture's first entry repeated to a full page.
std::string twentyEntryFeed()
{
    // Opened in binary so the bytes reach the parser as they are on disk.
    std::ifstream file(std::string(QUORLIN_XML_FIXTURES) + "/feed.xml", std::ios::binary);
    std::ostringstream read;
    read << file.rdbuf();
    const std::string feed = read.str();
    const auto entryStart = feed.find("<entry>");
    // find gives the start of the closing tag; its 8 characters are added so that the copied entry
    // includes the tag. The fixture must hold an entry: without one, the substr from entryStart
    // throws std::out_of_range.
    const auto entryEnd = feed.find("</entry>") + 8;
    const std::string entry = feed.substr(entryStart, entryEnd - entryStart);
    // What precedes the first entry is kept once; what follows it is dropped, so the root is
    // closed by hand at the end.
    std::string page = feed.substr(0, entryStart);
    for (int i = 0; i < 20; ++i)
        page += entry + "\n  ";
    return page + "</feed>\n";
}

// Children are taken by position: the entry's third child, then that node's first, fourth and
// fifth. Reordering the fixture's elements, or counting whitespace as children, would make the
// walk read other nodes.
void walkPage(const XmlNode* feed)
{
    for (int i = 0; i < feed->childCount(); ++i) {
        const XmlNode* entry = feed->child(i);
        if (entry->nodeName() != "entry")
            continue;
        const XmlNode* group = entry->child(2);
        benchmark::DoNotOptimize(group->child(0)->text());
        benchmark::DoNotOptimize(attributeText(group->child(3)->attribute("url")));
        benchmark::DoNotOptimize(attributeText(group->child(4)->attribute("url")));
    }
}

void BM_XmlDocumentParseAndWalk(benchmark::State& state)
{
    const std::string page = twentyEntryFeed();
    const auto document = createXmlDocument();
    for (auto _ : state) {
        // The tree is walked between activate and deactivate, on one document reused by every
        // iteration, so creating it stays outside the timing.
        document->setXml(page);
        document->activate();
        walkPage(document->documentElement());
        document->deactivate();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}
BENCHMARK(BM_XmlDocumentParseAndWalk);

void BM_PlainLibxml2Parse(benchmark::State& state)
{
    const std::string page = twentyEntryFeed();
    for (auto _ : state) {
        xmlDoc* document = xmlReadMemory(page.data(), static_cast<int>(page.size()), nullptr,
                                         nullptr, XML_PARSE_NONET);
        benchmark::DoNotOptimize(document);
        // Freed inside the loop, so memory does not grow with the iterations and the time includes
        // releasing the tree.
        xmlFreeDoc(document);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}
BENCHMARK(BM_PlainLibxml2Parse);

} // namespace
