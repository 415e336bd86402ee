// Searching from the keyword box through the real HTTP client, XML document and result viewer.
#include "MainFormFixture.h"
#include "htmlviewer/HtmlViewer.h"
#include "widgets/OfficeComboBox.h"
#include "xml/XmlDocument.h"

#include <QApplication>
#include <set>

using namespace quorlin;

namespace {

// Serves two entries, "aaa" and "bbb", unless a test replaces the feed. Their links are numbered 0
// to 3, so "Next result" is link 4.
class Search : public MainFormFixture
{
  protected:
    void SetUp() override
    {
        // The titles are written as XML text; the viewer must show them with the entities
        // resolved, as "First & best" and "Second <live>".
        serveFeed(feedOf(web(), {{"aaa", "First &amp; best"}, {"bbb", "Second &lt;live&gt;"}}));
        startForm();
    }

    // Does not check errors itself, so that tests of failing searches can look at the message.
    void searchFor(const QString& keyword)
    {
        form->cmbKeyword->setEditText(keyword);
        handle([this] { form->acSearchExecute(nullptr); });
    }

    // Entry k's "Player" link is link 2k, its "Browser" link 2k+1; "Next result" comes last.
    void clickLink(int index) { form->YouTubeViewer->clickLink(index); }
};

TEST_F(Search, KeywordBecomesTheFeedRequestAndTheResultList)
{
    searchFor(QStringLiteral("rock & roll"));

    ASSERT_TRUE(errors.empty()) << errors.front().toStdString();
    const auto feeds = feedRequests();
    ASSERT_EQ(feeds.size(), 1u);
    EXPECT_EQ(feeds[0].target, "/feeds/api/videos?vq=rock%20&%20roll&start-index=1&max-results=20");
    EXPECT_EQ(feeds[0].header("Referer"), web());
    // The first thumbnail of each entry, each fetched once, with the same Referer; they are
    // asked for together, so they arrive in any order.
    const auto pictures = requestsFor("/vi/");
    // Stops here on a wrong count, as a set of targets alone would hide a picture fetched twice.
    ASSERT_EQ(pictures.size(), 2u);
    std::set<std::string> targets;
    for (const RecordedRequest& picture : pictures) {
        targets.insert(picture.target);
        EXPECT_EQ(picture.header("Referer"), web());
    }
    EXPECT_EQ(targets, (std::set<std::string>{"/vi/aaa/0.jpg", "/vi/bbb/0.jpg"}));

    const QString shown = form->YouTubeViewer->documentText();
    EXPECT_TRUE(shown.contains(QStringLiteral("First & best")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Second <live>")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Next result")));
    // The keyword is kept as typed, not in its escaped form, because later pages are asked for
    // with it after the box has been emptied.
    EXPECT_EQ(form->SearchText, "rock & roll");
    EXPECT_EQ(form->PageIndex, 0);
    EXPECT_TRUE(form->cmbKeyword->currentText().isEmpty());
    // Override cursors are stacked for the whole application; one left over from the search would
    // stay on every window.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(Search, KeywordKeepsItsBlanks)
{
    searchFor(QStringLiteral(" cats "));
    EXPECT_EQ(form->SearchText, " cats ");
    EXPECT_EQ(feedRequests().at(0).target,
              "/feeds/api/videos?vq=%20cats%20&start-index=1&max-results=20");
}

TEST_F(Search, BlankKeywordDoesNothing)
{
    // Blanks and tabs alone count as empty: no request goes out, and the box keeps its text, which
    // a search that ran would have cleared.
    searchFor(QStringLiteral(" \t "));
    EXPECT_TRUE(feedRequests().empty());
    EXPECT_EQ(form->cmbKeyword->currentText(), QStringLiteral(" \t "));
    EXPECT_TRUE(errors.empty());
}

TEST_F(Search, EnterStartsTheSearchAndIsSwallowed)
{
    form->cmbKeyword->setEditText(QStringLiteral("cats"));
    char key = 'x';
    // The key is passed by reference. The handler leaves other keys alone and sets Enter to 0 so
    // that the box does not get it.
    form->cmbKeywordKeyPress(nullptr, key);
    EXPECT_EQ(key, 'x');
    EXPECT_TRUE(feedRequests().empty());

    key = 13;
    form->cmbKeywordKeyPress(nullptr, key);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(feedRequests().size(), 1u);
}

TEST_F(Search, NextResultAsksForTheFollowingPage)
{
    searchFor(QStringLiteral("cats"));
    // The start index is PageIndex * 20 + 1: page 0 asks from 1, page 1 from 21, page 2 from 41.
    // The link keeps number 4 because each answer again holds two entries.
    clickLink(4);
    searchFor(QStringLiteral("")); // an empty box changes nothing
    clickLink(4);
    const auto feeds = feedRequests();
    ASSERT_EQ(feeds.size(), 3u);
    EXPECT_EQ(feeds[1].target, "/feeds/api/videos?vq=cats&start-index=21&max-results=20");
    EXPECT_EQ(feeds[2].target, "/feeds/api/videos?vq=cats&start-index=41&max-results=20");
    EXPECT_EQ(form->PageIndex, 2);
}

TEST_F(Search, PlayerReplacesTheMovieControlAndKeepsTheParkState)
{
    searchFor(QStringLiteral("cats"));
    // Each click makes a new movie control, and the old one must be gone afterwards. The park
    // state sits in the control's tag, so it has to be carried over or the next page change would
    // start from the wrong state.
    for (int parkState : {0, 20, 21}) {
        form->FlashPlayer->setTag(parkState);
        const int before = log.moviesCreated;
        clickLink(2); // "Player" of the second entry
        EXPECT_EQ(log.moviesCreated, before + 1);
        EXPECT_EQ(log.liveMovieControls, 1);
        EXPECT_EQ(form->FlashPlayer->tag(), parkState);
        EXPECT_TRUE(log.has(log.currentMovie("load 0 " + web() + "/v/bbb&autoplay=1")));
    }
    EXPECT_TRUE(openedInBrowser.empty());
}

TEST_F(Search, NewMovieControlIsSetUpInOrder)
{
    searchFor(QStringLiteral("cats"));
    log.clear();
    clickLink(0);
    // Compares the whole list, so a missing, extra or swapped step in setting up the control
    // fails.
    EXPECT_EQ(log.events, log.movieReplacedToLoad(web() + "/v/aaa&autoplay=1"));
}

TEST_F(Search, BrowserOpensTheVideoPageAndLeavesThePane)
{
    searchFor(QStringLiteral("cats"));
    // A state other than 0 shows that opening the browser neither replaces the movie control nor
    // resets its tag.
    form->FlashPlayer->setTag(20);
    clickLink(1);
    ASSERT_EQ(openedInBrowser.size(), 1u);
    EXPECT_EQ(openedInBrowser[0].toStdString(), web() + "/watch?v=aaa");
    EXPECT_EQ(log.moviesCreated, 1);
    EXPECT_EQ(form->FlashPlayer->tag(), 20);
}

TEST_F(Search, BrowserHandsOverOnlyWebAddresses)
{
    const std::string entry = "<entry><media:group><media:title>t</media:title>"
                              "<media:player url='%'/><media:thumbnail url='" +
                              web() + "/vi/t/0.jpg'/></media:group></entry>";
    std::vector<std::string> entries;
    // Each address takes the place of the '%' in the entry. Only the last one has a web scheme;
    // the other two are dropped without a message.
    for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "https://w.test/a"}) {
        std::string text = entry;
        text.replace(text.find('%'), 1, address);
        entries.push_back(text);
    }
    serveFeed(feedWithEntries(entries));
    searchFor(QStringLiteral("cats"));
    // The "Browser" links of the three entries are 1, 3 and 5.
    for (int entryIndex = 0; entryIndex < 3; ++entryIndex)
        clickLink(2 * entryIndex + 1);
    EXPECT_EQ(openedInBrowser, std::vector<QString>{QStringLiteral("https://w.test/a")});
    EXPECT_TRUE(errors.empty());
}

