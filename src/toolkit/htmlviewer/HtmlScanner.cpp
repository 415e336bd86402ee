/*
 * Splits HTML text into consecutive tokens and picks the url(...) references out of style sheets.
 * Malformed input is not refused: a tag, quote or comment left open simply runs to the end of the
 * text. scanHtml goes from one '<' to the next and hands each to readMarkup or readTag, whose
 * token end is where the scan goes on. Attribute values are decoded on the way, while text and raw
 * text tokens carry only their range, so a caller decodes or searches those itself. The functions
 * share no state but the constant table of reference names.
 */
#include "htmlviewer/HtmlScanner.h"

#include <QHash>

namespace quorlin {

namespace {

// QChar::isSpace would also take the no-break space, which here stays part of a name or an
// unquoted value.
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f';
}

bool startsWithAt(const QString& text, qsizetype at, QStringView what)
{
    return QStringView(text).mid(at, what.size()).compare(what, Qt::CaseInsensitive) == 0;
}

qsizetype skipBlanks(const QString& text, qsizetype at)
{
    while (at < text.size() && isBlank(text[at]))
        ++at;
    return at;
}

// Reads one attribute starting at a non-blank character that is not '>'; returns the position
// after it.
qsizetype readAttribute(const QString& text, qsizetype at, HtmlToken& tag)
{
    const qsizetype nameBegin = at;
    while (at < text.size() && !isBlank(text[at]) && text[at] != u'=' && text[at] != u'>' &&
           !(text[at] == u'/' && at > nameBegin))
        ++at;
    if (at == nameBegin) // a stray '/' or '='
        return at + 1;
    HtmlAttribute attribute{text.mid(nameBegin, at - nameBegin), {}};
    // Blanks may stand around the '='. If no '=' follows, the position stays right after the name,
    // so in "<input checked name=a>" the next attribute starts at "name".
    const qsizetype afterName = skipBlanks(text, at);
    if (afterName < text.size() && text[afterName] == u'=') {
        at = skipBlanks(text, afterName + 1);
        qsizetype valueBegin = at;
        qsizetype valueEnd = at;
        if (at < text.size() && (text[at] == u'"' || text[at] == u'\'')) {
            const QChar quote = text[at];
            valueBegin = at + 1;
            valueEnd = text.indexOf(quote, valueBegin);
            // An unclosed quote takes the rest of the text as its value; the qMin below then keeps
            // the position from passing the end.
            if (valueEnd < 0)
                valueEnd = text.size();
            at = qMin(valueEnd + 1, text.size());
        } else {
            // A '/' does not end an unquoted value: href=a/b gives "a/b".
            while (at < text.size() && !isBlank(text[at]) && text[at] != u'>')
                ++at;
            valueEnd = at;
        }
        attribute.value =
            decodeCharacterReferences(QStringView(text).mid(valueBegin, valueEnd - valueBegin));
    }
    tag.attributes.push_back(std::move(attribute));
    return at;
}

// Call only where opensTag has said yes: the character after '<' is read without a bounds check.
HtmlToken readTag(const QString& text, qsizetype begin)
{
    HtmlToken tag;
    tag.begin = begin;
    qsizetype at = begin + 1;
    tag.kind = HtmlToken::Kind::StartTag;
    if (text[at] == u'/') {
        tag.kind = HtmlToken::Kind::EndTag;
        ++at;
    }
    const qsizetype nameBegin = at;
    while (at < text.size() && text[at].isLetterOrNumber())
        ++at;
    // Lower case here lets scanHtml compare the name with "style" and "script" directly.
    tag.name = text.mid(nameBegin, at - nameBegin).toLower();
    // The loop ends because readAttribute moves on by at least one character each time.
    while (true) {
        at = skipBlanks(text, at);
        if (at >= text.size())
            break;
        if (text[at] == u'>') {
            ++at;
            break;
        }
        at = readAttribute(text, at, tag);
    }
    tag.end = at;
    return tag;
}

HtmlToken readMarkup(const QString& text, qsizetype begin)
{
    const bool comment = startsWithAt(text, begin, u"<!--");
    // A comment may contain '>' and ends only at "-->": in "<!-- a -->" that is found at 7, so the
    // token ends at 10. Other markup ends at its first '>'.
    qsizetype end =
        comment ? text.indexOf(QLatin1String("-->"), begin + 4) : text.indexOf(u'>', begin + 2);
    end = end < 0 ? text.size() : end + (comment ? 3 : 1);
    return {HtmlToken::Kind::Markup, begin, end, {}, {}};
}

// A '<' counts only before a letter, or before '/' and a letter, so "a < b" and "1<2" stay text.
bool opensTag(const QString& text, qsizetype at)
{
    if (at + 1 >= text.size())
        return false;
    const QChar next = text[at + 1];
    if (next.isLetter())
        return true;
    return next == u'/' && at + 2 < text.size() && text[at + 2].isLetter();
}

// Names match in exact case. Each value is a single UTF-16 unit, which lets decodeReferenceAt
// append it as one QChar.
const QHash<QString, char16_t>& namedReferences()
{
    static const QHash<QString, char16_t> names{
        {"amp", u'&'},     {"lt", u'<'},      {"gt", u'>'},       {"quot", u'"'},
        {"apos", u'\''},   {"nbsp", 0xA0},    {"copy", 0xA9},     {"reg", 0xAE},
        {"trade", 0x2122}, {"euro", 0x20AC},  {"hellip", 0x2026}, {"ndash", 0x2013},
        {"mdash", 0x2014}, {"laquo", 0xAB},   {"raquo", 0xBB},    {"lsquo", 0x2018},
        {"rsquo", 0x2019}, {"ldquo", 0x201C}, {"rdquo", 0x201D},  {"middot", 0xB7},
        {"eacute", 0xE9},  {"egrave", 0xE8},  {"agrave", 0xE0},   {"ccedil", 0xE7},
        {"uuml", 0xFC},    {"ouml", 0xF6},    {"auml", 0xE4},     {"szlig", 0xDF},
    };
    return names;
}

// Decodes the reference starting at '&' into out; returns its length, or 0 when there is none.
qsizetype decodeReferenceAt(QStringView text, qsizetype at, QString& out)
{
    const qsizetype semicolon = text.indexOf(u';', at + 1);
    // At most nine characters may stand between '&' and ';', so a lone '&' does not pair with a
    // distant semicolon.
    if (semicolon < 0 || semicolon - at > 10)
        return 0;
    const QStringView body = text.mid(at + 1, semicolon - at - 1);
    if (body.startsWith(u'#')) {
        bool ok = false;
        const bool hex = body.size() > 1 && (body[1] == u'x' || body[1] == u'X');
        const uint code = hex ? body.mid(2).toUInt(&ok, 16) : body.mid(1).toUInt(&ok, 10);
        // toUInt fails on an empty or malformed number. Zero and values past the last Unicode code
        // point also stay as written.
        if (!ok || code == 0 || code > 0x10FFFF)
            return 0;
        // A code above 0xFFFF becomes two QChars here, a surrogate pair.
        out += QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
        return semicolon - at + 1;
    }
    const auto found = namedReferences().constFind(body.toString());
    if (found == namedReferences().constEnd())
        return 0;
    out += QChar(found.value());
    return semicolon - at + 1;
}

bool selectorNamesBody(QStringView selector)
{
    for (qsizetype at = selector.indexOf(QLatin1String("body"), 0, Qt::CaseInsensitive); at >= 0;
         at = selector.indexOf(QLatin1String("body"), at + 1, Qt::CaseInsensitive)) {
        // Only a whole word counts: "tbody" is passed over, "div, body" is accepted.
        const bool startsWord = at == 0 || !selector[at - 1].isLetterOrNumber();
        const bool endsWord = at + 4 >= selector.size() || !selector[at + 4].isLetterOrNumber();
        if (startsWord && endsWord)
            return true;
    }
    return false;
}

QString pictureNameInUrl(QStringView inside)
{
    QStringView name = inside.trimmed();
    // The length check keeps a lone quote from serving as both ends of a pair. Quotes come off
    // before decoding, so one written as a reference stays in the name.
    if (name.size() >= 2 && (name.front() == u'\'' || name.front() == u'"') &&
        name.back() == name.front())
        name = name.mid(1, name.size() - 2);
    return decodeCharacterReferences(name);
}

} // namespace

