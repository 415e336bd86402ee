#include "search/ResultActions.h"

#include "bytetext/ByteText.h"

namespace quorlin {

std::string videoIdFromLink(std::string_view src)
{
    // An address ending in "v=abc" gives "abc"; one that ends in "=" gives an empty id.
    const auto lastEquals = src.rfind('=');
    return std::string(lastEquals == src.npos ? src : src.substr(lastEquals + 1));
}

std::string videoIdForAddress(std::string_view id)
{
    // Bytes that would end the request line or split the address where the player reads it.
    std::string encoded;
    encoded.reserve(id.size());
    bytetext::appendPercentEscaped(encoded, id, bytetext::isControlOrSpace);
    return encoded;
}

QString linkIdAttribute(const QStringList& linkAttributes)
{
    for (const QString& line : linkAttributes) {
        // Splitting at the first "=" keeps later ones in the value: "id=a=b" gives "a=b". A line
        // without "=" is all name, so a bare "id" matches with an empty value.
        const qsizetype equals = line.indexOf(u'=');
        const QStringView name = equals < 0 ? QStringView(line) : QStringView(line).left(equals);
        if (name.compare(u"id", Qt::CaseInsensitive) == 0)
            return equals < 0 ? QString() : line.mid(equals + 1);
    }
    return {};
}

} // namespace quorlin
