/*
 * Checks the text SimpleXml writes: its exact bytes, its escaping and indentation, and what
 * survives when the text is loaded again. A store is filled from code or by loading a string, and
 * the result of saveToString() is then compared or fed into a second store. The expected strings
 * spell out CR LF line ends and two blanks per level, so any change of layout fails here.
 */
#include "SettingsFiles.h"
#include "simplexml/SimpleXml.h"

#include <gtest/gtest.h>

using namespace quorlin;

namespace {

std::string settingsFile(std::int64_t theme, std::int64_t position)
{
    return settingsStore(theme, position).saveToString();
}

struct SettingsCase
{
    std::int64_t theme;
    std::int64_t position;
    const char* bytes;
};

class SettingsLayout : public testing::TestWithParam<SettingsCase>
{
};

TEST_P(SettingsLayout, IsWrittenByteForByte)
{
    EXPECT_EQ(settingsFile(GetParam().theme, GetParam().position), GetParam().bytes);
}

// The -1 pair matters because intValue() also gives -1 for unreadable text: it is written out like
// any other number, not left empty.
INSTANTIATE_TEST_SUITE_P(
    Settings, SettingsLayout,
    testing::Values(
        SettingsCase{5, 0,
                     "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<dovizededidaz>\r\n"
                     "  <theme>5</theme>\r\n  <position>0</position>\r\n</dovizededidaz>\r\n"},
        SettingsCase{-1, -1,
                     "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<dovizededidaz>\r\n"
                     "  <theme>-1</theme>\r\n  <position>-1</position>\r\n</dovizededidaz>\r\n"},
        SettingsCase{8, 1,
                     "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<dovizededidaz>\r\n"
                     "  <theme>8</theme>\r\n  <position>1</position>\r\n</dovizededidaz>\r\n"}));

TEST(SimpleXmlSave, WidestIntegersSurviveARoundTrip)
{
    SimpleXml store;
    store.root().setName("r");
    // The digits of INT64_MIN, 9223372036854775808, are one more than INT64_MAX can hold. A reader
    // that builds the positive number first and negates it afterwards would lose this value.
    store.root().appendChild("low", INT64_MIN);
    store.root().appendChild("high", INT64_MAX);
    SimpleXml again;
    again.loadFromString(store.saveToString());
    EXPECT_EQ(again.root().item(0).intValue(), INT64_MIN);
    EXPECT_EQ(again.root().item(1).intValue(), INT64_MAX);
}

TEST(SimpleXmlSave, EscapesSpecialCharactersAndNestsByTwoBlanks)
{
    SimpleXml store;
    // The bare apostrophe in <c> comes back as &apos;, so escaping follows the writer's rules and
    // not the spelling that was read. The CDATA content keeps its raw < and &.
    store.loadFromString("<a x=\"1 &amp; &quot;2&quot;\"><b><c>&lt;&amp;&gt;'</c><d/></b>"
                         "<!--note--><![CDATA[<raw&>]]>tail &apos;t</a>");
    EXPECT_EQ(store.saveToString(), "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n"
                                    "<a x=\"1 &amp; &quot;2&quot;\">\r\n"
                                    "  <b>\r\n"
                                    "    <c>&lt;&amp;&gt;&apos;</c>\r\n"
                                    "    <d/>\r\n"
                                    "  </b>\r\n"
                                    "  <!--note-->\r\n"
                                    "  <![CDATA[<raw&>]]>\r\n"
                                    "  tail &apos;t\r\n"
                                    "</a>\r\n");
}

TEST(SimpleXmlSave, KeepsTheDocumentsOwnDeclarationAndProlog)
{
    SimpleXml store;
    // The declaration read here replaces the iso-8859-1 one that a store built in code gets. The
    // line ends are not kept: LF goes in and CR LF comes out.
    store.loadFromString("<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n"
                         "<!-- settings -->\n<?xml-stylesheet href=\"a.css\"?>\n<r><t>1</t></r>\n");
    EXPECT_EQ(store.saveToString(),
              "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\r\n"
              "<!-- settings -->\r\n<?xml-stylesheet href=\"a.css\"?>\r\n"
              "<r>\r\n  <t>1</t>\r\n</r>\r\n");
}

TEST(SimpleXmlSave, RoundTripOfItsOwnOutputIsStable)
{
    // This text already holds line breaks and indentation. If loading kept those blank runs as
    // items, the second save would write them in addition to its own.
    const std::string first = settingsFile(3, 1);
    SimpleXml store;
    store.loadFromString(first);
    EXPECT_EQ(store.saveToString(), first);
}

} // namespace