// The first of several attributes with the same name wins. The pointer leads into this token's own
// vector and must not outlive it.
const HtmlAttribute* HtmlToken::attribute(QStringView attributeName) const
{
    for (const HtmlAttribute& candidate : attributes)
        if (QStringView(candidate.name).compare(attributeName, Qt::CaseInsensitive) == 0)
            return &candidate;
    return nullptr;
}

std::vector<HtmlToken> scanHtml(const QString& text)
{
    std::vector<HtmlToken> tokens;
    // Start of the text not yet covered by a token. For "a < b<i>" the first '<' is stepped over,
    // then the text [0, 5) and the tag [5, 8) are pushed.
    qsizetype textBegin = 0;
    auto flushText = [&](qsizetype end) {
        if (end > textBegin)
            tokens.push_back({HtmlToken::Kind::Text, textBegin, end, {}, {}});
    };
    qsizetype at = 0;
    while (at < text.size()) {
        at = text.indexOf(u'<', at);
        if (at < 0)
            break;
        if (startsWithAt(text, at, u"<!") || startsWithAt(text, at, u"<?")) {
            flushText(at);
            tokens.push_back(readMarkup(text, at));
        } else if (opensTag(text, at)) {
            flushText(at);
            tokens.push_back(readTag(text, at));
        } else {
            ++at;
            continue;
        }
        at = textBegin = tokens.back().end;
        // This refers into the vector, which the push below may reallocate. The new token copies
        // the name before that happens, and the reference is not used afterwards.
        const HtmlToken& last = tokens.back();
        if (last.kind == HtmlToken::Kind::StartTag &&
            (last.name == u"style" || last.name == u"script")) {
            // A '<' inside these elements is not markup. The search text has no '>', so "</style
            // >" is found too; the end tag itself is read on the next round.
            const QString closing = "</" + last.name;
            qsizetype rawEnd = text.indexOf(closing, at, Qt::CaseInsensitive);
            rawEnd = rawEnd < 0 ? text.size() : rawEnd;
            if (rawEnd > at)
                tokens.push_back({HtmlToken::Kind::RawText, at, rawEnd, last.name, {}});
            at = textBegin = rawEnd;
        }
    }
    flushText(text.size());
    return tokens;
}

