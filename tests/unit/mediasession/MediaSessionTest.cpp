#include "MediaSession.h"

#include "playback/PlaybackControls.h"
#include "screensaver/ScreenSaverInhibitor.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace quorlin;

namespace {

// A player's playback as its controls report it; the test sets the state and sends the
// notifications a real player sends.
class FakePlayback : public PlaybackControls
{
  public:
    Status status() const override { return status_; }
    void play() override { commands.push_back("play"); }
    void pause() override { commands.push_back("pause"); }
    void togglePause() override {}
    void stop() override { commands.push_back("stop"); }
    // The position is cut to whole seconds so that it compares as plain text: seekTo(12) is
    // recorded as "seek 12".
    void seekTo(double seconds) override
    {
        commands.push_back("seek " + std::to_string(int(seconds)));
    }
    void seekBy(double) override {}
    double position() const override { return 0; }
    double duration() const override { return 30; }
    int volume() const override { return volume_; }
    void setVolume(int volume) override { volume_ = volume; }
    bool isMuted() const override { return muted_; }
    void setMuted(bool muted) override { muted_ = muted; }

    // The status is stored before the signal goes out, so a slot that calls status() while
    // handling it reads the new value. become(Playing) sends no started signal and so stands for
    // resuming.
    void become(Status status)
    {
        status_ = status;
        emit statusChanged(status);
    }
    // A fresh start sends started and then statusChanged, with status() already answering Playing
    // during both.
    void start()
    {
        status_ = Status::Playing;
        emit started();
        emit statusChanged(status_);
    }

    std::vector<std::string> commands;

  private:
    Status status_ = Status::Stopped;
    int volume_ = 100;
    bool muted_ = false;
};

class RecordingControls : public MediaControls
{
  public:
    void refresh() override { ++refreshes; }
    void seeked(double seconds) override { seeks.push_back(seconds); }
    int refreshes = 0;
    std::vector<double> seeks;
};

class RecordingInhibitor : public ScreenSaverInhibitor
{
  public:
    // Just the latest request is kept, so the tests check whether the screen is held now, not how
    // often that was asked for.
    void setInhibited(bool inhibited) override { held = inhibited; }
    bool held = false;
};

using Status = PlaybackControls::Status;

class MediaSessionTest : public testing::Test
{
  protected:
    // The constructor body runs after all members are built, so both outputs exist when their
    // addresses are handed over. No test sends a signal before this.
    MediaSessionTest() { session.setOutputs(&controls, &screenSaver); }

    // Gives nullopt for no track, which keeps that case apart from a track with an empty title.
    // The cast is needed because track() is not const; it is well defined, as the session object
    // itself is not const.
    std::optional<QString> title() const
    {
        auto track = const_cast<MediaSession&>(session).track();
        return track ? std::optional<QString>(track->title) : std::nullopt;
    }

