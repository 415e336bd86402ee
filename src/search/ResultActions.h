#pragma once

#include <QStringList>
#include <string>
#include <string_view>

// Everything after the last "=" of the clicked link's address; the whole address when it has
// no "=".
std::string videoIdFromLink(std::string_view src);

// The video id as it goes into the movie address after "/v/". It comes from the network, so
// everything in it that would take the address off that path or change what it names is
// written as %XX: "/", the backslash, "?", "#", "%", blanks and control bytes, and the dots of a
// run of two or more. Other bytes, a single "." among them, stay as they are.
std::string videoIdForAddress(std::string_view id);

// Value of the clicked link's "id" attribute from the viewer's "NAME=value" list: the first
// line whose name equals "id" without regard to case; empty when there is none.
QString linkIdAttribute(const QStringList& linkAttributes);
