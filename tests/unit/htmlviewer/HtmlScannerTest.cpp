/*
 * Checks that HTML text is split into tokens, that character references are decoded, and that the
 * pictures named in a style sheet are found. Tokens and CSS matches carry begin and end offsets
 * into the scanned text, end exclusive, so the tests cut the source with them to see what was
 * covered. Names and values come out already unquoted and decoded, and so can be shorter than the
 * range they came from. The tests share no state.
 */
#include "htmlviewer/HtmlScanner.h"

#include <gtest/gtest.h>

using namespace quorlin;

namespace {

struct ReferenceCase
{
    const char* written;
    const char* decoded;
};

class CharacterReferences : public ::testing::TestWithParam<ReferenceCase>
{
};

TEST_P(CharacterReferences, Decode)
{
    // Both sides are read as UTF-8, so the byte escapes in the table compare as characters: C3 A9
    // is one é.
    EXPECT_EQ(decodeCharacterReferences(QString::fromUtf8(GetParam().written)),
              QString::fromUtf8(GetParam().decoded));
}

INSTANTIATE_TEST_SUITE_P(
    HtmlScanner, CharacterReferences,
    ::testing::Values(ReferenceCase{"v=a&amp;b", "v=a&b"},
                      ReferenceCase{"&lt;b&gt; &quot;x&quot;", "<b> \"x\""},
                      ReferenceCase{"&#65;&#x42;&#X43;", "ABC"},
                      ReferenceCase{"caf&eacute; &euro;", "caf\xC3\xA9 \xE2\x82\xAC"},
                      ReferenceCase{"a & b", "a & b"},               // lone ampersand stays
                      ReferenceCase{"&bogus; &amp", "&bogus; &amp"}, // unknown or unfinished
                      ReferenceCase{"&amp;amp;", "&amp;"}));         // decoded once only

TEST(HtmlScanner, ReadsAttributesInOrderWhateverTheirQuoting)
{
    const QString text = R"(<A HREF="x?a=1&amp;b=2" id='player' target=_top nowrap>Player</A>)";
    const auto tokens = scanHtml(text);
    // An assertion rather than an expectation, since the indexing below would run past a shorter
    // result.
    ASSERT_EQ(tokens.size(), 3u);
    const HtmlToken& link = tokens[0];
    EXPECT_EQ(link.kind, HtmlToken::Kind::StartTag);
    EXPECT_EQ(link.name, "a");
    ASSERT_EQ(link.attributes.size(), 4u);
    // The attribute name keeps its written case, while the tag name above is lowered; the lookup
    // by "href" further down must therefore ignore case.
    EXPECT_EQ(link.attributes[0].name, "HREF");
    EXPECT_EQ(link.attributes[0].value, "x?a=1&b=2");
    EXPECT_EQ(link.attributes[1].value, "player");
    EXPECT_EQ(link.attributes[2].value, "_top");
    EXPECT_EQ(link.attributes[3].name, "nowrap");
    EXPECT_TRUE(link.attributes[3].value.isEmpty());
    ASSERT_NE(link.attribute(u"href"), nullptr);
    EXPECT_EQ(tokens[1].kind, HtmlToken::Kind::Text);
    EXPECT_EQ(text.mid(tokens[1].begin, tokens[1].end - tokens[1].begin), "Player");
    EXPECT_EQ(tokens[2].kind, HtmlToken::Kind::EndTag);
}

TEST(HtmlScanner, EscapedMarkupAndStrayLessThanAreText)
{
    const QString text = "<b>&lt;a href=&quot;x&quot;&gt; 1 < 2</b><!-- <a href=\"y\"> -->";
    const auto tokens = scanHtml(text);
    int startTags = 0;
    for (const HtmlToken& token : tokens)
        startTags += token.kind == HtmlToken::Kind::StartTag;
    EXPECT_EQ(startTags, 1); // only <b>: the escaped link, the "<" and the comment add none
    EXPECT_EQ(tokens.back().kind, HtmlToken::Kind::Markup);
}

TEST(HtmlScanner, StyleContentsAreRawText)
{
    const QString text = "<style>a > b { x: url('<img src=q>') }</style><img src=p>";
    const auto tokens = scanHtml(text);
    // Style start tag, raw text, style end tag, img: the img inside the quoted CSS string would
    // make more if it were scanned as markup.
    ASSERT_EQ(tokens.size(), 4u);
    EXPECT_EQ(tokens[1].kind, HtmlToken::Kind::RawText);
    EXPECT_EQ(tokens[1].name, "style");
    EXPECT_EQ(tokens[3].name, "img");
    EXPECT_EQ(tokens[3].attributes.at(0).value, "p");
}

TEST(HtmlScanner, UnfinishedTagEndsAtTheTextsEnd)
{
    const auto tokens = scanHtml(R"(<a href="x)");
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].attributes.at(0).value, "x");
    // The text is 10 characters long, so the end stays within it although neither quote nor
    // bracket closes.
    EXPECT_EQ(tokens[0].end, 10);
}

TEST(HtmlScanner, FindsStyleSheetPictureNamesAndTheBodyRule)
{
    const QString css = "DIV a:link { background: url(  \"dot&amp;1\" ) }\r\n"
                        "body{\r\nbackground-image: url('background');\r\n}"
                        "p { list-style-image: url(plain) }";
    const auto urls = findCssUrls(css);
    ASSERT_EQ(urls.size(), 3u);
    EXPECT_EQ(urls[0].name, "dot&1");
    EXPECT_FALSE(urls[0].inBodyRule);
    EXPECT_EQ(urls[1].name, "background");
    EXPECT_TRUE(urls[1].inBodyRule);
    // The range spans the whole url(...) with its quotes, whereas the name leaves them out.
    EXPECT_EQ(css.mid(urls[1].begin, urls[1].end - urls[1].begin), "url('background')");
    EXPECT_EQ(urls[2].name, "plain");
    // The p rule follows the closing brace directly, so the body rule has to end at that brace.
    EXPECT_FALSE(urls[2].inBodyRule);
}

} // namespace
