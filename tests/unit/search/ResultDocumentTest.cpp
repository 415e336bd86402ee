/*
 * Checks the HTML page of search results, line by line. A document starts with its head, each
 * added entry appends one line, and finish appends the closing lines, so entries must be added
 * before it. The escaping of titles and addresses is tested both inside an entry and on its own,
 * and the start page is a single body line.
 */
#include "search/ResultDocument.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace quorlin;

namespace {

TEST(ResultDocument, EmptyPageIsHeadThenClosingLines)
{
    ResultDocument document;
    document.finish();
    const DocumentLines& lines = document.lines();
    ASSERT_EQ(lines.size(), 24u);
    EXPECT_EQ(lines.front(), "<html>");
    EXPECT_EQ(lines[20], "<body><table>");
    EXPECT_EQ(lines[21], "<tr><td colspan=\"3\" align=\"center\"><b><a href=\"next\" "
                         "id=\"next\">Next result</a></b></td></tr>");
    EXPECT_EQ(lines[22], "</table>");
    EXPECT_EQ(lines[23], "</HTML>");
}

TEST(ResultDocument, HeadLineFourHasExactlyTwoTabs)
{
    const std::string line = ResultDocument().lines()[3];
    EXPECT_EQ(line,
              "body {margin-left: 0px;\tmargin-top: 0px;margin-right: 0x;\tmargin-bottom: 0px;}");
    EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 2);
}

TEST(ResultDocument, TwentyEntriesGiveFortyFourLinesInFeedOrder)
{
    ResultDocument document;
    for (int i = 0; i < 20; ++i)
        document.addEntry({"title " + std::to_string(i), "p", "t"});
    document.finish();
    ASSERT_EQ(document.lines().size(), 21u + 20u + 3u);
    EXPECT_NE(document.lines()[21].find("<b>title 0</b>"), std::string::npos);
    EXPECT_NE(document.lines()[40].find("<b>title 19</b>"), std::string::npos);
}

TEST(ResultDocument, EntryLineEscapesEveryValue)
{
    // Each value holds characters that would end its attribute or open a tag. The link is written
    // twice, for player and browser, and must be escaped in both places.
    const VideoEntry entry{"Rock & Roll <Live> \"x\"", "http://w/watch?v=a&b=c",
                           "http://i/vi/\"a\"/0.jpg"};
    EXPECT_EQ(ResultDocument::entryLine(entry),
              "<tr><td align=\"left\" valign=\"top\" rowspan=\"2\"><img border=\"1\" "
              "src=\"http://i/vi/&quot;a&quot;/0.jpg\" width=\"70\"></td><td valign=\"top\"><img "
              "src=\"arrow\"></td><td valign=\"top\"><b>Rock &amp; Roll &lt;Live&gt; "
              "&quot;x&quot;</b></td></tr><tr><td colspan=\"2\">Open In : <b><a "
              "href=\"http://w/watch?v=a&amp;b=c\" id=\"player\">Player</a> | <a "
              "href=\"http://w/watch?v=a&amp;b=c\" id=\"browser\">Browser</a></b></td></tr>");
}

TEST(ResultDocument, HtmlTextKeepsOtherBytes)
{
    // Text is taken as plain, so an ampersand that already begins an entity is escaped again. The
    // apostrophe, the tab and the single byte 0xE9, which is not valid UTF-8, pass unchanged.
    EXPECT_EQ(htmlText("a'b\xE9\t;&amp;"), "a'b\xE9\t;&amp;amp;");
}

TEST(InitialDocument, IsTheBackgroundBodyLine)
{
    EXPECT_EQ(
        initialDocument(),
        DocumentLines{"<body background=\"background\" style=\"background-attachment : fixed;\">"});
}

} // namespace
