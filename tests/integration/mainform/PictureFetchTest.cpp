// The result list's pictures are asked for together once the feed is read. The server still sees
// what it saw when they were asked for one by one: each picture the viewer needs, once, with the
// feed's headers and the cookies of earlier answers; the viewer's cache rules hold.
#include "MainFormFixture.h"
#include "htmlviewer/HtmlViewer.h"
#include "widgets/OfficeComboBox.h"

#include <QStringList>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>

using namespace quorlin;

namespace {

using namespace std::chrono_literals;

const std::string tinyGif("GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff!"
                          "\xf9\x04\x01\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02"
                          "\x02\x44\x01\x00;",
                          43);

class PictureFetch : public MainFormFixture
{
  protected:
    void SetUp() override
    {
        // The feed server and the web site share a host, and so their cookies.
        const auto answerer = [this](const RecordedRequest& request) { return answer(request); };
        feedServer.setHandler(answerer);
        server.setHandler(answerer);
        startForm();
    }

    // A feed whose entries show these thumbnail paths, in this order.
    void servePictures(const std::vector<std::string>& thumbnails)
    {
        std::vector<std::string> entries;
        for (const std::string& thumbnail : thumbnails)
            entries.push_back("<entry><media:group><media:title>t</media:title><media:player "
                              "url='" +
                              web() + "/watch?v=1'/><media:thumbnail url='" + web() + thumbnail +
                              "'/></media:group></entry>");
        std::lock_guard lock(mutex_);
        feed_ = feedWithEntries(entries);
    }

    void searchFor(const QString& keyword)
    {
        form->cmbKeyword->setEditText(keyword);
        handle([this] { form->acSearchExecute(nullptr); });
        ASSERT_TRUE(errors.empty()) << errors.front().toStdString();
    }

    // The pictures asked for, sorted: those asked for together arrive in any order.
    std::vector<std::string> pictureTargets() const
    {
        std::vector<std::string> targets;
        for (const RecordedRequest& request : requestsFor("/vi/"))
            targets.push_back(request.target);
        std::sort(targets.begin(), targets.end());
        return targets;
    }

    // The pictures the next search asks for.
    std::vector<std::string> picturesOfSearch(const QString& keyword)
    {
        const size_t before = requestsFor("/vi/").size();
        searchFor(keyword);
        std::vector<std::string> targets;
        for (const RecordedRequest& request : requestsFor("/vi/"))
            targets.push_back(request.target);
        targets.erase(targets.begin(), targets.begin() + static_cast<long>(before));
        std::sort(targets.begin(), targets.end());
        return targets;
    }

    // Every answer may set a cookie: the feed's "feed", a picture's "pic" with its name.
    RawResponse answer(const RecordedRequest& request)
    {
        std::string feed;
        {
            std::lock_guard lock(mutex_);
            feed = feed_;
        }
        if (request.target.rfind("/feeds/", 0) == 0)
            return RawResponse::http(
                "HTTP/1.1 200 OK",
                {{"Content-Type", "application/atom+xml"}, {"Set-Cookie", "feed=1; Path=/"}}, feed);
        if (request.target.find("missing") != std::string::npos)
            return RawResponse::http("HTTP/1.1 404 Not Found", {}, "no such picture");
        if (request.target.find("cookie") != std::string::npos)
            return RawResponse::http(
                "HTTP/1.1 200 OK", {{"Content-Type", "image/gif"}, {"Set-Cookie", "pic=1; Path=/"}},
                tinyGif);
        return RawResponse::ok(tinyGif, "image/gif");
    }

