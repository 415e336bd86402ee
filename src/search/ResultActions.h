#pragma once

#include <QStringList>
#include <string>
#include <string_view>

namespace quorlin {

// Everything after the last "=" of the clicked link's address; the whole address when it has
// no "=".
std::string videoIdFromLink(std::string_view src);

// The video id as it goes into the movie address after "/v/". The address keeps the video
// service's scheme and host whatever the id holds; "/", "%", "?", "#" and dots go in as they
// are. Only control bytes and blanks, which would end the request line or split the address,
// are written as %XX.
std::string videoIdForAddress(std::string_view id);

// Value of the clicked link's "id" attribute from the viewer's "NAME=value" list: the first
// line whose name equals "id" without regard to case; empty when there is none.
QString linkIdAttribute(const QStringList& linkAttributes);

} // namespace quorlin
