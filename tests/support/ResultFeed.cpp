/*
 * Parses feed text into a libxml2 tree and copies the wanted parts into plain strings, so the
 * result outlives the tree, which is freed on return. parseResultFeed finds the entries under the
 * root and readEntry takes each one apart. Both search through children, which looks one level
 * down and no deeper.
 */
#include "ResultFeed.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <memory>
#include <stdexcept>

namespace {

using XmlText = std::unique_ptr<xmlChar, void (*)(void*)>;

// libxml2 keeps prefix and local name apart, so "media" and "group" are joined to "media:group".
// An element in a default namespace has no prefix and stays "entry".
std::string qualifiedName(const xmlNode* node)
{
    std::string name = reinterpret_cast<const char*>(node->name);
    if (node->ns && node->ns->prefix)
        name = reinterpret_cast<const char*>(node->ns->prefix) + (":" + name);
    return name;
}

// The pointers belong to the document and are valid only while it lives.
std::vector<xmlNode*> children(const xmlNode* parent, const std::string& name)
{
    std::vector<xmlNode*> found;
    for (xmlNode* child = parent->children; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE && qualifiedName(child) == name)
            found.push_back(child);
    }
    return found;
}

std::string text(xmlNode* node)
{
    // xmlNodeGetContent returns an allocated copy, which XmlText releases through xmlFree.
    const XmlText content(xmlNodeGetContent(node), xmlFree);
    return content ? reinterpret_cast<const char*>(content.get()) : "";
}

std::string url(xmlNode* node)
{
    const XmlText value(xmlGetProp(node, reinterpret_cast<const xmlChar*>("url")), xmlFree);
    // Null means no such attribute; url="" gives an empty string instead, so the two stay
    // distinguishable.
    return value ? reinterpret_cast<const char*>(value.get()) : ResultFeedEntry::missingUrl;
}

ResultFeedEntry readEntry(const xmlNode* entry)
{
    const std::vector<xmlNode*> groups = children(entry, "media:group");
    ResultFeedEntry item;
    item.mediaGroups = static_cast<int>(groups.size());
    if (groups.empty())
        return item;
    // The first of each, as the player takes them; every thumbnail.
    if (const auto titles = children(groups[0], "media:title"); !titles.empty())
        item.title = text(titles[0]);
    if (const auto players = children(groups[0], "media:player"); !players.empty())
        item.playerUrl = url(players[0]);
    for (xmlNode* thumbnail : children(groups[0], "media:thumbnail"))
        item.thumbnailUrls.push_back(url(thumbnail));
    return item;
}

} // namespace

ResultFeed parseResultFeed(const std::string& body)
{
    // With libxml2's own messages switched off, a null document is the only sign of a failed
    // parse.
    const std::unique_ptr<xmlDoc, void (*)(xmlDoc*)> doc(
        xmlReadMemory(body.data(), static_cast<int>(body.size()), "feed.xml", nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
        xmlFreeDoc);
    if (!doc)
        throw std::runtime_error("feed is not well-formed XML:\n" + body);
    const xmlNode* root = xmlDocGetRootElement(doc.get());
    ResultFeed feed;
    feed.rootName = reinterpret_cast<const char*>(root->name);
    feed.rootNamespace = root->ns ? reinterpret_cast<const char*>(root->ns->href) : "";
    if (const auto totals = children(root, "openSearch:totalResults"); !totals.empty())
        feed.totalResults = std::stol(text(totals[0]));
    for (const xmlNode* entry : children(root, "entry"))
        feed.entries.push_back(readEntry(entry));
    return feed;
}
