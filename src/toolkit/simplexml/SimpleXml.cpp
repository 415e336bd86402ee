/*
 * Holds one XML document and writes it back as text in a fixed layout. Loading hands the text to
 * the parser and takes over its declaration, prolog and root; saving writes these three in the
 * same order, walking the tree recursively from the root. Original spacing between elements is not
 * reproduced, since indents and line ends are made anew.
 */
#include "simplexml/SimpleXml.h"

#include "SimpleXmlParser.h"

namespace quorlin {

namespace {

constexpr std::string_view LineEnd = "\r\n";

// A text, comment or CDATA item as written inside its line.
std::string leafMarkup(const SimpleXmlItem& item)
{
    // Only text is escaped: comments and CDATA sections go out exactly as stored.
    switch (item.kind()) {
    case SimpleXmlItem::Kind::Comment:
        return "<!--" + item.value() + "-->";
    case SimpleXmlItem::Kind::CData:
        return "<![CDATA[" + item.value() + "]]>";
    default:
        return escapeSimpleXml(item.value());
    }
}

void writeItem(const SimpleXmlItem& item, int level, std::string& out)
{
    // Two blanks per level, so a grandchild of the root starts after four.
    const std::string indent(static_cast<std::size_t>(level) * 2, ' ');
    out += indent;
    if (item.kind() != SimpleXmlItem::Kind::Element) {
        out += leafMarkup(item);
        out += LineEnd;
        return;
    }
    const std::string name = escapeSimpleXml(item.name());
    out += "<" + name;
    for (const auto& [key, value] : item.attributes())
        out += " " + escapeSimpleXml(key) + "=\"" + escapeSimpleXml(value) + "\"";
    // A lone text or CDATA child stays on its element's line, so no indent or line end gets into
    // its value. Beside other children, or as a lone comment, an item gets a line of its own.
    const bool textOnly =
        item.itemCount() == 1 && (item.item(0).kind() == SimpleXmlItem::Kind::Text ||
                                  item.item(0).kind() == SimpleXmlItem::Kind::CData);
    if (item.itemCount() == 0) {
        out += "/>";
    } else if (textOnly) {
        out += ">" + leafMarkup(item.item(0)) + "</" + name + ">";
    } else {
        out += ">";
        out += LineEnd;
        for (int i = 0; i < item.itemCount(); ++i)
            writeItem(item.item(i), level + 1, out);
        out += indent + "</" + name + ">";
    }
    out += LineEnd;
}

} // namespace

SimpleXml::SimpleXml() : root_(std::make_unique<SimpleXmlItem>(SimpleXmlItem::Kind::Element)) {}

void SimpleXml::loadFromString(std::string_view text)
{
    // Parsed into a local first: if the parser throws, the document held so far is untouched.
    ParsedSimpleXml parsed = parseSimpleXml(text);
    declaration_ = std::move(parsed.declaration);
    prolog_ = std::move(parsed.prolog);
    // This frees the old tree, so references taken from root() or item() before a load must not be
    // used after it.
    root_ = std::move(parsed.root);
}

std::string SimpleXml::saveToString() const
{
    std::string out = "<?xml";
    if (declaration_.empty()) {
        out += " version=\"1.0\" encoding=\"iso-8859-1\"";
    } else {
        for (const auto& [key, value] : declaration_)
            out += " " + key + "=\"" + escapeSimpleXml(value) + "\"";
    }
    out += "?>";
    out += LineEnd;
    for (const std::string& markup : prolog_) {
        out += markup;
        out += LineEnd;
    }
    if (!root_->name().empty()) // a nameless root has nothing that could be written
        writeItem(*root_, 0, out);
    return out;
}

} // namespace quorlin
