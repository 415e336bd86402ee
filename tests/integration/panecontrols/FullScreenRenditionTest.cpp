// Full screen in the screen's rendition with real libmpv under a real X server: the loopback
// source, served here as the feed bridge answers, names a larger file for the screen; the pane
// plays it from the same moment and, back in the pane, the movie address again.
#include "LoopbackHttpServer.h"
#include "MediaTestSupport.h"
#include "PaneFixture.h"
#include "mpv/MpvPlayer.h"
#include "playback/PlaybackControls.h"
#include "videopane/MovieView.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <string>

using namespace quorlin;

namespace {

using namespace std::chrono_literals;

class FullScreenRenditionTest : public SourcePaneFixture
{
  protected:
    // "sized" has a larger file for a screen; "single" one size only, as the demo service.
    RawResponse answer(const RecordedRequest& request) override
    {
        const std::string base = server_->baseUrl();
        const std::string& target = request.target;
        if (target.starts_with("/v/") || target == "/large.webm")
            return clip(request);
        if (target.starts_with("/rendition?v=sized&width="))
            return RawResponse::ok(R"({"url":")" + base + R"(/large.webm","pane":")" + base +
                                       R"(/small.webm"})",
                                   "application/json");
        if (target.starts_with("/rendition?v=single&width="))
            return RawResponse::ok(R"({"url":")" + base + R"(/one.webm","pane":")" + base +
                                       R"(/one.webm"})",
                                   "application/json");
        return RawResponse::http("HTTP/1.1 404 Not Found", {}, {});
    }

    // A seekable file, as the instance serves its files: mpv starts a file at a place only when
    // it can ask for the bytes from there on.
    RawResponse clip(const RecordedRequest& request)
    {
        const std::string range = request.header("Range").value_or("");
        if (!range.starts_with("bytes="))
            return RawResponse::http("HTTP/1.1 200 OK",
                                     {{"Content-Type", "video/webm"}, {"Accept-Ranges", "bytes"}},
                                     clip_);
        const std::size_t from = std::min<std::size_t>(std::stoul(range.substr(6)), clip_.size());
        return RawResponse::http("HTTP/1.1 206 Partial Content",
                                 {{"Content-Type", "video/webm"},
                                  {"Content-Range", "bytes " + std::to_string(from) + "-" +
                                                        std::to_string(clip_.size() - 1) + "/" +
                                                        std::to_string(clip_.size())}},
                                 clip_.substr(from));
    }

    std::string movie(const std::string& id)
    {
        return server_->baseUrl() + "/v/" + id + "&autoplay=1";
    }
    void play(const std::string& id)
    {
        flash_->loadMovie(0, QString::fromStdString(movie(id)));
        flash_->enableUserControls();
        ASSERT_TRUE(waitUntil([&] { return playback().status() == PlaybackStatus::Playing; }));
    }
    QString path() { return mpv().text("path"); }
    double position() { return mpv().number("time-pos"); }
    bool asked(const std::string& start)
    {
        for (const RecordedRequest& request : server_->requests())
            if (request.target.starts_with(start))
                return true;
        return false;
    }
};

TEST_F(FullScreenRenditionTest, FullScreenPlaysTheScreensFileFromTheSameMomentAndBack)
{
    play("sized");
    ASSERT_TRUE(waitUntil([&] { return position() > 2; }, 10s));
    const QSize screen = view().screen()->size() * view().screen()->devicePixelRatio();
    const double before = position();
    QSignalSpy restarted(&mpv(), &MpvPlayer::playbackRestarted);
    QElapsedTimer restart;
    restart.start();
    view().setFullScreen(true);
    EXPECT_TRUE(
        waitUntil([&] { return path().endsWith(u"/large.webm") && !restarted.isEmpty(); }, 10s));
    std::cout << "full screen to the screen's file playing: " << restart.elapsed() << " ms\n";
    EXPECT_TRUE(asked("/rendition?v=sized&width=" + std::to_string(screen.width()) +
                      "&height=" + std::to_string(screen.height())));
    EXPECT_TRUE(waitUntil([&] { return playback().status() == PlaybackStatus::Playing; }));
    EXPECT_GE(position(), before - 0.5) << "not from the start again";

    const double inFullScreen = position();
    view().setFullScreen(false);
    EXPECT_TRUE(waitUntil([&] { return path() == QString::fromStdString(movie("sized")); }, 10s));
    EXPECT_TRUE(waitUntil([&] { return playback().status() == PlaybackStatus::Playing; }));
    EXPECT_GE(position(), inFullScreen - 0.5);
    // The next file starts where it is asked to, not where the switch was.
    newControl();
    play("single");
    EXPECT_LT(position(), 1.5);
}

TEST_F(FullScreenRenditionTest, ASourceWithOneSizeChangesNothing)
{
    play("single");
    view().setFullScreen(true);
    ASSERT_TRUE(waitUntil([&] { return asked("/rendition?v=single&width="); }));
    QTest::qWait(500);
    EXPECT_EQ(path(), QString::fromStdString(movie("single")));
    EXPECT_FALSE(asked("/one.webm"));
    view().setFullScreen(false);
}

} // namespace
