// The control strip's captions button with real libmpv under a real X server: the captions of a
// video come from the loopback video source's listing, served here as both services serve it,
// and what mpv shows is read from mpv's own state.
#include "LoopbackHttpServer.h"
#include "MediaTestSupport.h"
#include "PaneFixture.h"
#include "mpv/MpvPlayer.h"
#include "playback/PlaybackControls.h"
#include "videopane/MovieView.h"
#include "videopane/VideoControlStrip.h"

#include <QFile>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace quorlin;

namespace {

using namespace std::chrono_literals;

std::string cue(const std::string& text)
{
    return "WEBVTT\n\n00:00:00.000 --> 01:00:00.000\n" + text + "\n";
}

class CaptionsTest : public SourcePaneFixture
{
  protected:
    // Three videos: "two" with English and French, "french" with French and English (in the
    // source's order), "none" without captions.
    RawResponse answer(const RecordedRequest& request) override
    {
        const std::string base = server_->baseUrl();
        const auto entry = [&](const char* language, const char* label) {
            return std::string(R"({"language":")") + language + R"(","label":")" + label +
                   R"(","url":")" + base + "/" + language + R"(.vtt"})";
        };
        const std::string& target = request.target;
        if (target.starts_with("/v/"))
            return RawResponse::ok(clip_, "video/webm");
        if (target == "/captions?v=two")
            return RawResponse::ok(R"({"captions":[)" + entry("en", "English") + "," +
                                       entry("fr", "Fran\u00e7ais") + "]}",
                                   "application/json");
        if (target == "/captions?v=french")
            return RawResponse::ok(R"({"captions":[)" + entry("fr", "Fran\u00e7ais") + "," +
                                       entry("en", "English") + "]}",
                                   "application/json");
        if (target == "/captions?v=none")
            return RawResponse::ok(R"({"captions":[]})", "application/json");
        if (target == "/en.vtt" || target == "/fr.vtt")
            return RawResponse::ok(cue(target.substr(1, 2)), "text/vtt");
        return RawResponse::http("HTTP/1.1 404 Not Found", {}, {});
    }

    void play(const std::string& id)
    {
        newControl();
        flash_->loadMovie(0,
                          QString::fromStdString(server_->baseUrl() + "/v/" + id + "&autoplay=1"));
        flash_->enableUserControls();
        ASSERT_TRUE(waitUntil([&] { return playback().status() == PlaybackStatus::Playing; }));
    }

    QToolButton& button()
    {
        auto* found = strip().findChild<QToolButton*>("captionsButton");
        EXPECT_NE(found, nullptr);
        return *found;
    }
    bool offered() { return !button().isHidden(); }
    void clickButton()
    {
        // Qt drops a move to where the pointer already is: each move goes somewhere new.
        pointerShift_ = (pointerShift_ + 7) % 40;
        QTest::mouseMove(&video(), {100 + pointerShift_, 50});
        ASSERT_TRUE(waitUntil([&] { return button().isVisible(); }));
        QTest::mouseClick(&button(), Qt::LeftButton);
    }
    // The title of the subtitle track mpv shows; empty for none.
    QString shown()
    {
        MpvPlayer& mpv = this->mpv();
        return mpv.currentText("sid") == u"no" ? QString()
                                               : mpv.currentText("current-tracks/sub/title");
    }
    bool shows(const QString& title)
    {
        return waitUntil([&] { return shown() == title; }, 5s);
    }
    std::vector<std::string> targets()
    {
        std::vector<std::string> asked;
        for (const RecordedRequest& request : server_->requests())
            asked.push_back(request.target);
        return asked;
    }

    int pointerShift_ = 0;
};

TEST_F(CaptionsTest, TheButtonCyclesThroughOffAndEachLanguageByItsSourcesName)
{
    play("two");
    ASSERT_TRUE(waitUntil([&] { return offered(); }, 5s));
    // The movie address is asked as given, the listing only once the movie plays.
    const std::vector<std::string> asked = targets();
    ASSERT_GE(asked.size(), 2u);
    EXPECT_EQ(asked.front(), "/v/two&autoplay=1");
    EXPECT_NE(std::find(asked.begin(), asked.end(), "/captions?v=two"), asked.end());
    EXPECT_TRUE(shows({})) << "captions start off";
    EXPECT_EQ(button().accessibleName(), "Captions: off");

    clickButton();
    EXPECT_TRUE(shows("English")) << shown().toStdString();
    EXPECT_EQ(button().accessibleName(), "Captions: English");
    clickButton();
    EXPECT_TRUE(shows("Fran\u00e7ais")) << shown().toStdString();
    QTest::keyClick(view().stage(), Qt::Key_C);
    EXPECT_TRUE(shows({})) << shown().toStdString();
    EXPECT_EQ(button().accessibleName(), "Captions: off");
    QTest::keyClick(view().stage(), Qt::Key_C);
    EXPECT_TRUE(shows("English")) << shown().toStdString();
}

TEST_F(CaptionsTest, TheChosenLanguageIsKeptForTheNextVideoThatHasIt)
{
    play("two");
    ASSERT_TRUE(waitUntil([&] { return offered(); }, 5s));
    clickButton();
    clickButton();
    ASSERT_TRUE(shows("Fran\u00e7ais"));

    // French comes first here, so the first caption would not tell it from a kept choice.
    play("french");
    ASSERT_TRUE(waitUntil([&] { return offered(); }, 5s));
    EXPECT_TRUE(shows("Fran\u00e7ais")) << shown().toStdString();
    EXPECT_EQ(button().accessibleName(), "Captions: Fran\u00e7ais");
    QTest::keyClick(view().stage(), Qt::Key_C);
    EXPECT_TRUE(shows("English")) << shown().toStdString();

    // Without captions: no button, nothing shown, and C is left alone.
    play("none");
    EXPECT_TRUE(waitUntil([&] {
        const std::vector<std::string> asked = targets();
        return asked.back() == "/captions?v=none";
    }));
    QTest::qWait(300);
    EXPECT_FALSE(offered());
    EXPECT_TRUE(shows({}));

    // The choice outlives a video without captions.
    play("two");
    ASSERT_TRUE(waitUntil([&] { return offered(); }, 5s));
    EXPECT_TRUE(shows("English")) << shown().toStdString();
}

} // namespace
