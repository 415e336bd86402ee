#pragma once

#include "xml/XmlDocument.h"

#include <libxml/tree.h>
#include <memory>
#include <unordered_map>
#include <vector>

namespace quorlin {

class LibxmlNode;

// Hands out one wrapper per libxml2 node, made on first use; the wrappers live as long as the
// cache, which the document clears when it drops the parsed tree.
class NodeCache
{
  public:
    XmlNode* wrap(xmlNode* node);
    void clear() { wrappers_.clear(); }

  private:
    std::unordered_map<xmlNode*, std::unique_ptr<LibxmlNode>> wrappers_;
};

class LibxmlNode : public XmlNode
{
  public:
    LibxmlNode(xmlNode* node, NodeCache& cache) : node_(node), cache_(cache) {}

    QString nodeName() const override;
    bool isElement() const override { return node_->type == XML_ELEMENT_NODE; }
    int childCount() const override { return static_cast<int>(children().size()); }
    XmlNode* child(int index) const override;
    QString text() const override;
    std::optional<QString> attribute(const QString& name) const override;

  private:
    const std::vector<xmlNode*>& children() const;

    xmlNode* node_;
    NodeCache& cache_;
    mutable std::unique_ptr<std::vector<xmlNode*>> children_; // listed on first use
};

} // namespace quorlin
