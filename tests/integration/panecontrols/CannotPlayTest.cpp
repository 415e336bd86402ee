// A chosen video that cannot be played says why in the pane's picture area, under a real X
// server with mpv drawing into the pane, served by a loopback HTTP server as the feed bridge
// serves movies (its reason in the status line's phrase) or by nothing at all.
#include "LoopbackHttpServer.h"
#include "MediaTestSupport.h"
#include "PaneFixture.h"
#include "flashplayer/FlashPlayer.h"
#include "mpv/MpvPlayer.h"
#include "mpv/MpvVideoWidget.h"
#include "playback/PlaybackControls.h"
#include "videopane/MovieView.h"
#include "videopane/VideoControlStrip.h"

#include <QAccessible>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace quorlin;

namespace {

using namespace std::chrono_literals;

// A WebM stream with a video track and not one frame: mpv opens it and is at its end at once.
std::string noPictureStream()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("empty.webm"));
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-hide_banner", "-loglevel", "error", "-nostdin", "-y", "-f", "lavfi", "-i",
                  "testsrc=size=270x198:rate=25", "-frames:v", "0", "-c:v", "libvpx-vp9",
                  "-pix_fmt", "yuv420p", "-f", "webm", path});
    EXPECT_TRUE(ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0)
        << ffmpeg.readAllStandardError().toStdString();
    return fileBytes(path);
}

// Movies at "/v/<name>&autoplay=1", as the video service addresses them.
RawResponse answer(const RecordedRequest& request, const std::string& clip,
                   const std::string& noPicture)
{
    const auto is = [&](const char* name) {
        return request.target == std::string("/v/") + name + "&autoplay=1";
    };
    if (is("unreachable"))
        return RawResponse::http(
            "HTTP/1.1 502 framatube.org cannot be reached: Couldn't resolve host name",
            {{"Content-Type", "text/plain"}}, "framatube.org cannot be reached\n");
    if (is("gone"))
        return RawResponse::http("HTTP/1.1 404 Not Found", {{"Content-Type", "text/plain"}},
                                 "No such video\n");
    if (is("bare502"))
        return RawResponse::http("HTTP/1.1 502", {}, {});
    if (is("page"))
        return RawResponse::ok("<!DOCTYPE html><html><body><p>Not a video at all.</p></body>"
                               "</html>\n",
                               "text/html");
    if (is("nopicture"))
        return RawResponse::ok(noPicture, "video/webm");
    if (is("clip"))
        return RawResponse::ok(clip, "video/webm");
    return RawResponse::http("HTTP/1.1 404 Not Found", {}, {});
}

struct UnplayableCase
{
    const char* name;
    const char* movie;   // a name the server knows; null: a port that refuses connections
    const char* message; // the pane's text
};

void PrintTo(const UnplayableCase& unplayable, std::ostream* out)
{
    *out << unplayable.name;
}

bool near(QRgb pixel, QColor colour)
{
    return std::abs(qRed(pixel) - colour.red()) < 16 &&
           std::abs(qGreen(pixel) - colour.green()) < 16 &&
           std::abs(qBlue(pixel) - colour.blue()) < 16;
}

int lightPixels(const QImage& image)
{
    int light = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            light += qGray(image.pixel(x, y)) > 160;
    return light;
}

class CannotPlayTest : public PaneFixture
{
  protected:
    // Before the server goes: its answers end the movie otherwise.
    void TearDown() override { flash_.reset(); }

    QString address(const char* movie) const
    {
        const std::string base = movie ? server_.baseUrl() : refusing_.baseUrl();
        return QString::fromStdString(base + "/v/" + (movie ? movie : "clip") + "&autoplay=1");
    }
    // As "Player" in the result list loads the chosen video.
    void choose(const char* movie)
    {
        flash_->loadMovie(0, address(movie));
        flash_->enableUserControls();
    }

    QLabel* message() { return view().cannotPlayMessage(); }
    bool messageShown() { return message() && message()->isVisible(); }
    QString messageText() { return messageShown() ? message()->text() : QString(); }
    // What the X server shows of the pane.
    QImage onScreen() { return panel_.screen()->grabWindow(panel_.winId()).toImage(); }

    static std::string clip_;
    static std::string noPicture_;
    static void SetUpTestSuite()
    {
        clip_ = fileBytes(testMediaDir() + "clip.webm");
        noPicture_ = noPictureStream();
    }

    LoopbackHttpServer server_{
        [](const RecordedRequest& request) { return answer(request, clip_, noPicture_); }};
    RefusingLoopbackPort refusing_;
};

