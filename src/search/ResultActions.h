#pragma once

#include <QStringList>
#include <string>
#include <string_view>

// Everything after the last "=" of the clicked link's address; the whole address when it has
// no "=".
std::string videoIdFromLink(std::string_view src);

// Value of the clicked link's "id" attribute from the viewer's "NAME=value" list: the first
// line whose name equals "id" without regard to case; empty when there is none.
QString linkIdAttribute(const QStringList& linkAttributes);
