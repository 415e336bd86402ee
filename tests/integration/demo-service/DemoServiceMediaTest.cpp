/*
 * Fetches thumbnails, movies, HTML pages and unknown addresses from a running demo service and
 * checks the answers, then the service's request log. The tests send through get and share one
 * process, started before the first test and deleted after the last. Its log can therefore hold
 * requests of earlier tests, which is why the log test looks only at the last two lines.
 */
#include "DemoServiceProcess.h"

#include <gtest/gtest.h>

using namespace quorlin;

namespace {

// "Test Pattern Classic", the first video of the catalogue.
const std::string knownId = "XfxVTN33o2z";
// No byte in these two literals is zero, so the std::string keeps them all. They let the tests
// judge an answer by its content as well as its Content-Type.
const std::string jpegMagic = "\xFF\xD8\xFF";
const std::string webmMagic = "\x1A\x45\xDF\xA3";

class DemoServiceMedia : public testing::Test
{
  protected:
    static void SetUpTestSuite() { service = new DemoServiceProcess; }
    static void TearDownTestSuite() { delete service; }
    static Answer get(const std::string& target, const std::vector<std::string>& headers = {})
    {
        return fetch(service->endpoint(), target, headers);
    }
    static DemoServiceProcess* service;
};

DemoServiceProcess* DemoServiceMedia::service = nullptr;

TEST_F(DemoServiceMedia, ThumbnailsAreJpegPictures)
{
    // Pictures 0 to 3 exist for an id; UnknownAddressesAreNotFound expects 4 to give 404.
    for (int n = 0; n < 4; ++n) {
        const Answer answer = get("/vi/" + knownId + "/" + std::to_string(n) + ".jpg");
        EXPECT_EQ(answer.status, 200);
        EXPECT_EQ(answer.contentType, "image/jpeg");
        EXPECT_TRUE(answer.body.starts_with(jpegMagic)) << n;
    }
}

TEST_F(DemoServiceMedia, MovieAddressesGiveWebmVideo)
{
    // There is no '?', so "&autoplay=1" belongs to the path and the service has to end the id at
    // the '&'.
    const Answer movie = get("/v/" + knownId + "&autoplay=1");
    EXPECT_EQ(movie.status, 200);
    EXPECT_EQ(movie.contentType, "video/webm");
    EXPECT_TRUE(movie.body.starts_with(webmMagic));
    EXPECT_GT(movie.body.size(), 10000u);

    const Answer placeholder = get("/p.swf");
    EXPECT_EQ(placeholder.status, 200);
    EXPECT_TRUE(placeholder.body.starts_with(webmMagic));
}

TEST_F(DemoServiceMedia, MovieAnswersRangeRequestsForSeeking)
{
    const Answer whole = get("/v/" + knownId + "&autoplay=1");
    const Answer part = get("/v/" + knownId + "&autoplay=1", {"Range: bytes=100-199"});
    EXPECT_EQ(part.status, 206);
    // Both ends of a byte range are inclusive: 100-199 is 100 bytes from offset 100, hence
    // substr(100, 100).
    EXPECT_EQ(part.body, whole.body.substr(100, 100));
}

TEST_F(DemoServiceMedia, PagesForBrowsersAndTheSideBar)
{
    const Answer licence = get("/licensing/license3.html");
    EXPECT_EQ(licence.status, 200);
    EXPECT_NE(licence.body.find("Quorlin Player"), std::string::npos);
    EXPECT_NE(licence.body.find("href=\"/watch?v=" + knownId + "\""), std::string::npos);
    EXPECT_NE(licence.body.find("href=\"http://"), std::string::npos);

    const Answer watch = get("/watch?v=" + knownId);
    EXPECT_EQ(watch.status, 200);
    // The ampersand is escaped for HTML; a browser turns it back into the movie address the other
    // tests fetch.
    EXPECT_NE(watch.body.find("<video src=\"/v/" + knownId + "&amp;autoplay=1\""),
              std::string::npos);
    EXPECT_NE(watch.body.find("Test Pattern Classic"), std::string::npos);
}

TEST_F(DemoServiceMedia, UnknownAddressesAreNotFound)
{
    const std::vector<std::string> targets = {"/v/nosuchvideo&autoplay=1", "/v/&autoplay=1",
                                              "/vi/" + knownId + "/4.jpg", "/vi/nosuchvideo/0.jpg",
                                              "/watch?v=nosuchvideo",      "/favicon.ico",
                                              "/feeds/api/other"};
    for (const std::string& target : targets)
        EXPECT_EQ(get(target).status, 404) << target;
}

TEST_F(DemoServiceMedia, LogRecordsTheRawTargetAndTheHeaders)
{
    // Mixes percent escapes with the raw bytes 7F and 80, so a log that decoded or re-encoded the
    // target would not match.
    const std::string target = "/feeds/api/videos?vq=%20a+b&\x7f\x80%E9%5B&start-index=21"
                               "&max-results=20";
    const Answer feed = get(target, {"Referer: http://127.0.0.1:8765", "User-Agent: Probe/1.0",
                                     "Accept: text/html, */*", "Accept-Encoding: identity",
                                     "Cookie: VISITOR_INFO1_LIVE=quorlin-demo"});
    EXPECT_EQ(feed.status, 200);
    EXPECT_NE(feed.headers.find("Set-Cookie: VISITOR_INFO1_LIVE=quorlin-demo"), std::string::npos);
    get("/v/" + knownId + "&autoplay=1", {"User-Agent:"}); // curl then sends none

    const std::vector<std::string> lines = service->logLines();
    ASSERT_GE(lines.size(), 2u);
    // The feed request is the last line but one, since the movie request followed it. Tabs
    // separate target, method and headers, and the headers keep the order they were sent in.
    EXPECT_EQ(lines[lines.size() - 2],
              target + "\tGET\tReferer: http://127.0.0.1:8765\tUser-Agent: Probe/1.0"
                       "\tAccept: text/html, */*\tAccept-Encoding: identity"
                       "\tCookie: VISITOR_INFO1_LIVE=quorlin-demo");
    // With User-Agent removed, curl's default Accept is the one header expected in the line.
    EXPECT_EQ(lines.back(), "/v/" + knownId + "&autoplay=1\tGET\tAccept: */*");
}

} // namespace
