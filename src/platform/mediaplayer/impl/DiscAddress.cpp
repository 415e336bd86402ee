/*
 * Recognises a disc's start address by its length, its first character and the fixed rest; the
 * length test comes first so that at(0) has a character to read.
 */
#include "DiscAddress.h"

namespace quorlin {

std::optional<char> discAddressLetter(const QString& url)
{
    static const QString startFile = QStringLiteral(":\\VIDEO_TS\\VIDEO_TS.IFO");
    if (url.size() != startFile.size() + 1)
        return std::nullopt;
    const QChar letter = url.at(0).toUpper();
    if (letter < QLatin1Char('A') || letter > QLatin1Char('Z'))
        return std::nullopt;
    if (url.mid(1).compare(startFile, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return letter.toLatin1();
}

} // namespace quorlin