QString decodeCharacterReferences(QStringView text)
{
    if (!text.contains(u'&'))
        return text.toString();
    QString out;
    out.reserve(text.size());
    for (qsizetype at = 0; at < text.size();) {
        // Decoded output is not looked at again, so "&amp;lt;" becomes "&lt;" and not "<".
        if (text[at] == u'&') {
            if (const qsizetype length = decodeReferenceAt(text, at, out)) {
                at += length;
                continue;
            }
        }
        out += text[at++];
    }
    return out;
}

std::vector<CssUrl> findCssUrls(QStringView css)
{
    std::vector<CssUrl> urls;
    qsizetype at = css.indexOf(QLatin1String("url("), 0, Qt::CaseInsensitive);
    while (at >= 0) {
        qsizetype close = css.indexOf(u')', at + 4);
        close = close < 0 ? css.size() : close;
        // The selector is what stands between the previous '}', or the start, and the '{' before
        // the url. In "body{background:url(a.png)}" the url is at 16 and the '{' at 4, so the
        // selector is "body". Without a '{', as in a style attribute, or with a '}' in between,
        // the url is in no rule.
        const qsizetype ruleOpen = css.lastIndexOf(u'{', at);
        const qsizetype ruleBefore = ruleOpen < 0 ? -1 : css.lastIndexOf(u'}', ruleOpen);
        const bool inBody = ruleOpen >= 0 && css.lastIndexOf(u'}', at) < ruleOpen &&
                            selectorNamesBody(css.mid(ruleBefore + 1, ruleOpen - ruleBefore - 1));
        urls.push_back({at, qMin(close + 1, css.size()),
                        pictureNameInUrl(css.mid(at + 4, close - at - 4)), inBody});
        at = css.indexOf(QLatin1String("url("), close, Qt::CaseInsensitive);
    }
    return urls;
}

} // namespace quorlin
