#pragma once

#include "xml/XmlDocument.h"

#include <QString>
#include <optional>

// Turns an attribute value into text. Raises XmlError
// "Could not convert variant of type (Null) into type (String)" for the null value.
QString attributeText(const std::optional<QString>& value);