TEST_F(Search, LinksWithOtherIdsDoNothing)
{
    // Loads the lines straight into the viewer, so any request in the log could only come from a
    // click. An id in other letters or no id at all must lead to no action.
    form->YouTubeViewer->loadFromLines(
        {"<body>", "<a href=\"http://w/watch?v=a\" id=\"Player\">a</a>",
         "<a href=\"next\" id=\"NEXT\">b</a>", "<a href=\"http://w/watch?v=c\">c</a>", "</body>"},
        "");
    for (int link = 0; link < 3; ++link)
        clickLink(link);
    EXPECT_EQ(log.moviesCreated, 1);
    EXPECT_TRUE(openedInBrowser.empty());
    EXPECT_TRUE(feedRequests().empty());
    EXPECT_TRUE(errors.empty());
}

TEST_F(Search, PicturesComeFromTheStoreOrOverHttp)
{
    // Filled beforehand to show that the picture replaces the old content and is not appended to
    // it.
    std::string stream = "left over";
    form->PlaylistImageRequest(form->YouTubeViewer, "background", stream);
    EXPECT_EQ(stream.substr(0, 3), "\xFF\xD8\xFF"); // a JPEG
    form->PlaylistImageRequest(form->YouTubeViewer, "arrow", stream);
    EXPECT_EQ(stream.substr(0, 6), "GIF89a");

    stream = "left over";
    form->PlaylistImageRequest(form->YouTubeViewer, web() + "/vi/x/0.jpg", stream);
    EXPECT_EQ(stream, servedPicture);
    EXPECT_EQ(requestsFor("/vi/x/0.jpg").at(0).header("Referer"), web());

    // Failures are swallowed and leave an empty picture.
    form->PlaylistImageRequest(form->YouTubeViewer, web() + "/vi/missing.jpg", stream);
    EXPECT_TRUE(stream.empty());
    // Names in the store are matched with their case: "background" was found above, "Background"
    // is not and gives an empty picture.
    form->PlaylistImageRequest(form->YouTubeViewer, "Background", stream);
    EXPECT_TRUE(stream.empty());
    EXPECT_TRUE(errors.empty());
}

