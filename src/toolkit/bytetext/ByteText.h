#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace quorlin {

// Helpers for text read or written byte by byte in a protocol (header lines, cookie attributes,
// host names, addresses), in one place for the player, its tools and its test peers. Letter case
// follows std::tolower, as the C library's strncasecmp does.
namespace bytetext {

// HTTP's optional white space around a header value or a cookie attribute.
inline constexpr std::string_view Blanks = " \t";

// The text without the given bytes at either end.
inline std::string_view trimmed(std::string_view text, std::string_view blanks = Blanks)
{
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

inline char lowered(unsigned char byte)
{
    return static_cast<char>(std::tolower(byte));
}

inline std::string lowered(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char byte) { return lowered(byte); });
    return lower;
}

// Header names, cookie attribute names and schemes are compared without regard to case.
inline bool startsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return lowered(static_cast<unsigned char>(a)) ==
                      lowered(static_cast<unsigned char>(b));
           });
}

inline bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && startsWithIgnoringCase(a, b);
}

// The control bytes (below 0x20, and DEL): none may stand in a header line.
inline bool isControlByte(unsigned char byte)
{
    return byte < 0x20 || byte == 0x7F;
}

// Bytes that would end a request line or split it: the control bytes and the space.
inline bool isControlOrSpace(unsigned char byte)
{
    return isControlByte(byte) || byte == ' ';
}

// Appends the text with every byte the rule picks written as "%" and two upper-case hex digits.
template <typename Rule>
void appendPercentEscaped(std::string& out, std::string_view text, Rule needsEscape)
{
    constexpr char hexDigits[] = "0123456789ABCDEF";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (needsEscape(byte)) {
            out += '%';
            out += hexDigits[byte >> 4];
            out += hexDigits[byte & 0x0F];
        } else {
            out += c;
        }
    }
}

// The text with the markup characters written as entities, for XML and HTML alike. Only the
// apostrophe's form differs among them: "&apos;" (XML), "&#39;" (HTML 4), or kept as it is where
// every attribute is quoted with '"'.
inline std::string escapedMarkup(std::string_view text, std::string_view apostrophe = "'")
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += apostrophe;
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace bytetext

} // namespace quorlin
