/*
 * Implements the nodes of the XML tree, each owning its children. Reading a number goes through
 * value(), which finds an element's text in its single child, and appendChild() builds just that
 * shape, so what it stores intValue() can read back.
 */
#include "simplexml/SimpleXml.h"

#include <charconv>

namespace quorlin {

SimpleXmlItem::SimpleXmlItem(Kind kind, std::string nameOrContent) : kind_(kind)
{
    if (kind == Kind::Element)
        name_ = std::move(nameOrContent);
    else
        content_ = std::move(nameOrContent);
}

std::string SimpleXmlItem::value() const
{
    if (kind_ != Kind::Element)
        return content_;
    // Two or more children, or a lone element or comment, give an empty text.
    if (items_.size() == 1 && items_[0]->kind_ != Kind::Element &&
        items_[0]->kind_ != Kind::Comment)
        return items_[0]->content_;
    return {};
}

std::int64_t SimpleXmlItem::intValue() const
{
    const std::string text = value();
    auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && isBlank(text[first]))
        ++first;
    while (last > first && isBlank(text[last - 1]))
        --last;
    if (first < last && text[first] == '+') {
        ++first; // from_chars takes a minus sign only
        // Without this check "+-5" would pass as -5 once the plus is skipped.
        if (first < last && text[first] == '-')
            return -1;
    }
    std::int64_t result = 0;
    const auto [end, error] = std::from_chars(text.data() + first, text.data() + last, result);
    // Parsing must reach the end of the trimmed text: " 42 " gives 42, but "12x" stops at the x
    // and gives -1, as does an empty text. A stored -1 therefore looks the same as a failure.
    if (error != std::errc() || end != text.data() + last)
        return -1;
    return result;
}

// The child comes back modifiable even from a const parent.
SimpleXmlItem& SimpleXmlItem::item(int index) const
{
    if (index < 0 || index >= itemCount())
        throw SimpleXmlError("List index out of bounds (" + std::to_string(index) + ")");
    return *items_[static_cast<std::size_t>(index)];
}

SimpleXmlItem& SimpleXmlItem::appendChild(std::string name, std::int64_t value)
{
    auto child = std::make_unique<SimpleXmlItem>(Kind::Element, std::move(name));
    child->appendItem(std::make_unique<SimpleXmlItem>(Kind::Text, std::to_string(value)));
    return appendItem(std::move(child));
}

SimpleXmlItem& SimpleXmlItem::appendItem(std::unique_ptr<SimpleXmlItem> item)
{
    items_.push_back(std::move(item));
    // The item must not be null, as it is dereferenced here. The list holds pointers, so this
    // reference stays valid when later items make the list grow.
    return *items_.back();
}

void SimpleXmlItem::addAttribute(std::string name, std::string value)
{
    // Names are not checked for duplicates; attributes keep the order they were added in, and
    // saving writes them so.
    attributes_.emplace_back(std::move(name), std::move(value));
}

} // namespace quorlin
