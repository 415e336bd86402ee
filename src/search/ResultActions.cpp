#include "search/ResultActions.h"

#include <cstdio>

namespace {

bool changesTheAddress(unsigned char byte)
{
    return byte <= 0x20 || byte == 0x7F || byte == '/' || byte == '\\' || byte == '?' ||
           byte == '#' || byte == '%';
}

bool isInDotRun(std::string_view text, std::size_t index)
{
    return text[index] == '.' && ((index > 0 && text[index - 1] == '.') ||
                                  (index + 1 < text.size() && text[index + 1] == '.'));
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
        if (changesTheAddress(byte) || isInDotRun(id, i)) {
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
