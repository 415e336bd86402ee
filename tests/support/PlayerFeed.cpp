#include "PlayerFeed.h"

#include "codepage/CodePage.h"
#include "search/FeedReader.h"
#include "xml/XmlDocument.h"

namespace quorlin {

PlayerFeed readAsThePlayer(const std::string& body)
{
    static const CodePage utf8("UTF-8");
    const auto document = createXmlDocument();
    document->setXml(body);
    document->activate();
    const XmlNode* root = document->documentElement();
    PlayerFeed feed;
    feed.rootName = root->nodeName().toStdString();
    // The player does not read the total; it is looked up the way the player looks up names.
    if (const XmlNode* total = FindChildNode(QStringLiteral("opensearch:totalresults"), root))
        feed.totalResults = std::stol(total->text().toStdString());
    walkFeed(root, utf8, [&](const VideoEntry& entry) { feed.entries.push_back(entry); });
    document->deactivate();
    return feed;
}

} // namespace quorlin
