#pragma once

#include <QString>
#include <QStringView>
#include <vector>

namespace quorlin {

// A small, tolerant scanner for the HTML the viewer shows. It finds tags and their attributes in
// document order so that the viewer can report link attributes and picture names from the text as
// written, whatever the renderer underneath makes of it.

struct HtmlAttribute
{
    QString name;  // as written
    QString value; // character references decoded; empty when the attribute has no value
};

struct HtmlToken
{
    enum class Kind { Text, StartTag, EndTag, RawText, Markup };
    Kind kind = Kind::Text;
    qsizetype begin = 0; // [begin, end) in the scanned text
    qsizetype end = 0;
    QString name; // lower-case tag name for tags; the element for RawText ("style", "script")
    std::vector<HtmlAttribute> attributes;

    const HtmlAttribute* attribute(QStringView attributeName) const;
};

// Text, tags, the raw contents of style and script elements, and other markup (comments,
// declarations) in document order; every character of the text belongs to exactly one token.
std::vector<HtmlToken> scanHtml(const QString& text);

// Decodes named (amp, lt, gt, quot, apos, nbsp and a few more) and numeric character references;
// anything that is not a complete reference stays as written.
QString decodeCharacterReferences(QStringView text);

// One url(...) in a style sheet or a style attribute.
struct CssUrl
{
    qsizetype begin = 0; // [begin, end) covers "url(" to ")" inclusive
    qsizetype end = 0;
    QString name; // blanks and one pair of surrounding quotes taken off, references decoded
    bool inBodyRule = false; // the rule's selector names the body element
};

std::vector<CssUrl> findCssUrls(QStringView css);

} // namespace quorlin
