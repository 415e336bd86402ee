// The real document on libxml2, read the way the feed reader reads it.
#include "xml/XmlDocument.h"

#include "xml/AttributeText.h"

#include <QStringList>
#include <cstdio>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

using namespace quorlin;

using testing::ElementsAre;

namespace {

// Opened as binary so that the parser gets the file's own bytes, line breaks and encoding
// included. A file that cannot be opened gives an empty string.
std::string fixture(const std::string& name)
{
    std::ifstream file(std::string(QUORLIN_XML_FIXTURES) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// A source that does not parse throws XmlError from here. Callers hold the returned document for
// as long as they use its nodes, which they get as plain pointers.
std::unique_ptr<XmlDocument> activated(std::string source)
{
    auto document = createXmlDocument();
    document->setXml(std::move(source));
    document->activate();
    return document;
}

// Names in document order. Nodes that are not elements count too, for example "#text" and
// "#comment", so a position in this list is also the index for child().
QStringList childNames(const XmlNode* node)
{
    QStringList names;
    for (int i = 0; i < node->childCount(); ++i)
        names << node->child(i)->nodeName();
    return names;
}

// Compares the whole name, prefix and case included, and gives the first match or nullptr.
XmlNode* firstChildNamed(const XmlNode* node, const QString& name)
{
    for (int i = 0; i < node->childCount(); ++i) {
        if (node->child(i)->nodeName() == name)
            return node->child(i);
    }
    return nullptr;
}

TEST(XmlDocument, ReadsAFeedAsTheFeedReaderWalksIt)
{
    const auto document = activated(fixture("feed.xml"));
    const XmlNode* feed = document->documentElement();
    ASSERT_NE(feed, nullptr);
    EXPECT_EQ(feed->nodeName(), "feed");
    // Blank text between elements is gone; the comment stays a child.
    EXPECT_THAT(childNames(feed),
                ElementsAre("id", "updated", "title", "link", "openSearch:totalResults", "#comment",
                            "entry", "ENTRY"));

    // Index 6 is "entry" because the comment at index 5 counts as a child.
    const XmlNode* group = firstChildNamed(feed->child(6), "media:group");
    ASSERT_NE(group, nullptr);
    EXPECT_THAT(childNames(group),
                ElementsAre("media:title", "media:description", "media:keywords", "media:player",
                            "media:thumbnail", "media:thumbnail", "media:thumbnail",
                            "media:thumbnail", "yt:duration"));
    EXPECT_EQ(group->child(0)->text(),
              QString::fromUtf8("Tom & Jerry \xC3\xA9t\xC3\xA9 \xE2\x82\xAC"));
    // Blanks and the line break inside a text are kept as they are; only text that is wholly blank
    // is dropped.
    EXPECT_EQ(group->child(1)->text(), "Cats   and\n        mice");
    EXPECT_EQ(attributeText(group->child(3)->attribute("url")),
              "http://127.0.0.1:8765/watch?v=abc123&feature=youtube_gdata");
    EXPECT_EQ(attributeText(group->child(4)->attribute("url")),
              "http://127.0.0.1:8765/vi/abc123/2.jpg");
    EXPECT_EQ(group->child(4)->attribute("URL"), std::nullopt) << "names match as written";
}

TEST(XmlDocument, UndeclaredPrefixesAreKeptAsWritten)
{
    const auto document = activated(fixture("feed.xml"));
    // Index 7 is the upper-case "ENTRY", a different name from the "entry" before it.
    const XmlNode* entry = document->documentElement()->child(7);
    ASSERT_THAT(childNames(entry), ElementsAre("MEDIA:GROUP"));
    const XmlNode* group = entry->child(0);
    EXPECT_EQ(group->child(0)->text(), "<b>Bold</b> & bare");
    EXPECT_EQ(group->child(1)->attribute("url"), std::nullopt);
}

// Compares addresses, not contents: asking twice must give the same object, so a caller may keep a
// node pointer and compare it later.
TEST(XmlDocument, NodesAreTheSameObjectEachTimeAndKnowTheirKind)
{
    const auto document = activated("<a><b/>text<!--c--><?pi data?></a>");
    const XmlNode* root = document->documentElement();
    EXPECT_EQ(document->documentElement(), root);
    EXPECT_EQ(root->child(0), root->child(0));
    // A processing instruction goes by its target, here "pi".
    EXPECT_THAT(childNames(root), ElementsAre("b", "#text", "#comment", "pi"));
    EXPECT_TRUE(root->child(0)->isElement());
    EXPECT_FALSE(root->child(1)->isElement());
    EXPECT_EQ(root->child(1)->childCount(), 0);
    // The four children have the indexes 0 to 3, so 4 is the first one past the end. Both bad
    // indexes throw instead of giving nullptr.
    EXPECT_THROW(root->child(4), XmlError);
    EXPECT_THROW(root->child(-1), XmlError);
}

// An expected value of "" is a valid, empty text and differs from nullptr, which asks for the
// error.
struct TextCase
{
    const char* name;
    const char* source;
    const char* expected; // nullptr: the single-text-node error
};

// GoogleTest finds this by argument-dependent lookup and prints the XML of a failing case with it,
// so it has to stay in the namespace of TextCase.
void PrintTo(const TextCase& textCase, std::ostream* out)
{
    *out << textCase.source;
}

class ElementText : public testing::TestWithParam<TextCase>
{
};

TEST_P(ElementText, IsTheSingleTextChildOrAnError)
{
    const auto document = activated(GetParam().source);
    const XmlNode* element = document->documentElement();
    if (GetParam().expected) {
        EXPECT_EQ(element->text(), QString::fromUtf8(GetParam().expected));
        return;
    }
    try {
        element->text();
        // Reached only when text() did not throw. FAIL returns from the test and throws no
        // XmlError, so the handler below does not run for it.
        FAIL() << "no error";
    } catch (const XmlError& error) {
        EXPECT_STREQ(error.what(), "Element does not contain a single text node");
    }
}

// "blankOnly" loses its blank text and reads like <t/>, while xml:space='preserve' keeps both
// blanks. Text next to CDATA makes two nodes and so an error, though each alone is fine. A lone
// comment is one child but not text, and an entity reference does not count as text even when its
// value is declared inside the document.
INSTANTIATE_TEST_SUITE_P(
    XmlDocument, ElementText,
    testing::Values(TextCase{"plain", "<t>plain words</t>", "plain words"},
                    TextCase{"characterReferences", "<t>a &lt;&amp;&gt; b &#x41;</t>", "a <&> b A"},
                    TextCase{"cdata", "<t><![CDATA[<i>x</i> & y]]></t>", "<i>x</i> & y"},
                    TextCase{"empty", "<t/>", ""}, TextCase{"blankOnly", "<t>  \r\n\t </t>", ""},
                    TextCase{"blankKeptBySpace", "<t xml:space='preserve'>  </t>", "  "},
                    TextCase{"blankAroundText", "<t>  x  </t>", "  x  "},
                    TextCase{"textAndCdata", "<t>a<![CDATA[b]]></t>", nullptr},
                    TextCase{"textAroundComment", "<t>a<!--c-->b</t>", nullptr},
                    TextCase{"commentOnly", "<t><!--c--></t>", nullptr},
                    TextCase{"element", "<t><b>x</b></t>", nullptr},
                    TextCase{"internalEntity", "<!DOCTYPE t [<!ENTITY e 'x'>]><t>&e;</t>",
                             nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Three results must stay apart: a missing attribute is nullopt, an empty one is "", and "a:url"
// does not answer to "url". Only the missing one makes attributeText throw.
TEST(XmlDocument, MissingAttributeIsNullAndNullIsNoText)
{
    const auto document = activated("<m empty='' a:url='p'/>");
    const XmlNode* element = document->documentElement();
    EXPECT_EQ(element->attribute("url"), std::nullopt);
    EXPECT_EQ(attributeText(element->attribute("empty")), "");
    EXPECT_EQ(attributeText(element->attribute("a:url")), "p");
    try {
        attributeText(element->attribute("url"));
        FAIL() << "no error";
    } catch (const XmlError& error) {
        EXPECT_STREQ(error.what(), "Could not convert variant of type (Null) into type (String)");
    }
}

struct EncodingCase
{
    const char* name;
    // A std::string and not a C string, because the UTF-16 source holds zero bytes: '<' is 3C 00.
    std::string source;
};

// Writes each unit low byte first. The byte order mark U+FEFF becomes FF FE, and the euro sign
// U+20AC becomes AC 20.
std::string utf16Source()
{
    const std::u16string text = u"\uFEFF<t>caf\u00E9 \u20AC</t>";
    std::string bytes;
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

class DocumentEncoding : public testing::TestWithParam<EncodingCase>
{
};

// The same text in each encoding, so one expected value serves all cases.
TEST_P(DocumentEncoding, IsTakenFromTheDocument)
{
    const auto document = activated(GetParam().source);
    EXPECT_EQ(document->documentElement()->text(), QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC"));
}

// Byte 80 is the euro sign in windows-1252 but a control character in ISO 8859-1, so the first
// case tells the two apart. A source with neither declaration nor byte order mark is read as
// UTF-8, the default of XML.
INSTANTIATE_TEST_SUITE_P(
    XmlDocument, DocumentEncoding,
    testing::Values(
        EncodingCase{"windows1252",
                     "<?xml version='1.0' encoding='windows-1252'?><t>caf\xE9 \x80</t>"},
        EncodingCase{"utf8Declared", "<?xml version='1.0' encoding='UTF-8'?>"
                                     "<t>caf\xC3\xA9 \xE2\x82\xAC</t>"},
        EncodingCase{"utf8Undeclared", "<t>caf\xC3\xA9 \xE2\x82\xAC</t>"},
        EncodingCase{"utf8ByteOrderMark", "\xEF\xBB\xBF<t>caf\xC3\xA9 \xE2\x82\xAC</t>"},
        EncodingCase{"utf16LittleEndian", utf16Source()}),
    [](const auto& info) { return std::string(info.param.name); });

// In ISO 8859-1 a byte's value is its code point: FC is U+00FC, which is C3 BC in UTF-8. The
// attribute is checked as well as the text.
TEST(XmlDocument, Latin1DeclarationDecodesEveryByte)
{
    const auto document =
        activated("<?xml version='1.0' encoding='iso-8859-1'?><t a='\xFC'>\xE9\xE0\xFF</t>");
    EXPECT_EQ(document->documentElement()->text(), QString::fromUtf8("\xC3\xA9\xC3\xA0\xC3\xBF"));
    EXPECT_EQ(document->documentElement()->attribute("a"), QString::fromUtf8("\xC3\xBC"));
}

TEST(XmlDocument, ExternalEntityIsNeverRead)
{
    // A writable array, since mkstemp replaces the six X in place with the name it chose.
    char path[] = "/tmp/quorlin-xml-secretXXXXXX";
    const int file = mkstemp(path);
    ASSERT_GE(file, 0);
    // The marker must really be in the file, all 13 bytes of it, or the search at the end would
    // pass without proving anything.
    ASSERT_EQ(write(file, "SECRET-MARKER", 13), 13);
    close(file);
    const std::string source = std::string("<!DOCTYPE feed [<!ENTITY leak SYSTEM 'file://") + path +
                               "'>]><feed><t>&leak;</t><u a='x'>&leak;</u></feed>";
    // Collects what a reader could see, either the names and texts of the nodes or the error's
    // message, so that one search covers both outcomes.
    std::string everything;
    try {
        const auto document = activated(source);
        const XmlNode* feed = document->documentElement();
        for (int i = 0; i < feed->childCount(); ++i) {
            const XmlNode* element = feed->child(i);
            for (int j = 0; j < element->childCount(); ++j)
                everything += element->child(j)->nodeName().toStdString() + "=" +
                              element->child(j)->text().toStdString() + ";";
            // The unread reference must also not pass for an empty text: with it, neither element
            // has a single text node.
            EXPECT_THROW(element->text(), XmlError);
        }
    } catch (const XmlError& error) {
        everything = error.what(); // refusing the document is fine too
    }
    std::remove(path);
    EXPECT_EQ(everything.find("SECRET-MARKER"), std::string::npos) << everything;
}

TEST(XmlDocument, LifecycleFromInactiveToActiveAndBack)
{
    const auto document = createXmlDocument();
    EXPECT_FALSE(document->active());
    EXPECT_EQ(document->documentElement(), nullptr);

    document->setXml("<first/>");
    document->activate();
    EXPECT_TRUE(document->active());
    EXPECT_EQ(document->documentElement()->nodeName(), "first");

    document->setXml("<second><x/></second>");
    document->activate(); // parses the new source in place of the old tree
    EXPECT_EQ(document->documentElement()->nodeName(), "second");
    EXPECT_EQ(document->documentElement()->childCount(), 1);

    // The earlier tree is not kept as a fallback: after the failure the root is null, not
    // "second".
    document->setXml("<broken>");
    EXPECT_THROW(document->activate(), XmlError);
    EXPECT_FALSE(document->active()) << "a failed parse leaves the document inactive";
    EXPECT_EQ(document->documentElement(), nullptr);

    // The same object is usable again after a failed parse once it has a new source.
    document->setXml("<third/>");
    document->activate();
    document->deactivate();
    EXPECT_FALSE(document->active());
    EXPECT_EQ(document->documentElement(), nullptr);
}

} // namespace