std::string CannotPlayTest::clip_;
std::string CannotPlayTest::noPicture_;

class UnplayableVideo : public CannotPlayTest, public ::testing::WithParamInterface<UnplayableCase>
{
};

TEST_P(UnplayableVideo, SaysWhyInThePictureAreaUntilTheNextVideoPlays)
{
    const UnplayableCase& unplayable = GetParam();
    choose(unplayable.movie);

    ASSERT_TRUE(waitUntil([&] { return messageText() == unplayable.message; }))
        << "the pane says \"" << messageText().toStdString() << "\"";
    EXPECT_EQ(playback().status(), PlaybackStatus::Stopped);
    const QString name = QAccessible::queryAccessibleInterface(message())->text(QAccessible::Name);
    EXPECT_EQ(name, unplayable.message);
    EXPECT_EQ(message()->geometry(), view().stage()->rect()) << "the message covers the picture";
    EXPECT_LE(message()->minimumSizeHint().width(), message()->width()) << "too wide for the pane";
    EXPECT_LE(message()->heightForWidth(message()->width()), message()->height())
        << "too long for the pane";

    // Drawn over the picture: the message's own ground in the corner, its words in light.
    ASSERT_TRUE(
        waitUntil([&] { return near(onScreen().pixel(3, 3), QColor(0x20, 0x20, 0x20)); }, 3s))
        << "the corner of the pane is " << QColor(onScreen().pixel(3, 3)).name().toStdString();
    EXPECT_GT(lightPixels(onScreen()), 200) << "no words to be seen";

    // The strip and its controls stay away: there is nothing to play.
    QTest::mouseMove(view().stage(), {135, 100});
    QTest::mouseMove(view().stage(), {140, 105});
    QTest::mouseClick(view().stage(), Qt::LeftButton, {}, {140, 105});
    QTest::qWait(300);
    EXPECT_FALSE(strip().isVisible());
    EXPECT_EQ(playback().status(), PlaybackStatus::Stopped);

    // The next video chosen in this pane plays, and the message is gone.
    choose("clip");
    EXPECT_FALSE(messageShown()) << "the message outlived its video";
    ASSERT_TRUE(waitUntil([&] { return playback().status() == PlaybackStatus::Playing; }));
    const QImage before = picture();
    EXPECT_TRUE(waitUntil([&] { return picture() != before; }, 5s)) << "the video stands still";
    EXPECT_FALSE(messageShown());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnplayableVideo,
    ::testing::Values(
        UnplayableCase{"BadGatewayWithTheBridgesReason", "unreachable",
                       "This video cannot be played: framatube.org cannot be reached: Couldn't "
                       "resolve host name"},
        UnplayableCase{"NotFound", "gone", "This video cannot be played: Not Found"},
        UnplayableCase{"StatusWithoutAPhrase", "bare502",
                       "This video cannot be played: HTTP error 502"},
        UnplayableCase{"NotAVideo", "page",
                       "This video cannot be played: unrecognized file format"},
        UnplayableCase{"RefusedConnection", nullptr, "This video cannot be played: loading failed"},
        UnplayableCase{"EndsAtOnceWithoutAPicture", "nopicture",
                       "This video cannot be played: the stream ended without a picture"}),
    [](const ::testing::TestParamInfo<UnplayableCase>& info) { return info.param.name; });

// The placeholder movie is not the user's: its failure leaves the pane as it is.
TEST_F(CannotPlayTest, PlaceholderThatCannotPlayShowsNothing)
{
    for (const char* movie : {"unreachable", "nopicture"}) {
        flash_->loadMovie(0, address(movie));
        QSignalSpy ended(&mpv(), &MpvPlayer::fileEnded);
        ASSERT_TRUE(waitUntil([&] { return ended.count() > 0 || mpv().flag("eof-reached"); }))
            << movie;
        QTest::qWait(300); // the rest of mpv's reports on it
        EXPECT_FALSE(messageShown()) << movie << ": " << messageText().toStdString();
    }
}

// Turning to the disc page loads the placeholder into the same control: the message goes.
TEST_F(CannotPlayTest, PlaceholderLoadedAfterAFailureClearsTheMessage)
{
    choose("gone");
    ASSERT_TRUE(waitUntil([&] { return messageShown(); }));
    flash_->loadMovie(0, address("clip"));
    EXPECT_FALSE(messageShown());
    ASSERT_TRUE(waitUntil([&] { return flash_->isPlaying(); }));
    EXPECT_FALSE(messageShown());
    EXPECT_EQ(playback().status(), PlaybackStatus::Stopped) << "the placeholder is no track";
}

} // namespace
