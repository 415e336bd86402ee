#pragma once

#include "xml/XmlDocument.h"

#include <QString>
#include <optional>

namespace quorlin {

// Turns an attribute value into text. Raises XmlError
// "Could not convert variant of type (Null) into type (String)" for the null value.
QString attributeText(const std::optional<QString>& value);

} // namespace quorlin
