/*
 * Composes the message for a parse failure: sourceLine cuts the numbered line out of the source,
 * decoded turns it into text, and parseErrorText joins it to the reason.
 */
#include "ParseErrorText.h"

#include <QString>

namespace quorlin {

namespace {

constexpr qsizetype ShownCharacters = 40;

std::string_view sourceLine(std::string_view source, int line)
{
    for (int number = 1; number < line; ++number) {
        const auto end = source.find('\n');
        if (end == std::string_view::npos)
            return {};
        source.remove_prefix(end + 1);
    }
    source = source.substr(0, source.find('\n'));
    if (source.ends_with('\r'))
        source.remove_suffix(1);
    return source;
}

// The line is in the document's own encoding; UTF-8 and Latin-1 cover what feeds use.
QString decoded(std::string_view bytes)
{
    const QString utf8 = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    if (!utf8.contains(QChar::ReplacementCharacter))
        return utf8;
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

} // namespace

std::string parseErrorText(std::string_view reason, int line, std::string_view source)
{
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r'))
        reason.remove_suffix(1);
    // Decoded before it is shortened: a cut through a multi-byte character would look like invalid
    // UTF-8 and switch the line to Latin-1.
    const QString shown = decoded(sourceLine(source, line)).left(ShownCharacters);
    return std::string(reason) + "\r\nLine: " + std::to_string(line) + "\r\n" +
           shown.toUtf8().toStdString();
}

} // namespace quorlin
