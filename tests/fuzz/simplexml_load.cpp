// The settings store's loader on arbitrary bytes: it either loads a document with a root or
// raises one of its parse messages. What it loaded it can write and read back unchanged.
#include "simplexml/SimpleXml.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void fail(const char* what, std::string_view value)
{
    std::fprintf(stderr, "%s: [%.*s]\n", what, static_cast<int>(value.size()), value.data());
    std::abort();
}

bool isParseMessage(std::string_view message)
{
    for (std::string_view prefix : {"Invalid XML Element:", "Invalid Header:", "Invalid Comment:",
                                    "Invalid CDATA:", "Invalid Stylesheet:", "Invalid Document:"}) {
        if (message.starts_with(prefix))
            return true;
    }
    return false;
}

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    return first == text.npos ? ""
                              : text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Reads every item of the tree (which must stay inside it) into a summary of what a reader of
// the store sees: kinds, names, attributes, values and integers. The indent the writer puts
// around a text run in mixed content is not part of it.
void summarize(const SimpleXmlItem& item, std::string& out)
{
    out += std::to_string(static_cast<int>(item.kind())) + '<' + item.name();
    for (const auto& [name, value] : item.attributes())
        out += ' ' + name + '=' + value;
    out += '|' + trimmed(item.value()) + '|' + std::to_string(item.intValue()) + '{';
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
