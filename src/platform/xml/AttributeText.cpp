/*
 * Unwraps an attribute's value: an empty string passes, a missing value throws XmlError.
 */
#include "xml/AttributeText.h"

namespace quorlin {

QString attributeText(const std::optional<QString>& value)
{
    if (!value)
        throw XmlError("Could not convert variant of type (Null) into type (String)");
    return *value;
}

} // namespace quorlin
