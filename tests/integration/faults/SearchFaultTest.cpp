// Searches whose feed or pictures fail, through the main window with the real HTTP client, XML
// document and viewer: each failure gives its message, the previous result list stays on view,
// the cursor is back to the default, and the next search works. How each wire fault becomes a
// message is the HTTP client's (tests/integration/http); here one of each kind reaches the user.
#include "MainFormFixture.h"
#include "htmlviewer/HtmlViewer.h"
#include "widgets/OfficeComboBox.h"
#include "xml/XmlDocument.h"

#include <QApplication>
#include <ostream>

using namespace quorlin;

namespace {

// Runs keyword searches through the main form against answers set by each test and checks what the
// user is left with. Set-up serves a good feed first and then starts the form, so a fault is
// introduced later by replacing the served answer or by restarting the form on another endpoint.
// Searches run to their end inside the call, so a test can read the collected errors, the viewer's
// text and the cursor straight afterwards. Two parameter tables feed the feed faults and the
// picture faults through the same steps.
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

    std::string goodFeed;
};

// One row of the feed table. The name becomes part of the test's name, so it must be unique and
// hold only letters and digits.
struct FeedFault
{
    const char* name;
    RawResponse answer;
    // Compared whole with the single error raised, line break included.
    std::string message;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// the struct; without it a failing case would be printed as raw bytes.
void PrintTo(const FeedFault& fault, std::ostream* out)
{
    *out << fault.name;
}

class FeedFaultCase : public SearchFault, public testing::WithParamInterface<FeedFault>
{
};

// A good search comes first so that there is a list to lose; then the faulty answer is served, and
// last a good one again through the same form.
TEST_P(FeedFaultCase, IsReportedAndTheNextSearchWorks)
{
    searchFor(QStringLiteral("cats"));
    ASSERT_TRUE(errors.empty());
    const QString before = form->YouTubeViewer->documentText();
    ASSERT_TRUE(before.contains(QStringLiteral("Good old list")));
    // Counted after the good search, so the difference below belongs to the failing search alone.
    // A client that followed the redirect case would push it past one.
    const std::size_t requestsBefore = feedRequests().size();

    serveFeedAnswer(GetParam().answer);
    form->cmbKeyword->setEditText(QStringLiteral("dogs"));
    handle([this] { form->acSearchExecute(nullptr); });

    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].toStdString(), GetParam().message);
    EXPECT_EQ(feedRequests().size(), requestsBefore + 1) << "one request, nothing followed";
    EXPECT_EQ(form->YouTubeViewer->documentText(), before);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Some cases fail only while the entries are read, after the XML has been parsed, so the
    // document has to be closed on the error path too.
    EXPECT_FALSE(form->XMLDocument1->active());
    // The search itself was taken: the box is empty and the state names the new search.
    EXPECT_EQ(form->SearchText, "dogs");
    EXPECT_EQ(form->PageIndex, 0);
    EXPECT_TRUE(form->cmbKeyword->currentText().isEmpty());

    // A different title from the first feed, so a leftover old list cannot pass for the new
    // result.
    serveFeed(feedOf(web(), {{"bbb", "Fresh list"}}));
    searchFor(QStringLiteral("birds"));
    // The errors add up over the test: still one means that the last search added none.
    EXPECT_EQ(errors.size(), 1u) << errors.back().toStdString();
    EXPECT_TRUE(form->YouTubeViewer->documentText().contains(QStringLiteral("Fresh list")));
}

RawResponse thenBreak(std::string bytes, AfterResponse after)
{
    return RawResponse::raw(std::move(bytes), after);
}

// Ends after a header line without the blank line, so each case can add its own length and close
// the headers itself.
const std::string feedHead = "HTTP/1.1 200 OK\r\nContent-Type: application/atom+xml\r\n";

std::string oneEntry(const std::string& group)
{
    return feedWithEntries({"<entry><media:group>" + group + "</media:group></entry>"});
}

