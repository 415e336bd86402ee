/*
 * Checks how SimpleXml turns text into a tree of items and how it refuses text that is not well
 * formed. The tests mostly go through parsed(), which loads a string into a fresh store, and then
 * read the result from root() by item index. Two parameterised suites carry most of the cases: one
 * pairs element text with the integer it must yield, the other pairs broken documents with the
 * start of the error they must raise. An error thrown by the loader passes straight through
 * parsed() to the test, so a refused document never yields a store to inspect.
 */
#include "simplexml/SimpleXml.h"

#include <gtest/gtest.h>

using namespace quorlin;

namespace {

using Kind = SimpleXmlItem::Kind;

SimpleXml parsed(const std::string& text)
{
    SimpleXml store;
    store.loadFromString(text);
    return store;
}

struct IntCase
{
    const char* text;
    // -1 doubles as the answer for text that is no integer, such as "5x". 9223372036854775808, one
    // past INT64_MAX, gives it too instead of wrapping round or stopping at the limit.
    std::int64_t expected;
};

class IntValue : public testing::TestWithParam<IntCase>
{
};

TEST_P(IntValue, ReadsTheTextAsDecimal)
{
    // The text goes in unescaped, so a case may carry markup of its own: "&#53;" reaches the store
    // as the character 5, while "<a/>" becomes a child element and leaves no number to read.
    const SimpleXml store = parsed(std::string("<r><theme>") + GetParam().text + "</theme></r>");
    EXPECT_EQ(store.root().item(0).intValue(), GetParam().expected) << GetParam().text;
}

// Range checks are the radio groups' business: the store hands out whatever integer it reads.
INSTANTIATE_TEST_SUITE_P(
    Texts, IntValue,
    testing::Values(IntCase{"5", 5}, IntCase{"12", 12}, IntCase{"-7", -7}, IntCase{"99", 99},
                    IntCase{"0", 0}, IntCase{"+4", 4}, IntCase{" 5 ", 5}, IntCase{"\r\n 3\t", 3},
                    IntCase{"abc", -1}, IntCase{"", -1}, IntCase{"5x", -1}, IntCase{"5 5", -1},
                    IntCase{"-", -1}, IntCase{"+-1", -1}, IntCase{"0x10", -1}, IntCase{"1.5", -1},
                    IntCase{"9223372036854775807", INT64_MAX}, IntCase{"9223372036854775808", -1},
                    IntCase{"&#53;", 5}, IntCase{"<![CDATA[6]]>", 6}, IntCase{"<a/>", -1},
                    IntCase{"<!--7-->", -1}));

TEST(SimpleXmlParse, AnyRootAndChildNamesAreItemsInOrder)
{
    const SimpleXml store = parsed("<?xml version=\"1.0\"?><Settings><Look>3</Look>"
                                   "<Edge>1</Edge></Settings>");
    EXPECT_EQ(store.root().name(), "Settings");
    ASSERT_EQ(store.root().itemCount(), 2);
    EXPECT_EQ(store.root().item(0).name(), "Look");
    EXPECT_EQ(store.root().item(0).intValue(), 3);
    EXPECT_EQ(store.root().item(1).intValue(), 1);
}

TEST(SimpleXmlParse, CommentsCDataAndTextRunsAreItemsButBlankRunsAreNot)
{
    // Three blank runs are dropped here: before the comment, between the comment and the CDATA
    // section, and after </theme>. The run around "lone" holds other characters, so it stays an
    // item and keeps its outer blanks, which puts <theme> at index 3.
    const SimpleXml store = parsed("<r>\r\n  <!-- first -->\n  <![CDATA[x<y]]>  lone &amp; text  "
                                   "<theme>5</theme>\n</r>");
    ASSERT_EQ(store.root().itemCount(), 4);
    EXPECT_EQ(store.root().item(0).kind(), Kind::Comment);
    EXPECT_EQ(store.root().item(0).value(), " first ");
    EXPECT_EQ(store.root().item(0).intValue(), -1);
    EXPECT_EQ(store.root().item(1).kind(), Kind::CData);
    EXPECT_EQ(store.root().item(1).value(), "x<y");
    EXPECT_EQ(store.root().item(2).kind(), Kind::Text);
    EXPECT_EQ(store.root().item(2).value(), "  lone & text  ");
    EXPECT_EQ(store.root().item(3).intValue(), 5);
}

TEST(SimpleXmlParse, PrologMayHoldBomCommentsInstructionsAndDoctype)
{
    // The text starts with the UTF-8 byte order mark although the declaration names iso-8859-1,
    // and that must not be an error. The quoted "x>" in the ATTLIST holds a '>' that must not be
    // taken for the end of the declaration or of the DOCTYPE.
    const SimpleXml store =
        parsed("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<!-- c -->"
               "<?xml-stylesheet type=\"text/xsl\" href=\"s.xsl\"?>\n"
               "<!DOCTYPE r [ <!ELEMENT r ANY> <!ATTLIST r a CDATA \"x>\"> ]>\n<r a='1'/>\n"
               "<!-- trailing -->\n");
    EXPECT_EQ(store.root().name(), "r");
    ASSERT_EQ(store.root().attributes().size(), 1u);
    EXPECT_EQ(store.root().attributes()[0].second, "1");
    EXPECT_EQ(store.root().itemCount(), 0);
}

TEST(SimpleXmlParse, EndTagsMatchWithoutRegardToCase)
{
    // Only the case may differ: <Theme> is closed by </THEME>, whereas <position> closed by </pos>
    // is an error, as DetailNamesTheLineOfTheFault shows.
    const SimpleXml store = parsed("<Root><Theme>2</THEME><position>1</Position></rOOT>");
    EXPECT_EQ(store.root().item(0).intValue(), 2);
    EXPECT_EQ(store.root().item(1).intValue(), 1);
}

TEST(SimpleXmlParse, ItemOutsideTheListRaises)
{
    const SimpleXml store = parsed("<r><theme>1</theme></r>");
    try {
        // The list holds one item, so 1 is the first index past its end, and the message repeats
        // the index asked for.
        store.root().item(1);
        FAIL() << "no error";
    } catch (const SimpleXmlError& e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (1)");
    }
}

TEST(SimpleXmlParse, ANewStoreHasAnEmptyNamelessRoot)
{
    // The root exists before anything is loaded, so a caller can name it and append children
    // straight away, as the save tests do.
    SimpleXml store;
    EXPECT_EQ(store.root().name(), "");
    EXPECT_EQ(store.root().itemCount(), 0);
}

struct BadCase
{
    const char* text;
    // Just the category is fixed here. The detail that follows it differs from case to case, so
    // the test compares the beginning alone.
    const char* messageStart;
};

class Malformed : public testing::TestWithParam<BadCase>
{
};

TEST_P(Malformed, RaisesTheMatchingMessage)
{
    try {
        parsed(GetParam().text);
        FAIL() << "accepted: " << GetParam().text;
    } catch (const SimpleXmlError& e) {
        const std::string message = e.what();
        EXPECT_TRUE(message.starts_with(GetParam().messageStart))
            << GetParam().text << " gave: " << message;
        // The 2 covers a blank and one more character. "Invalid XML Element:" has 20 characters,
        // so the whole message needs at least 23, which a bare category with a trailing blank does
        // not reach.
        EXPECT_GT(message.size(), std::string(GetParam().messageStart).size() + 2)
            << "no detail after the message start";
    }
}

// The category follows the construct that broke and not its place: an unclosed comment gives
// "Invalid Comment:" before the root as well as inside it. An XML declaration must come first and
// name a quoted version, so one that follows a comment is a header error. Empty or blank text, a
// second root and text outside the root count against the document as a whole.
INSTANTIATE_TEST_SUITE_P(
    Files, Malformed,
    testing::Values(BadCase{"<r><theme>5</theme>", "Invalid XML Element:"},
                    BadCase{"<r><theme>5</position></r>", "Invalid XML Element:"},
                    BadCase{"<r><theme a=1>5</theme></r>", "Invalid XML Element:"},
                    BadCase{"<r><theme a>5</theme></r>", "Invalid XML Element:"},
                    BadCase{"<r><theme a=\"1>5</theme></r>", "Invalid XML Element:"},
                    BadCase{"<r><1theme>5</1theme></r>", "Invalid XML Element:"},
                    BadCase{"<r><theme", "Invalid XML Element:"},
                    BadCase{"<r></r", "Invalid XML Element:"},
                    BadCase{"<r><!ENTITY x></r>", "Invalid XML Element:"},
                    BadCase{"<?xml version=\"1.0\"<r/>", "Invalid Header:"},
                    BadCase{"<?xml version=1.0?><r/>", "Invalid Header:"},
                    BadCase{"<?xml encoding=\"utf-8\"?><r/>", "Invalid Header:"},
                    BadCase{"<!-- c --><?xml version=\"1.0\"?><r/>", "Invalid Header:"},
                    BadCase{"<!-- open <r/>", "Invalid Comment:"},
                    BadCase{"<r><!-- open </r>", "Invalid Comment:"},
                    BadCase{"<r><![CDATA[ open </r>", "Invalid CDATA:"},
                    BadCase{"<?xml-stylesheet href=\"a.css\" <r/>", "Invalid Stylesheet:"},
                    BadCase{"<? ?><r/>", "Invalid Stylesheet:"}, BadCase{"", "Invalid Document:"},
                    BadCase{"  \r\n ", "Invalid Document:"},
                    BadCase{"theme=5", "Invalid Document:"}, BadCase{"x<r/>", "Invalid Document:"},
                    BadCase{"<r/><s/>", "Invalid Document:"},
                    BadCase{"<r/>trailing", "Invalid Document:"},
                    BadCase{"<!DOCTYPE r [ <r/>", "Invalid Document:"}));

TEST(SimpleXmlParse, DetailNamesTheLineOfTheFault)
{
    try {
        parsed("<r>\r\n  <theme>5</theme>\r\n  <position>0</pos>\r\n</r>\r\n");
        FAIL() << "no error";
    } catch (const SimpleXmlError& e) {
        EXPECT_STREQ(e.what(),
                     "Invalid XML Element: end tag </pos> does not match <position> (line 3)");
    }
}

TEST(SimpleXmlParse, DeepNestingIsRefusedInsteadOfOverflowingTheStack)
{
    // A parser that calls itself for each level could use up the stack on 100000 open tags. That
    // would end the whole test program, since a stack overflow cannot be caught, so the refusal
    // has to arrive as an ordinary exception.
    std::string text;
    for (int i = 0; i < 100000; ++i)
        text += "<a>";
    EXPECT_THROW(parsed(text), SimpleXmlError);
}

} // namespace
