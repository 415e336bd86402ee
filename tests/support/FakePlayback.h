#pragma once

#include "playback/PlaybackControls.h"

#include <QVariant>
#include <string>
#include <vector>

namespace quorlin {

// A player's playback whose state the test sets; it reports through the real reporting of
// PlaybackControls, as the real players do, and records the commands it is given.
class FakePlayback : public PlaybackControls
{
  public:
    PlaybackStatus status() const override { return status_; }
    void play() override { commands.push_back("play"); }
    void pause() override { commands.push_back("pause"); }
    void stop() override { commands.push_back("stop"); }
    void seekTo(double seconds) override { commands.push_back("seek " + std::to_string(seconds)); }
    void seekBy(double) override {}
    double position() const override { return position_; }
    double duration() const override { return duration_; }
    bool canGoNext() const override { return canGoNext_; }
    bool canGoPrevious() const override { return canGoPrevious_; }
    void next() override { commands.push_back("next"); }
    void previous() override { commands.push_back("previous"); }

    // A medium the user chose opens and plays.
    void start()
    {
        status_ = PlaybackStatus::Playing;
        reportStarted();
    }
    void become(PlaybackStatus status)
    {
        status_ = status;
        reportProperty("state", {});
    }

    PlaybackStatus status_ = PlaybackStatus::Stopped;
    double position_ = 0;
    double duration_ = 30;
    bool canGoNext_ = false;
    bool canGoPrevious_ = false;
    std::vector<std::string> commands;

  protected:
    void applyVolume() override {}
};

} // namespace quorlin