// The broken-off cases promise 1000 bytes and send fewer, 27 in the closed one; without the
// length, a close would be a valid end of the body. In the two-node case the XML comment splits
// the title into the text nodes "a" and "b". Error numbers 104 and 111 (in the refused test below)
// are Linux's values for a reset and a refused connection.
INSTANTIATE_TEST_SUITE_P(
    Wire, FeedFaultCase,
    testing::Values(
        // The wire.
        FeedFault{"ResetAfterTheHeaders",
                  thenBreak(feedHead + "Content-Length: 1000\r\n\r\n", AfterResponse::Reset),
                  "Socket Error # 104\r\nConnection reset by peer"},
        FeedFault{"ClosedInTheMiddleOfTheBody",
                  thenBreak(feedHead + "Content-Length: 1000\r\n\r\n<?xml version='1.0'?><feed>",
                            AfterResponse::Close),
                  "Connection Closed Gracefully."},
        // The status line.
        FeedFault{"NotFound", RawResponse::http("HTTP/1.1 404 Not Found", {}, "gone"),
                  "HTTP/1.1 404 Not Found"},
        FeedFault{"RedirectToItself",
                  RawResponse::http("HTTP/1.1 301 Moved Permanently",
                                    {{"Location", "/feeds/api/videos?vq=again"}}, "moved"),
                  "HTTP/1.1 301 Moved Permanently"},
        // The body.
        FeedFault{"EmptyBody", RawResponse::ok(""), "The video service sent an empty answer"},
        FeedFault{"TwoTextNodes",
                  RawResponse::ok(oneEntry("<media:title>a<!--c-->b</media:title><media:player "
                                           "url='u'/><media:thumbnail url='t'/>")),
                  "Element does not contain a single text node"},
        FeedFault{"PlayerWithoutUrl",
                  RawResponse::ok(oneEntry("<media:title>a</media:title><media:player/>"
                                           "<media:thumbnail url='t'/>")),
                  "Could not convert variant of type (Null) into type (String)"},
        FeedFault{"ThumbnailWithoutUrl",
                  RawResponse::ok(oneEntry("<media:title>a</media:title><media:player url='u'/>"
                                           "<media:thumbnail/>")),
                  "Could not convert variant of type (Null) into type (String)"}),
    [](const testing::TestParamInfo<FeedFault>& info) { return info.param.name; });

// The form from the set-up is dropped and started anew so that it begins with the refusing
// endpoint. No search has succeeded here, so the text to be kept is the one the form starts with.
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

struct PictureFault
{
    const char* name;
    RawResponse answer;
    std::string arrived; // what the picture request leaves in the stream
};

void PrintTo(const PictureFault& fault, std::ostream* out)
{
    *out << fault.name;
}

class PictureFaultCase : public SearchFault, public testing::WithParamInterface<PictureFault>
{
};

// The picture request is first called directly, to see the stream it fills, then reached through a
// search.
TEST_P(PictureFaultCase, LeavesWhatArrivedAndRaisesNothing)
{
    const RawResponse broken = GetParam().answer;
    server.setHandler([broken](const RecordedRequest&) { return broken; });
    // Filled beforehand to show that old content is replaced even when nothing arrives: the reset
    // and 404 cases expect an empty stream, not this text.
    std::string stream = "stale";
    EXPECT_NO_THROW(form->PlaylistImageRequest(form->YouTubeViewer, web() + "/vi/x/0.jpg", stream));
    EXPECT_EQ(stream, GetParam().arrived);

    // Through a whole search the broken thumbnail is a missing picture, not an error.
    searchFor(QStringLiteral("cats"));
    EXPECT_TRUE(errors.empty()) << errors.front().toStdString();
    EXPECT_TRUE(form->YouTubeViewer->documentText().contains(QStringLiteral("Good old list")));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The closed case keeps the 11 bytes that came out of the promised 500, while the body of the 404
// answer, "none", must not end up in the stream as picture data.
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
