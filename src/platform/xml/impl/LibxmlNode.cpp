/*
 * Presents a parsed libxml2 tree through the XmlNode interface. A NodeCache holds the wrappers and
 * finds them by tree-node pointer, and a LibxmlNode reaches its children through the same cache,
 * so asking twice for a child yields the same pointer. The child list is built once per wrapper
 * and then kept, so it does not follow later changes to the tree. Returned XmlNode pointers stay
 * owned by the cache and end with its clear().
 */
#include "LibxmlNode.h"

#include <string>

namespace quorlin {

namespace {

QString fromXml(const xmlChar* text)
{
    return text ? QString::fromUtf8(reinterpret_cast<const char*>(text)) : QString();
}

QString qualifiedName(const xmlChar* prefix, const xmlChar* name)
{
    return prefix ? fromXml(prefix) + u':' + fromXml(name) : fromXml(name);
}

bool holdsText(const xmlNode* node)
{
    return node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE;
}

} // namespace

XmlNode* NodeCache::wrap(xmlNode* node)
{
    // The slot is a reference into the map. The wrapper's constructor only stores its arguments,
    // so nothing else is inserted before the slot is filled.
    auto& wrapper = wrappers_[node];
    if (!wrapper)
        wrapper = std::make_unique<LibxmlNode>(node, *this);
    return wrapper.get();
}

QString LibxmlNode::nodeName() const
{
    switch (node_->type) {
    case XML_ELEMENT_NODE:
        return qualifiedName(node_->ns ? node_->ns->prefix : nullptr, node_->name);
    case XML_TEXT_NODE:
        return QStringLiteral("#text");
    case XML_CDATA_SECTION_NODE:
        return QStringLiteral("#cdata-section");
    case XML_COMMENT_NODE:
        return QStringLiteral("#comment");
    default:
        return fromXml(node_->name); // processing instruction target, entity name
    }
}

XmlNode* LibxmlNode::child(int index) const
{
    const auto& all = children();
    if (index < 0 || index >= static_cast<int>(all.size()))
        throw XmlError("List index out of bounds (" + std::to_string(index) + ")");
    return cache_.wrap(all[static_cast<size_t>(index)]);
}

QString LibxmlNode::text() const
{
    if (!isElement())
        return fromXml(node_->content);
    const auto& all = children();
    if (all.empty())
        return {};
    // Pieces are not joined: text followed by a CDATA section throws just as a nested element
    // does.
    if (all.size() != 1 || !holdsText(all.front()))
        throw XmlError("Element does not contain a single text node");
    return fromXml(all.front()->content);
}

std::optional<QString> LibxmlNode::attribute(const QString& name) const
{
    if (!isElement())
        return std::nullopt;
    for (xmlAttr* property = node_->properties; property; property = property->next) {
        const xmlChar* prefix = property->ns ? property->ns->prefix : nullptr;
        if (qualifiedName(prefix, property->name) != name)
            continue;
        // libxml2 hands over a string the caller must free, so it is copied into result before
        // xmlFree. The last argument, 1, has entity references replaced by their text.
        xmlChar* value = xmlNodeListGetString(node_->doc, property->children, 1);
        QString result = value ? fromXml(value) : QString(""); // present but empty: not null
        xmlFree(value);
        return result;
    }
    return std::nullopt;
}

const std::vector<xmlNode*>& LibxmlNode::children() const
{
    if (!children_) {
        children_ = std::make_unique<std::vector<xmlNode*>>();
        // Only elements hold children; an entity reference's "children" are its declaration.
        if (isElement()) {
            for (xmlNode* child = node_->children; child; child = child->next)
                children_->push_back(child);
        }
    }
    return *children_;
}

} // namespace quorlin
