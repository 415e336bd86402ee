#pragma once

#include "LoopbackHttpServer.h"
#include "MediaTestSupport.h"
#include "Present.h"
#include "flashplayer/FlashPlayer.h"
#include "mpv/MpvVideoWidget.h"
#include "playback/PlaybackControls.h"
#include "videopane/MovieView.h"

#include <QFile>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>

namespace quorlin {

inline std::string fileBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll().toStdString();
}

// A pane-sized panel on screen holding one control of a pane's factory, set up as the window
// sets up each control it makes.
class PaneFixture : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        panel_.resize(270, 198);
        panel_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel_));
        newControl();
    }

    void newControl()
    {
        flash_.reset();
        flash_ = factory_();
        flash_->setParent(&panel_);
        flash_->setDisableFlashPopup(true);
        flash_->setAlign(Align::Client);
        flash_->setVolume(100);
        flash_->setVolumeControl(false);
    }

    MovieView& view()
    {
        return present(flash_ ? qobject_cast<MovieView*>(flash_->widget()) : nullptr, "view");
    }
    MpvVideoWidget& video() { return present(view().videoWidget(), "video widget"); }
    MpvPlayer& mpv() { return present(view().player(), "player"); }
    VideoControlStrip& strip() { return present(view().controlStrip(), "control strip"); }
    PlaybackControls& playback() { return present(flash_->playback(), "playback"); }
    QImage picture() { return video().grabFramebuffer(); }

    FlashPlayerFactory factory_ = makeFlashPlayerFactory();
    QWidget panel_;
    std::unique_ptr<FlashPlayer> flash_;
};

// The same with a loopback server as the video source: `clip_` is the test clip, `answer` what
// the source says to each request.
class SourcePaneFixture : public PaneFixture
{
  protected:
    void SetUp() override
    {
        PaneFixture::SetUp();
        clip_ = fileBytes(testMediaDir() + "long.webm");
        server_ = std::make_unique<LoopbackHttpServer>(
            [this](const RecordedRequest& request) { return answer(request); });
    }
    virtual RawResponse answer(const RecordedRequest& request) = 0;

    std::string clip_;
    std::unique_ptr<LoopbackHttpServer> server_;
};

} // namespace quorlin
