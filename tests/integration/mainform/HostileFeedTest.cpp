// What a hostile feed can make the window do, through the real HTTP client, XML document and
// result viewer: its addresses reach the wire and the movie pane only in their safe form.
#include "MainFormFixture.h"
#include "htmlviewer/HtmlViewer.h"
#include "widgets/OfficeComboBox.h"

using namespace quorlin;

namespace {

class HostileFeed : public MainFormFixture
{
  protected:
    void searchFor(const QString& keyword)
    {
        form->cmbKeyword->setEditText(keyword);
        handle([this] { form->acSearchExecute(nullptr); });
    }
};

// The address is pasted into the XML unescaped, so a character reference such as "&#13;" reaches
// the window's XML parser and is decoded there. A quote or a bare "&" in it would break the feed.
std::string entryWithThumbnail(const std::string& thumbnailUrl)
{
    return "<entry><media:group><media:title>t</media:title>"
           "<media:player url='http://web/watch?v=a'/>"
           "<media:thumbnail url='" +
           thumbnailUrl + "'/></media:group></entry>";
}

TEST_F(HostileFeed, ThumbnailAddressCannotAddAHeaderToItsRequest)
{
    // Once parsed, the address holds a real line break followed by "X-Injected: yes", which sent
    // as it is would start a header line of its own.
    serveFeed(feedWithEntries(
        {entryWithThumbnail(web() + "/vi/a/0.jpg?x=&#13;&#10;X-Injected: yes#frag")}));
    startForm();
    searchFor(QStringLiteral("cats"));

    ASSERT_TRUE(errors.empty()) << errors.front().toStdString();
    const auto pictures = requestsFor("/vi/");
    ASSERT_EQ(pictures.size(), 1u);
    // The line break became "%0D%0A" and the blank "%20", so all of it stays in the request line,
    // and "#frag" is not sent.
    EXPECT_EQ(pictures[0].target, "/vi/a/0.jpg?x=%0D%0AX-Injected:%20yes");
    for (const auto& request : server.requests())
        EXPECT_EQ(request.header("X-Injected"), std::nullopt) << request.head;
}

TEST_F(HostileFeed, VideoIdGoesIntoTheMovieAddressAsItIsButForControlBytesAndBlanks)
{
    struct Case
    {
        std::string href;    // as written in the link (HTML)
        std::string movieId; // what follows "/v/" in the movie address
    };
    // Dots, slashes, "?" and "#" stay, and so does a "%2F" already written, neither decoded nor
    // encoded twice. A blank becomes "%20", a tab "%09" and the byte 127 "%7F".
    const std::vector<Case> cases = {
        {"http://w/watch?v=abc_-9", "abc_-9"},
        {"http://w/watch?v=a.b", "a.b"},
        {"http://w/watch?v=../../p.swf", "../../p.swf"},
        {"http://w/watch?v=..", ".."},
        {"http://w/watch?v=x?y#z", "x?y#z"},
        {"http://w/watch?v=%2F%2e%2e a\\b", "%2F%2e%2e%20a\\b"},
        {"http://w/watch?v=a&#9;&#127;b", "a%09%7Fb"},
        {"http://w/watch?v=", ""},
    };
    startForm();
    std::vector<std::string> lines = {"<body>"};
    for (const auto& [href, movieId] : cases)
        lines.push_back("<a href=\"" + href + "\" id=\"player\">p</a>");
    lines.push_back("</body>");
    form->YouTubeViewer->loadFromLines(lines, "");

    for (std::size_t link = 0; link < cases.size(); ++link) {
        SCOPED_TRACE(cases[link].href);
        log.clear();
        // Links count from 0 in document order, which is the order of the cases.
        form->YouTubeViewer->clickLink(static_cast<int>(link));
        // An empty id still loads, as "/v/&autoplay=1".
        EXPECT_TRUE(log.has(
            log.currentMovie("load 0 " + web() + "/v/" + cases[link].movieId + "&autoplay=1")))
            << testing::PrintToString(log.events);
    }
    EXPECT_TRUE(errors.empty());
}

} // namespace
