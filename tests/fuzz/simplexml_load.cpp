// The settings store's loader on arbitrary bytes: it either loads a document with a root or
// raises one of its parse messages. What it loaded it can write and read back unchanged.
#include "PropertyFailure.h"
#include "simplexml/SimpleXml.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace quorlin;

namespace {

bool isParseMessage(std::string_view message)
{
    for (std::string_view prefix : {"Invalid XML Element:", "Invalid Header:", "Invalid Comment:",
                                    "Invalid CDATA:", "Invalid Stylesheet:", "Invalid Document:"}) {
        if (message.starts_with(prefix))
            return true;
    }
    return false;
}

std::string withoutBlanks(const std::string& text)
{
    std::string kept;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            kept += c;
    return kept;
}

// Reads every item of the tree (which must stay inside it) into a summary of its elements:
// names, attributes, and the text an element holds. Blanks in text are left out: the writer
// puts each text run of mixed content on a line of its own with indent, so a run's blanks,
// and where two runs meet, are not kept.
void summarize(const SimpleXmlItem& item, std::string& out)
{
    (void)item.value();
    (void)item.intValue();
    if (item.kind() != SimpleXmlItem::Kind::Element) {
        if (item.kind() != SimpleXmlItem::Kind::Comment)
            out += withoutBlanks(item.value());
        return;
    }
    out += '<' + item.name();
    for (const auto& [name, attribute] : item.attributes())
        out += ' ' + name + '=' + attribute;
    out += '{';
    for (int index = 0; index < item.itemCount(); ++index)
        summarize(item.item(index), out);
    out += '}';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    SimpleXml store;
    try {
        store.loadFromString(text);
    } catch (const SimpleXmlError& error) {
        if (!isParseMessage(error.what()))
            fail("unexpected message", error.what());
        return 0;
    }
    if (store.root().name().empty())
        fail("loaded without a root", text);
    std::string loaded;
    summarize(store.root(), loaded);

    const std::string saved = store.saveToString();
    SimpleXml again;
    try {
        again.loadFromString(saved);
    } catch (const SimpleXmlError& error) {
        fail("cannot read back what it wrote", saved + "\n--- " + error.what());
    }
    std::string reloaded;
    summarize(again.root(), reloaded);
    if (reloaded != loaded)
        fail("reading back what it wrote gives another document", saved);
    return 0;
}
