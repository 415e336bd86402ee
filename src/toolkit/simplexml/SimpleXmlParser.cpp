/*
 * Turns XML text into an item tree, plus the declaration and prolog that precede the root. One
 * parser object walks the input with a single read position, which each method takes over where
 * the previous one left it: prolog first, then the root element, then whatever trails it. Elements
 * and their content call each other recursively, and finished child items are appended to their
 * parent. Errors are thrown from one place, which derives the line number from the read position.
 * Attribute values and text have their references decoded; comments and CDATA stay as written.
 */
#include "SimpleXmlParser.h"

#include "bytetext/ByteText.h"

#include <cstdint>

namespace quorlin {

namespace {

using Kind = SimpleXmlItem::Kind;

// Guards the recursion of nested elements against hostile files.
constexpr int MaxDepth = 512;

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Bytes from 0x80 up all count as name characters, so non-ASCII names pass without being decoded.
// The cast is needed because plain char may be signed, which would make those bytes negative.
bool isNameStart(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || u >= 0x80;
}

bool isNameChar(char c)
{
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Folds ASCII letters only; bytes above 0x7F must match exactly.
bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

void appendUtf8(std::string& out, std::uint32_t code)
{
    if (code < 0x100) { // the store is 8-bit: Latin-1 code points stay one byte
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        // Two bytes hold 11 bits: 0x160 gives 0xC0 | 5 and 0x80 | 0x20, so C5 A0.
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        // Three bytes hold 16 bits: 0x20AC splits into 2, 0x02 and 0x2C, giving E2 82 AC.
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        // The caller caps codes at 0x10FFFF, whose top bits are 4, so the lead byte never goes
        // above F4.
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Decodes one reference at text[0] == '&'; returns the characters used, 0 when it is none
// (an unknown or broken reference is kept as written).
std::size_t decodeReference(std::string_view text, std::string& out)
{
    const std::size_t end = text.find(';');
    // Limits a reference to 13 characters including '&' and ';', so a stray ampersand is not
    // paired with a semicolon far behind it.
    if (end == std::string_view::npos || end > 12)
        return 0;
    // For "&lt;" the semicolon is at 3, so the name is the 2 characters "lt" and 4 characters are
    // reported as used.
    const std::string_view name = text.substr(1, end - 1);
    static constexpr std::pair<std::string_view, char> named[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& [entity, c] : named) {
        if (name == entity) {
            out += c;
            return end + 1;
        }
    }
    if (name.size() < 2 || name[0] != '#')
        return 0;
    const bool hex = name[1] == 'x' || name[1] == 'X';
    std::uint32_t code = 0;
    const std::string_view digits = name.substr(hex ? 2 : 1);
    // Reached by "&#x;", which has a hex marker but no digits.
    if (digits.empty())
        return 0;
    for (char c : digits) {
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            return 0;
        code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
        // Testing after each digit also prevents overflow: the largest value that can arise is
        // 0x10FFFF * 16 + 15, well within 32 bits. Nothing has been appended to out yet, so the
        // caller can still copy the reference as written.
        if (code > 0x10FFFF)
            return 0;
    }
    appendUtf8(out, code);
    return end + 1;
}

// Works in a single pass and never rereads its own output, so "&amp;lt;" becomes "&lt;" and not
// "<". When a reference is rejected, just the '&' is copied and scanning resumes at the next
// character.
std::string decodeText(std::string_view text)
{
    std::string out;
    // A reference is always longer than the bytes it decodes to, so the source size is enough.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '&') {
            if (const std::size_t used = decodeReference(text.substr(i), out)) {
                i += used;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

// Holds a view, so the text must outlive the parser. The position only moves forward and is never
// reset, which makes a parser good for one document.
class Parser
{
  public:
    explicit Parser(std::string_view text) : text_(text) {}

    // The order matters: readProlog stops on the '<' of the root, which is where element expects
    // to start.
    ParsedSimpleXml document()
    {
        ParsedSimpleXml result;
        readProlog(result);
        result.root = element(0);
        readEpilog();
        return result;
    }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;

    [[noreturn]] void fail(std::string_view kind, const std::string& detail) const
    {
        // The line is found by counting newlines before the position, so where a method leaves
        // pos_ when it fails decides which line is reported. With "a\nb" and position 2, one
        // newline has passed and the line is 2.
        std::size_t line = 1;
        for (std::size_t i = 0; i < pos_ && i < text_.size(); ++i)
            line += text_[i] == '\n';
        throw SimpleXmlError(std::string(kind) + ": " + detail + " (line " + std::to_string(line) +
                             ")");
    }

    bool atEnd() const { return pos_ >= text_.size(); }
    // substr throws when the position is past the end, so every step must leave pos_ at
    // text_.size() or less.
    bool startsWith(std::string_view s) const { return text_.substr(pos_).starts_with(s); }
    void skipBlanks()
    {
        while (!atEnd() && isBlank(text_[pos_]))
            ++pos_;
    }

    // Everything up to the terminator; the position moves past it.
    std::string_view until(std::string_view terminator, std::string_view kind,
                           const std::string& missing)
    {
        const std::size_t end = text_.find(terminator, pos_);
        // On failure the position is still at the start of the searched stretch, so the error
        // names the line where the construct opened, not the end of the input.
        if (end == std::string_view::npos)
            fail(kind, missing);
        const std::string_view inside = text_.substr(pos_, end - pos_);
        pos_ = end + terminator.size();
        return inside;
    }

    // The first character has the stricter test: digits, '-' and '.' may only follow. The kind
    // becomes the prefix of the error message, so the caller decides which "Invalid ..." error is
    // raised.
    std::string name(std::string_view kind, std::string_view what)
    {
        const std::size_t start = pos_;
        if (atEnd() || !isNameStart(text_[pos_]))
            fail(kind, "invalid " + std::string(what) + " name");
        while (!atEnd() && isNameChar(text_[pos_]))
            ++pos_;
        return std::string(text_.substr(start, pos_ - start));
    }

    void readProlog(ParsedSimpleXml& doc)
    {
        bool first = true;
        for (;; first = false) {
            while (!atEnd() && (isBlank(text_[pos_]) || isByteOrderMark(text_[pos_])))
                ++pos_;
            if (atEnd())
                fail("Invalid Document", "no root element");
            // The character after "<?xml" is checked so that "<?xml-stylesheet" is not taken for
            // the declaration and goes to the instruction branch instead.
            if (startsWith("<?xml") &&
                (pos_ + 5 >= text_.size() || isBlank(text_[pos_ + 5]) || text_[pos_ + 5] == '?')) {
                // Only blanks and byte order marks may come before the declaration; a comment or
                // instruction has already ended the first pass.
                if (!first)
                    fail("Invalid Header", "the declaration must come first");
                doc.declaration = declaration();
            } else if (startsWith("<?")) {
                doc.prolog.push_back(processingInstruction());
            } else if (startsWith("<!--")) {
                // comment() returns just the inner text, so the delimiters are put back; prolog
                // entries hold complete markup, as the other two branches already return it.
                doc.prolog.push_back(comment().insert(0, "<!--").append("-->"));
            } else if (startsWith("<!DOCTYPE")) {
                doc.prolog.push_back(doctype());
            } else if (startsWith("<") && pos_ + 1 < text_.size() && isNameStart(text_[pos_ + 1])) {
                // The '<' is left unread for element.
                return;
            } else {
                fail("Invalid Document", "text before the root element");
            }
        }
    }

    static bool isByteOrderMark(char c)
    {
        const auto u = static_cast<unsigned char>(c);
        return u == 0xEF || u == 0xBB || u == 0xBF || u == 0xFE || u == 0xFF;
    }

    // Comments and instructions after the root are checked for being well formed, but their text
    // is dropped.
    void readEpilog()
    {
        for (;;) {
            skipBlanks();
            if (atEnd())
                return;
            if (startsWith("<!--"))
                comment();
            else if (startsWith("<?"))
                processingInstruction();
            else
                fail("Invalid Document", "content after the root element");
        }
    }

    std::vector<SimpleXmlItem::Attribute> declaration()
    {
        pos_ += 5; // "<?xml"
        std::vector<SimpleXmlItem::Attribute> attributes;
        for (;;) {
            skipBlanks();
            if (atEnd())
                fail("Invalid Header", "missing \"?>\"");
            if (startsWith("?>")) {
                pos_ += 2;
                break;
            }
            attributes.push_back(attribute("Invalid Header"));
        }
        // The version must be the first attribute; others are kept in their written order without
        // a check.
        if (attributes.empty() || attributes.front().first != "version")
            fail("Invalid Header", "the declaration has no version");
        return attributes;
    }

    // Returns the whole instruction with its delimiters, cut from the start to the position that
    // until leaves behind "?>".
    std::string processingInstruction()
    {
        const std::size_t start = pos_;
        pos_ += 2;
        name("Invalid Stylesheet", "instruction");
        until("?>", "Invalid Stylesheet", "missing \"?>\"");
        return std::string(text_.substr(start, pos_ - start));
    }

    std::string comment()
    {
        pos_ += 4;
        return std::string(until("-->", "Invalid Comment", "missing \"-->\""));
    }

    // A '>' ends the document type only outside quotes and outside the bracketed subset. In
    // "<!DOCTYPE a [<!ELEMENT b ANY>]>" the first '>' is passed over because brackets is 1; the
    // last one ends it.
    std::string doctype()
    {
        const std::size_t start = pos_;
        int brackets = 0;
        char quote = 0;
        for (pos_ += 9; !atEnd(); ++pos_) {
            const char c = text_[pos_];
            if (quote) {
                // Only the same quote character closes the literal; the other kind is ordinary
                // text inside it.
                quote = c == quote ? 0 : quote;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '[') {
                ++brackets;
            } else if (c == ']') {
                --brackets;
            } else if (c == '>' && brackets <= 0) {
                ++pos_;
                return std::string(text_.substr(start, pos_ - start));
            }
        }
        fail("Invalid Document", "unterminated document type");
    }

    SimpleXmlItem::Attribute attribute(std::string_view kind)
    {
        std::string key = name(kind, "attribute");
        skipBlanks();
        if (atEnd() || text_[pos_] != '=')
            fail(kind, "attribute \"" + key + "\" has no value");
        ++pos_;
        skipBlanks();
        if (atEnd() || (text_[pos_] != '"' && text_[pos_] != '\''))
            fail(kind, "value of attribute \"" + key + "\" is not quoted");
        // A null-terminated pair of characters, so the opening quote can be passed to until as its
        // terminator.
        const char quote[] = {text_[pos_++], 0};
        const std::string_view raw =
            until(quote, kind, "unterminated value of attribute \"" + key + "\"");
        // Decoding comes after the closing quote is found, so "&quot;" inside a value cannot end
        // it early.
        return {std::move(key), decodeText(raw)};
    }

    // Expects the position on '<' and leaves it behind the end tag, or behind "/>" for an empty
    // element.
    std::unique_ptr<SimpleXmlItem> element(int depth)
    {
        // The root has depth 0, so 513 nested levels are accepted and the next one fails.
        if (depth > MaxDepth)
            fail("Invalid XML Element", "elements nested too deep");
        ++pos_; // '<'
        auto item =
            std::make_unique<SimpleXmlItem>(Kind::Element, name("Invalid XML Element", "element"));
        for (;;) {
            // Must be noted before the blanks are skipped. An attribute needs a blank in front of
            // it, so <a b="1"c="2"> fails at c, while "/>" and '>' need none.
            const bool separated = !atEnd() && isBlank(text_[pos_]);
            skipBlanks();
            if (atEnd())
                fail("Invalid XML Element", "unterminated start tag <" + item->name() + ">");
            if (startsWith("/>")) {
                pos_ += 2;
                return item;
            }
            if (text_[pos_] == '>') {
                ++pos_;
                break;
            }
            if (!separated)
                fail("Invalid XML Element", "invalid start tag <" + item->name() + ">");
            auto [key, value] = attribute("Invalid XML Element");
            item->addAttribute(std::move(key), std::move(value));
        }
        content(*item, depth);
        return item;
    }

    // Runs until the matching end tag, which it consumes; end of input before that is an error.
    // The longer prefixes are tested before the shorter ones: "<!" would otherwise catch comments
    // and CDATA, and "<" would catch everything.
    void content(SimpleXmlItem& parent, int depth)
    {
        for (;;) {
            if (atEnd())
                fail("Invalid XML Element", "missing end tag </" + parent.name() + ">");
            if (startsWith("</")) {
                endTag(parent);
                return;
            }
            if (startsWith("<!--")) {
                parent.appendItem(std::make_unique<SimpleXmlItem>(Kind::Comment, comment()));
            } else if (startsWith("<![CDATA[")) {
                pos_ += 9;
                // CDATA is stored without decoding, so "&lt;" inside it stays four characters.
                parent.appendItem(std::make_unique<SimpleXmlItem>(
                    Kind::CData, std::string(until("]]>", "Invalid CDATA", "missing \"]]>\""))));
            } else if (startsWith("<?")) {
                processingInstruction(); // read past; the store keeps none inside elements
            } else if (startsWith("<!")) {
                fail("Invalid XML Element", "unknown markup in <" + parent.name() + ">");
            } else if (startsWith("<")) {
                parent.appendItem(element(depth + 1));
            } else {
                text(parent);
            }
        }
    }

    void endTag(const SimpleXmlItem& parent)
    {
        pos_ += 2;
        const std::size_t start = pos_;
        // Stopping at '<' as well reports a missing '>' at this tag instead of running on into the
        // next one.
        while (!atEnd() && text_[pos_] != '>' && text_[pos_] != '<')
            ++pos_;
        if (atEnd() || text_[pos_] != '>')
            fail("Invalid XML Element", "unterminated end tag of <" + parent.name() + ">");
        std::string_view closing = text_.substr(start, pos_ - start);
        // Blanks are allowed before the '>', as in "</a >", but not after the "</".
        while (!closing.empty() && isBlank(closing.back()))
            closing.remove_suffix(1);
        // Case is ignored, so <Item> may be closed by </ITEM>.
        if (!sameIgnoringCase(closing, parent.name()))
            fail("Invalid XML Element",
                 "end tag </" + std::string(closing) + "> does not match <" + parent.name() + ">");
        ++pos_;
    }

    // A run of blanks alone, such as indentation between elements, creates no item; any other run
    // is kept whole with its outer blanks. The test reads the raw text, so a run holding just
    // "&#32;" counts as content.
    void text(SimpleXmlItem& parent)
    {
        const std::size_t end = text_.find('<', pos_);
        // With no further '<' the rest of the input is taken, and content then reports the missing
        // end tag.
        const std::string_view raw =
            text_.substr(pos_, end == std::string_view::npos ? std::string_view::npos : end - pos_);
        pos_ += raw.size();
        for (char c : raw) {
            if (!isBlank(c)) {
                parent.appendItem(std::make_unique<SimpleXmlItem>(Kind::Text, decodeText(raw)));
                return;
            }
        }
    }
};

} // namespace

ParsedSimpleXml parseSimpleXml(std::string_view text)
{
    return Parser(text).document();
}

std::string escapeSimpleXml(std::string_view text)
{
    return bytetext::escapedMarkup(text, "&apos;");
}

} // namespace quorlin
