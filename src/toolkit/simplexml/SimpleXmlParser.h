#pragma once

#include "simplexml/SimpleXml.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quorlin {

struct ParsedSimpleXml
{
    std::vector<SimpleXmlItem::Attribute> declaration;
    std::vector<std::string> prolog;
    std::unique_ptr<SimpleXmlItem> root;
};

// Raises SimpleXmlError with one of the "Invalid ...:" messages.
ParsedSimpleXml parseSimpleXml(std::string_view text);

// Character data with the five predefined entities; used for names, texts and attributes.
std::string escapeSimpleXml(std::string_view text);

} // namespace quorlin
