#pragma once

#include "search/VideoEntry.h"

#include <QString>
#include <functional>

namespace quorlin {

class CodePage;
class XmlNode;

// The first child of node whose qualified name, lower-cased (ASCII letters only), equals name
// byte for byte; nullptr when none does.
XmlNode* FindChildNode(const QString& name, const XmlNode* node);

// Walks the direct children of the feed's document element and hands every "entry" (any
// letter case, no prefix) to onEntry as soon as it is read, in feed order. An entry without
// its group, title, player or thumbnail element is skipped. Errors of the XML component
// (a title that is not a single text node, a missing "url") go on to the caller.
void walkFeed(const XmlNode* documentElement, const CodePage& codePage,
              const std::function<void(const VideoEntry&)>& onEntry);

} // namespace quorlin