    // The order of these members matters: the backends come before the players that point to them,
    // and the players before the session built from them.
    FakePlayback paneBackend;
    FakePlayback discBackend;
    SessionPlayer pane{&paneBackend, [] { return TrackLabel{"Bars & Tone", "http://x/vi/1.jpg"}; }};
    SessionPlayer disc{&discBackend, [] { return TrackLabel{"MY_DISC", {}}; }};
    MediaSession session{pane, disc};
    RecordingControls controls;
    RecordingInhibitor screenSaver;
};

TEST_F(MediaSessionTest, NothingStartedIsNoTrackAndHoldsNothing)
{
    // The pane's placeholder movie plays, but reads as stopped.
    paneBackend.become(Status::Stopped);
    EXPECT_EQ(session.status(), PlaybackStatus::Stopped);
    EXPECT_FALSE(session.track());
    EXPECT_FALSE(screenSaver.held);
}

TEST_F(MediaSessionTest, SpeaksForThePlayerStartedLast)
{
    paneBackend.start();
    EXPECT_EQ(title(), "Bars & Tone");
    EXPECT_EQ(session.track()->artUrl, "http://x/vi/1.jpg");
    // How many refreshes one start causes is left open; at least one must have arrived.
    EXPECT_GT(controls.refreshes, 0);

    discBackend.start(); // the disc plays beside the video
    EXPECT_EQ(title(), "MY_DISC");
    // Both players are playing here, so the command shows the choice: it reaches the disc, and the
    // pane's list stays empty.
    session.pause();
    EXPECT_EQ(discBackend.commands, std::vector<std::string>{"pause"});
    EXPECT_TRUE(paneBackend.commands.empty());

    discBackend.become(Status::Paused);
    paneBackend.become(Status::Paused);
    paneBackend.become(Status::Playing); // resumed by the user: started last again
    EXPECT_EQ(title(), "Bars & Tone");
    session.seekTo(12);
    EXPECT_EQ(paneBackend.commands, std::vector<std::string>{"seek 12"});
}

TEST_F(MediaSessionTest, EachStartIsANewTrack)
{
    paneBackend.start();
    // Both starts carry the same label, so the serial is what tells clients that a new track
    // began.
    const auto first = session.track()->serial;
    paneBackend.start();
    EXPECT_NE(session.track()->serial, first);
}

// Parked: the pane's control shows the placeholder again, which its playback reads as stopped.
TEST_F(MediaSessionTest, AParkedVideoIsNoLongerATrack)
{
    paneBackend.start();
    paneBackend.become(Status::Stopped);
    EXPECT_FALSE(session.track());
    EXPECT_EQ(session.status(), PlaybackStatus::Stopped);
}

TEST_F(MediaSessionTest, KeepsTheScreenOnExactlyWhileEitherPlays)
{
    // The rows build on each other and must run in this order. When the video pauses, the disc
    // still plays and the screen stays held; it is released once the disc pauses too.
    const struct
    {
        const char* what;
        std::function<void()> step;
        bool held;
    } steps[] = {
        {"the video starts", [&] { paneBackend.start(); }, true},
        {"the disc starts beside it", [&] { discBackend.start(); }, true},
        {"the video pauses", [&] { paneBackend.become(Status::Paused); }, true},
        {"the disc pauses too", [&] { discBackend.become(Status::Paused); }, false},
        {"the disc goes on", [&] { discBackend.become(Status::Playing); }, true},
        {"the disc stops", [&] { discBackend.become(Status::Stopped); }, false},
    };
    for (const auto& s : steps) {
        s.step();
        EXPECT_EQ(screenSaver.held, s.held) << s.what;
    }
}

// The desktop's volume (0 to 1) is the player's level (0 to 100); muted reads as silent, and a
// level above nothing set from the desktop unmutes.
TEST_F(MediaSessionTest, DesktopVolumeIsThePlayersLevel)
{
    // Volume goes to the current player, so one has to be started first. Its level of 100 then
    // reads as 1.0.
    paneBackend.start();
    EXPECT_DOUBLE_EQ(session.volume(), 1.0);
    session.setVolume(0.25);
    EXPECT_EQ(paneBackend.volume(), 25);
    EXPECT_DOUBLE_EQ(session.volume(), 0.25);
    // Muting leaves the stored level at 25, yet the session reports 0.0.
    paneBackend.setMuted(true);
    EXPECT_DOUBLE_EQ(session.volume(), 0.0);
    session.setVolume(0.5);
    EXPECT_EQ(paneBackend.volume(), 50);
    EXPECT_FALSE(paneBackend.isMuted());
}

TEST_F(MediaSessionTest, TellsOnlyTheCurrentPlayersSeeks)
{
    paneBackend.start();
    discBackend.start();
    // The disc started last, so the pane's jump to 4 is dropped and 9 is the single position
    // passed on.
    emit paneBackend.seeked(4);
    emit discBackend.seeked(9);
    EXPECT_EQ(controls.seeks, std::vector<double>{9});
}

} // namespace