TEST_F(Search, EntriesAreFoundWhateverTheirCaseAndOnlyWithTheMediaPrefix)
{
    const std::string group = "<media:group><media:title>%</media:title>"
                              "<media:player url='http://w/watch?v=1'/>"
                              "<media:thumbnail url='http://w/t.jpg'/></media:group>";
    // Puts the title where the body has its '%', if it has one, and uses the same tag for the
    // start and the end, so odd tags still give well-formed entries.
    auto entry = [&](const std::string& tag, const std::string& title, const std::string& body) {
        std::string text = body;
        if (const auto at = text.find('%'); at != std::string::npos)
            text.replace(at, 1, title);
        return "<" + tag + ">" + text + "</" + tag + ">";
    };
    std::string otherPrefix = group;
    // Ends by itself, since the new prefix "m:" never forms another "media:".
    for (std::string::size_type at; (at = otherPrefix.find("media:")) != std::string::npos;)
        otherPrefix.replace(at, 6, "m:");
    serveFeed(feedWithEntries({
        entry("ENTRY", "upper case entry", group),
        entry("entry", "other prefix",
              "<x xmlns:m='http://search.yahoo.com/mrss/'/>" + otherPrefix),
        entry("atom:entry", "prefixed entry", group),
        "<entry><title>no group</title></entry>",
        entry("entry", "MEDIA:GROUP in capitals",
              "<MEDIA:GROUP><media:title>capital group</media:title><media:player "
              "url='http://w/watch?v=2'/><media:thumbnail url='http://w/t.jpg'/></MEDIA:GROUP>"),
    }));
    searchFor(QStringLiteral("x"));
    // Entries that don't qualify are passed over, not reported: one without a group or with
    // another prefix must not spoil the rest of the list.
    ASSERT_TRUE(errors.empty()) << errors.front().toStdString();
    const QString shown = form->YouTubeViewer->documentText();
    // Letter case does not matter for the entry or its group, but the written prefix does:
    // "m:group" and "atom:entry" are not taken.
    EXPECT_TRUE(shown.contains(QStringLiteral("upper case entry")));
    EXPECT_TRUE(shown.contains(QStringLiteral("capital group")));
    EXPECT_FALSE(shown.contains(QStringLiteral("other prefix")));
    EXPECT_FALSE(shown.contains(QStringLiteral("prefixed entry")));
}

TEST_F(Search, BodyThatIsNotXmlGivesTheParserMessage)
{
    // The end tag on the second line does not match the open entry, so that line is the one to be
    // reported.
    serveFeedAnswer(RawResponse::ok("<feed>\n<entry>broken</feed>\n"));
    searchFor(QStringLiteral("cats"));
    ASSERT_EQ(errors.size(), 1u);
    // The message has three parts: the parser's reason, the line number and the text of that line.
    // The reason's wording is left open and only has to be there.
    const QStringList lines = errors[0].split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_FALSE(lines[0].isEmpty());
    EXPECT_EQ(lines[1], QStringLiteral("Line: 2"));
    EXPECT_EQ(lines[2], QStringLiteral("<entry>broken</feed>"));
}

} // namespace