    std::mutex mutex_;
    std::string feed_;
};

// The cookies of a request, in any order.
std::set<std::string> cookiesOf(const RecordedRequest& request)
{
    std::set<std::string> cookies;
    const QString header = QString::fromStdString(request.header("Cookie").value_or(""));
    for (const QString& cookie : header.split(QStringLiteral("; "), Qt::SkipEmptyParts))
        cookies.insert(cookie.toStdString());
    return cookies;
}

// The headers but "Host" (the feed server and the web site differ in their ports) and "Cookie".
std::vector<HttpHeader> sameForBoth(std::vector<HttpHeader> headers)
{
    std::erase_if(headers, [](const HttpHeader& header) {
        return header.first == "Cookie" || header.first == "Host";
    });
    return headers;
}

TEST_F(PictureFetch, EachPictureTheViewerNeedsGoesOutOnceWithTheFeedsHeaders)
{
    // A picture shared by two entries, the same name in other letters and with blanks (one
    // name to the viewer's cache), and a shared picture that fails, which the viewer asks for
    // again at its next use.
    servePictures({"/vi/a.gif", "/vi/missing.gif", "/vi/b.gif", "/vi/a.gif", "/vi/A.GIF ",
                   "/vi/missing.gif"});
    searchFor(QStringLiteral("cats"));

    EXPECT_EQ(pictureTargets(), (std::vector<std::string>{"/vi/a.gif", "/vi/b.gif",
                                                          "/vi/missing.gif", "/vi/missing.gif"}));
    const RecordedRequest feed = feedRequests().at(0);
    for (const RecordedRequest& picture : requestsFor("/vi/")) {
        EXPECT_EQ(sameForBoth(picture.headers), sameForBoth(feed.headers)) << picture.target;
        EXPECT_EQ(picture.header("Host"), web().substr(std::string("http://").size()));
        EXPECT_EQ(cookiesOf(picture), std::set<std::string>{"feed=1"}) << picture.target;
    }
    EXPECT_TRUE(form->YouTubeViewer->isCached(web() + "/vi/a.gif"));
    EXPECT_TRUE(form->YouTubeViewer->isCached(web() + "/vi/b.gif"));
    EXPECT_FALSE(form->YouTubeViewer->isCached(web() + "/vi/missing.gif"));
}

TEST_F(PictureFetch, CookiesOfEarlierAnswersGoWithTheNextSearch)
{
    servePictures({"/vi/cookie.gif"});
    searchFor(QStringLiteral("cats"));
    servePictures({"/vi/c.gif", "/vi/d.gif"});
    searchFor(QStringLiteral("dogs"));

    const std::set<std::string> both{"feed=1", "pic=1"};
    EXPECT_EQ(cookiesOf(feedRequests().at(1)), both);
    for (const char* picture : {"/vi/c.gif", "/vi/d.gif"})
        EXPECT_EQ(cookiesOf(requestsFor(picture).at(0)), both) << picture;
}

TEST_F(PictureFetch, CachedPicturesAreNotAskedForAgainUntilTheyDropOut)
{
    using Targets = std::vector<std::string>;
    servePictures({"/vi/a.gif", "/vi/b.gif"});
    EXPECT_EQ(picturesOfSearch(QStringLiteral("first")), (Targets{"/vi/a.gif", "/vi/b.gif"}));
    servePictures({"/vi/b.gif", "/vi/c.gif"});
    EXPECT_EQ(picturesOfSearch(QStringLiteral("second")), Targets{"/vi/c.gif"});

    // Six loads without b: it has dropped out of the cache and is asked for again.
    servePictures({"/vi/c.gif"});
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(picturesOfSearch(QStringLiteral("only c")), Targets{});
    servePictures({"/vi/b.gif", "/vi/c.gif"});
    EXPECT_EQ(picturesOfSearch(QStringLiteral("third")), Targets{"/vi/b.gif"});
}

// The server lets each picture wait until another one is in or a few seconds have passed.
TEST_F(PictureFetch, PicturesGoOutTogether)
{
    std::mutex mutex;
    std::condition_variable changed;
    int inFlight = 0;
    int mostInFlight = 0;
    server.setHandler([&](const RecordedRequest& request) {
        if (request.target.rfind("/vi/", 0) == 0) {
            std::unique_lock lock(mutex);
            mostInFlight = std::max(mostInFlight, ++inFlight);
            changed.notify_all();
            changed.wait_for(lock, 5s, [&] { return mostInFlight >= 2; });
            --inFlight;
        }
        return answer(request);
    });
    servePictures({"/vi/1.gif", "/vi/2.gif", "/vi/3.gif", "/vi/4.gif"});
    searchFor(QStringLiteral("cats"));
    EXPECT_GE(mostInFlight, 2);
    EXPECT_EQ(pictureTargets().size(), 4u);
    for (const char* picture : {"/vi/1.gif", "/vi/2.gif", "/vi/3.gif", "/vi/4.gif"})
        EXPECT_TRUE(form->YouTubeViewer->isCached(web() + picture)) << picture;
}

} // namespace
