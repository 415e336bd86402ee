// Searches whose feed or pictures break on the wire, through the main window with the real
// HTTP client, XML document and viewer: each failure gives its message, the previous result
// list stays on view, the cursor is back to the default, and the next search works.
#include "MainFormFixture.h"
#include "htmlviewer/HtmlViewer.h"
#include "widgets/OfficeComboBox.h"
#include "xml/XmlDocument.h"

#include <QApplication>
#include <ostream>

namespace {

class SearchFault : public MainFormFixture
{
  protected:
    void SetUp() override
    {
        goodFeed = feedOf(web(), {{"aaa", "Good old list"}});
        serveFeed(goodFeed);
        startForm();
    }

    void searchFor(const QString& keyword)
    {
        form->cmbKeyword->setEditText(keyword);
        handle([this] { form->acSearchExecute(nullptr); });
    }

    // The feed answer is the given one; pictures are served as usual.
    void serveFeedAnswer(const RawResponse& answer)
    {
        server.setHandler([answer, good = RawResponse::ok("GIF89a", "image/gif")](
                              const RecordedRequest& request) {
            return request.target.starts_with("/feeds/") ? answer : good;
        });
    }

    std::string goodFeed;
};

struct FeedFault
{
    const char* name;
    RawResponse answer;
    std::string message; // empty: any message of the client's own
};

void PrintTo(const FeedFault& fault, std::ostream* out)
{
    *out << fault.name;
}

class FeedFaultCase : public SearchFault, public testing::WithParamInterface<FeedFault>
{
};

TEST_P(FeedFaultCase, IsReportedAndTheNextSearchWorks)
{
    searchFor(QStringLiteral("cats"));
    ASSERT_TRUE(errors.empty());
    const QString before = form->YouTubeViewer->documentText();
    ASSERT_TRUE(before.contains(QStringLiteral("Good old list")));
    const std::size_t requestsBefore = requestsFor("/feeds/").size();

    serveFeedAnswer(GetParam().answer);
    searchFor(QStringLiteral("dogs"));

    ASSERT_EQ(errors.size(), 1u);
    if (!GetParam().message.empty()) {
        EXPECT_EQ(errors[0].toStdString(), GetParam().message);
    }
    EXPECT_FALSE(errors[0].isEmpty());
    EXPECT_EQ(requestsFor("/feeds/").size(), requestsBefore + 1) << "one request, nothing followed";
    EXPECT_EQ(form->YouTubeViewer->documentText(), before);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(form->XMLDocument1->active());

    serveFeed(feedOf(web(), {{"bbb", "Fresh list"}}));
    searchFor(QStringLiteral("birds"));
    EXPECT_EQ(errors.size(), 1u) << errors.back().toStdString();
    EXPECT_TRUE(form->YouTubeViewer->documentText().contains(QStringLiteral("Fresh list")));
}

RawResponse thenBreak(std::string bytes, AfterResponse after)
{
    return RawResponse::raw(std::move(bytes), after);
}

const std::string feedHead = "HTTP/1.1 200 OK\r\nContent-Type: application/atom+xml\r\n";

INSTANTIATE_TEST_SUITE_P(
    Wire, FeedFaultCase,
    testing::Values(
        FeedFault{"ResetAfterTheHeaders",
                  thenBreak(feedHead + "Content-Length: 1000\r\n\r\n", AfterResponse::Reset),
                  "Socket Error # 104\r\nConnection reset by peer"},
        FeedFault{"ClosedInTheMiddleOfTheBody",
                  thenBreak(feedHead + "Content-Length: 1000\r\n\r\n<?xml version='1.0'?><feed>",
                            AfterResponse::Close),
                  "Connection Closed Gracefully."},
        FeedFault{"BrokenChunk",
                  thenBreak(feedHead + "Transfer-Encoding: chunked\r\n\r\n5\r\n<feed\r\n"
                                       "nonsense\r\n/>\r\n0\r\n\r\n",
                            AfterResponse::KeepOpen),
                  ""},
        FeedFault{"HeaderLineOfAMegabyte",
                  thenBreak(feedHead + "X-Huge: " + std::string(1 << 20, 'h') +
                                "\r\nContent-Length: 7\r\n\r\n<feed/>",
                            AfterResponse::Close),
                  ""},
        FeedFault{"RedirectToItself",
                  RawResponse::http("HTTP/1.1 301 Moved Permanently",
                                    {{"Location", "/feeds/api/videos?vq=again"}}, "moved"),
                  "HTTP/1.1 301 Moved Permanently"}),
    [](const testing::TestParamInfo<FeedFault>& info) { return info.param.name; });

TEST_F(SearchFault, RefusedConnectionLeavesTheDocumentOnView)
{
    form.reset();
    const RefusingLoopbackPort refusing;
    feedEndpoint = refusing.baseUrl();
    startForm();
    const QString before = form->YouTubeViewer->documentText();
    searchFor(QStringLiteral("dogs"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], QStringLiteral("Socket Error # 111\r\nConnection refused"));
    EXPECT_EQ(form->YouTubeViewer->documentText(), before);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(SearchFault, FeedLongerThanAnnouncedShowsTheAnnouncedPart)
{
    serveFeedAnswer(thenBreak(feedHead + "Content-Length: " + std::to_string(goodFeed.size()) +
                                  "\r\n\r\n" + goodFeed + "<entry>trailing junk</broken>" +
                                  std::string(50000, '<'),
                              AfterResponse::KeepOpen));
    searchFor(QStringLiteral("cats"));
    EXPECT_TRUE(errors.empty()) << errors.front().toStdString();
    EXPECT_TRUE(form->YouTubeViewer->documentText().contains(QStringLiteral("Good old list")));
    // The excess did not poison the kept connection: the thumbnail came as usual.
    EXPECT_EQ(requestsFor("/vi/").size(), 1u);
}

TEST_F(SearchFault, CookieFloodStillLetsTheNextSearchGoOut)
{
    std::vector<HttpHeader> headers{{"Content-Type", "application/atom+xml"}};
    for (int i = 0; i < 3000; ++i)
        headers.emplace_back("Set-Cookie",
                             "flood" + std::to_string(i) + "=" + std::string(64, 'v'));
    serveFeedAnswer(RawResponse::http("HTTP/1.1 200 OK", headers, goodFeed));
    searchFor(QStringLiteral("cats"));
    ASSERT_TRUE(errors.empty()) << errors.front().toStdString();

    serveFeed(feedOf(web(), {{"bbb", "After the flood"}}));
    searchFor(QStringLiteral("dogs"));
    ASSERT_TRUE(errors.empty()) << errors.front().toStdString();
    EXPECT_TRUE(form->YouTubeViewer->documentText().contains(QStringLiteral("After the flood")));
    EXPECT_TRUE(requestsFor("/feeds/").back().header("Cookie").has_value());
}

struct PictureFault
{
    const char* name;
    RawResponse answer;
    std::string arrived; // what the request handler leaves in the stream
};

void PrintTo(const PictureFault& fault, std::ostream* out)
{
    *out << fault.name;
}

class PictureFaultCase : public SearchFault, public testing::WithParamInterface<PictureFault>
{
};

TEST_P(PictureFaultCase, LeavesWhatArrivedAndRaisesNothing)
{
    const RawResponse broken = GetParam().answer;
    server.setHandler([broken](const RecordedRequest&) { return broken; });
    std::string stream = "stale";
    EXPECT_NO_THROW(form->PlaylistImageRequest(form->YouTubeViewer, web() + "/vi/x/0.jpg", stream));
    EXPECT_TRUE(GetParam().arrived.starts_with(stream)) << stream;

    // Through a whole search the broken thumbnail is a missing picture, not an error.
    const std::string feed = goodFeed;
    server.setHandler([feed, broken](const RecordedRequest& request) {
        return request.target.starts_with("/feeds/") ? RawResponse::ok(feed, "application/atom+xml")
                                                     : broken;
    });
    searchFor(QStringLiteral("cats"));
    EXPECT_TRUE(errors.empty()) << errors.front().toStdString();
    EXPECT_TRUE(form->YouTubeViewer->documentText().contains(QStringLiteral("Good old list")));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Wire, PictureFaultCase,
    testing::Values(
        PictureFault{"ClosedInTheMiddle",
                     thenBreak("HTTP/1.1 200 OK\r\nContent-Length: 500\r\n\r\nGIF89a part",
                               AfterResponse::Close),
                     "GIF89a part"},
        PictureFault{
            "ResetAfterTheHeaders",
            thenBreak("HTTP/1.1 200 OK\r\nContent-Length: 500\r\n\r\n", AfterResponse::Reset), ""},
        PictureFault{"NotFound", RawResponse::http("HTTP/1.1 404 Not Found", {}, "none"), ""}),
    [](const testing::TestParamInfo<PictureFault>& info) { return info.param.name; });

} // namespace
