/*
 * Turns a raw request target into a FeedQuery and holds the percent coding that goes with it. The
 * query is first cut into pieces at "&", then each piece is split at its first "=", and the
 * keyword is decoded last, so an encoded "&" or "=" inside it cannot be taken for a separator.
 * Missing or malformed numbers fall back to defaults instead of failing the request.
 */
#include "FeedQuery.h"

#include "bytetext/ByteText.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace quorlin {

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The whole text must be a number: "12x", an empty value and one too large for int all give the
// fallback.
int number(std::string_view text, int fallback)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return (error == std::errc() && end == text.data() + text.size()) ? value : fallback;
}

bool isKnownKey(std::string_view piece)
{
    // The "=" is part of the match, so a piece such as "vqx=1" counts as unknown and is glued to
    // the value before it.
    for (std::string_view key : {"vq=", "start-index=", "max-results="}) {
        if (piece.starts_with(key))
            return true;
    }
    return false;
}

} // namespace

std::string percentDecode(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An incomplete or non-hex escape, such as "%4" at the end or "%zz", is copied as it
        // stands. "%2B" gives 2 * 16 + 11 = 43, a "+".
        if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 &&
            hexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string percentEncodeIf(std::string_view text, bool (*encode)(unsigned char))
{
    std::string out;
    bytetext::appendPercentEscaped(out, text, encode);
    return out;
}

std::string percentEncode(std::string_view text)
{
    return percentEncodeIf(text, [](unsigned char c) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' ||
                                c == '~';
        return !unreserved;
    });
}

FeedQuery parseFeedQuery(std::string_view target)
{
    FeedQuery query;
    const std::size_t mark = target.find('?');
    if (mark == std::string_view::npos)
        return query;
    std::string_view rest = target.substr(mark + 1);

    // Split on "&", gluing unknown pieces back onto the value before them.
    std::vector<std::string> pieces;
    for (;;) {
        const std::size_t amp = rest.find('&');
        const std::string_view piece = rest.substr(0, amp);
        // The first piece is stored even when its key is unknown, as there is no value before it
        // to join.
        if (pieces.empty() || isKnownKey(piece))
            pieces.emplace_back(piece);
        else
            pieces.back() += "&" + std::string(piece);
        if (amp == std::string_view::npos)
            break;
        rest = rest.substr(amp + 1);
    }
    for (const std::string& piece : pieces) {
        const std::size_t equals = piece.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string_view key = std::string_view(piece).substr(0, equals);
        // Later pieces overwrite earlier ones, so the last of a repeated key counts.
        const std::string_view value = std::string_view(piece).substr(equals + 1);
        if (key == "vq")
            query.keyword = percentDecode(value);
        else if (key == "start-index")
            query.startIndex = std::max(1, number(value, 1));
        else if (key == "max-results")
            query.maxResults = std::clamp(number(value, 20), 0, 50);
    }
    return query;
}

} // namespace quorlin
