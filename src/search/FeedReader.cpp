/*
 * Reads video entries out of a parsed feed. walkFeed goes through the document element's children
 * once, finds the media elements of an entry with FindChildNode, converts their texts to the code
 * page and passes the result on before it looks at the next entry. A throw midway therefore leaves
 * the earlier entries already delivered.
 */
#include "search/FeedReader.h"

#include "codepage/CodePage.h"
#include "xml/AttributeText.h"
#include "xml/XmlDocument.h"

namespace quorlin {

namespace {

QString asciiLower(QString name)
{
    // Only A to Z move, by 32, so the result does not depend on the locale and other letters keep
    // their case.
    for (QChar& c : name) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return name;
}

} // namespace

XmlNode* FindChildNode(const QString& name, const XmlNode* node)
{
    const int count = node->childCount();
    for (int i = 0; i < count; ++i) {
        XmlNode* child = node->child(i);
        // Only the child's name is lowered, so a name passed in with a capital A to Z never
        // matches.
        if (asciiLower(child->nodeName()) == name)
            return child;
    }
    return nullptr;
}

void walkFeed(const XmlNode* documentElement, const CodePage& codePage,
              const std::function<void(const VideoEntry&)>& onEntry)
{
    const int count = documentElement->childCount();
    for (int i = 0; i < count; ++i) {
        const XmlNode* entry = documentElement->child(i);
        if (asciiLower(entry->nodeName()) != u"entry")
            continue;
        const XmlNode* group = FindChildNode(QStringLiteral("media:group"), entry);
        if (!group)
            continue;
        const XmlNode* title = FindChildNode(QStringLiteral("media:title"), group);
        const XmlNode* player = FindChildNode(QStringLiteral("media:player"), group);
        const XmlNode* thumbnail = FindChildNode(QStringLiteral("media:thumbnail"), group);
        if (!title || !player || !thumbnail)
            continue;

        VideoEntry video;
        video.Title = codePage.fromUtf16(title->text());
        video.PlayerUrl =
            codePage.fromUtf16(attributeText(player->attribute(QStringLiteral("url"))));
        video.ThumbnailUrl =
            codePage.fromUtf16(attributeText(thumbnail->attribute(QStringLiteral("url"))));
        onEntry(video);
    }
}

} // namespace quorlin
