#include "search/ResultActions.h"

#include <cstdio>

namespace {

// Bytes that would end the request line or split the address where the player reads it.
bool breaksTheRequest(unsigned char byte)
{
    return byte <= 0x20 || byte == 0x7F;
}

} // namespace

std::string videoIdFromLink(std::string_view src)
{
    const auto lastEquals = src.rfind('=');
    return std::string(lastEquals == src.npos ? src : src.substr(lastEquals + 1));
}

std::string videoIdForAddress(std::string_view id)
{
    std::string encoded;
    encoded.reserve(id.size());
    for (std::size_t i = 0; i < id.size(); ++i) {
        const auto byte = static_cast<unsigned char>(id[i]);
        if (breaksTheRequest(byte)) {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            encoded += escaped;
        } else {
            encoded += id[i];
        }
    }
    return encoded;
}

QString linkIdAttribute(const QStringList& linkAttributes)
{
    for (const QString& line : linkAttributes) {
        const qsizetype equals = line.indexOf(u'=');
        const QStringView name = equals < 0 ? QStringView(line) : QStringView(line).left(equals);
        if (name.compare(u"id", Qt::CaseInsensitive) == 0)
            return equals < 0 ? QString() : line.mid(equals + 1);
    }
    return {};
}
