/*
 * Checks how disc playback is started, resumed and paused, by comparing the exact sequence of
 * calls made on a fake player and a fake drive component. Both fakes append to the one log held by
 * the fixture, so the order between drive probing and player commands is checked too. A test
 * builds a frame around a player in a chosen play state, adds a list of drives, runs the command
 * and reads the log. Tests that loop over cases must clear the log before each one.
 */
#include "disc/DiscCommands.h"

#include "disc/PlayerFrame.h"
#include "opticaldrives/OpticalDrives.h"

#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>

using namespace quorlin;

namespace {

// A disc player that records what it is asked to do.
class RecordingPlayer : public MediaPlayerControl, public PlaybackCommands
{
  public:
    // The log is held by reference and must outlive the player; the fixture's member does. The
    // state is fixed here and does not change when play or pause is called, so each case sees one
    // state throughout.
    explicit RecordingPlayer(std::vector<std::string>& calls, int state)
        : calls_(calls), state_(state)
    {
    }
    QWidget* widget() override { return &picture_; }
    int playState() override { return state_; }
    void setURL(const QString& url) override { calls_.push_back("URL=" + url.toStdString()); }
    // The player is its own command object, so commands land in the same log as setURL.
    PlaybackCommands& controls() override { return *this; }
    void play() override { calls_.push_back("play"); }
    void pause() override
    {
        // Throws before logging, so a refused pause leaves no entry.
        if (refusePause)
            throw MediaPlayerError("refused");
        calls_.push_back("pause");
    }
    bool refusePause = false;

  private:
    std::vector<std::string>& calls_;
    int state_;
    QWidget picture_;
};

// One simulated drive as the drive component answers for it.
struct Drive
{
    std::string name;
    bool ready;
    // The tests expect 4 to 12 to be taken as DVD types; 1 stands for a CD and 13 falls just
    // outside the range.
    std::uint8_t mediaType;
    // 2 is a finished disc and 1 an incomplete one; -1 is also the answer when no drive is
    // selected.
    int discStatus;
    char letter;
};

// A drive component over a list of drives that records every call in order.
class ScriptedDrives : public OpticalDrives
{
  public:
    ScriptedDrives(std::vector<std::string>& calls, std::vector<Drive> drives)
        : calls_(calls), drives_(std::move(drives))
    {
        // Reads the member, not the parameter, which has been moved from by now.
        for (const Drive& d : drives_)
            names_.push_back(d.name);
    }
    bool OpenDriveAccess(bool, const std::string&) override { return true; }
    const std::vector<std::string>& DeviceList() const override { return names_; }
    void SelectDevice(const std::string& entry) override
    {
        calls_.push_back("select " + entry);
        // Cleared first, so an unknown name leaves no drive selected and the queries below fall
        // back to their defaults. With duplicate names the last match would win.
        current_ = nullptr;
        for (Drive& d : drives_)
            if (d.name == entry)
                current_ = &d;
    }
    void ReadDiscInfo(TDisc&) override { calls_.push_back("info"); }
    bool TestUnitReady(int timeoutMs) override
    {
        calls_.push_back("ready " + std::to_string(timeoutMs));
        return current_ && current_->ready;
    }
    std::uint8_t MediaType() override
    {
        calls_.push_back("media");
        return current_ ? current_->mediaType : 0;
    }
    int DiscStatus() override
    {
        calls_.push_back("status");
        return current_ ? current_->discStatus : -1;
    }
    // Not logged, so the expected sequences show the letter only through the URL. Without a
    // selected drive it is '?'.
    char DriveLetter() override { return current_ ? current_->letter : '?'; }

  private:
    std::vector<std::string>& calls_;
    std::vector<Drive> drives_;
    std::vector<std::string> names_;
    // Points into drives_, which must not grow or shrink after construction.
    Drive* current_ = nullptr;
};

class DiscCommands : public testing::Test
{
  protected:
    std::vector<std::string> calls;

    std::unique_ptr<TPlayerFrame> frameInState(int state)
    {
        auto player = std::make_unique<RecordingPlayer>(calls, state);
        // The raw pointer is taken before the move empties the unique_ptr. It lets a test adjust
        // the player later and is usable only while the frame keeps that player alive.
        player_ = player.get();
        return std::make_unique<TPlayerFrame>(std::move(player));
    }
    RecordingPlayer* player_ = nullptr;
};

// Meets every condition of the search: ready, a DVD type and finished. A test using it alone
// therefore stops at the first drive.
const Drive finishedDvd{"drive-d", true, 4, 2, 'D'};

TEST_F(DiscCommands, StartOrResumeByState)
{
    struct Case
    {
        int state;
        std::vector<std::string> expected;
    };
    // The full probe of one drive, in order. Each answer decides whether the next question is
    // asked, so a drive that fails early leaves a shorter trace.
    const std::vector<std::string> search = {"select drive-d",
                                             "info",
                                             "ready 5000",
                                             "media",
                                             "status",
                                             "URL=D:\\VIDEO_TS\\VIDEO_TS.IFO",
                                             "play"};
    // States 0 and 1 search for a disc, 2 only resumes without touching the drives, and 3, already
    // playing, does nothing. The loop below adds 4 to 11, which must do nothing either.
    std::vector<Case> cases = {{0, search}, {1, search}, {2, {"play"}}, {3, {}}};
    for (int state = 4; state <= 11; ++state)
        cases.push_back({state, {}});
    for (const Case& c : cases) {
        calls.clear();
        auto frame = frameInState(c.state);
        ScriptedDrives drives(calls, {finishedDvd});
        StartOrResumeDisc(frame.get(), drives);
        EXPECT_EQ(calls, c.expected) << "state " << c.state;
    }
}

TEST_F(DiscCommands, PauseOnlyWhilePlaying)
{
    for (int state = 0; state <= 11; ++state) {
        calls.clear();
        auto frame = frameInState(state);
        PauseDisc(frame.get());
        EXPECT_EQ(calls,
                  state == 3 ? std::vector<std::string>{"pause"} : std::vector<std::string>{})
            << "state " << state;
    }
}

TEST_F(DiscCommands, WithoutFrameNothingHappens)
{
    ScriptedDrives drives(calls, {finishedDvd});
    StartOrResumeDisc(nullptr, drives);
    PauseDisc(nullptr);
    EXPECT_TRUE(calls.empty());
}

TEST_F(DiscCommands, FirstFinishedDvdWinsAndLaterDrivesAreNotProbed)
{
    auto frame = frameInState(0);
    // Each drive but the last two fails at a later step than the one before: not ready, wrong
    // media type, unfinished disc. The fourth qualifies, so "dvd2" must not appear in the log at
    // all.
    ScriptedDrives drives(calls, {{"empty", false, 0, -1, 'D'},
                                  {"cd", true, 1, 2, 'E'},
                                  {"dvd-r-open", true, 5, 1, 'F'},
                                  {"dvd", true, 4, 2, 'G'},
                                  {"dvd2", true, 4, 2, 'H'}});
    StartOrResumeDisc(frame.get(), drives);
    const std::vector<std::string> expected = {"select empty",
                                               "info",
                                               "ready 5000", // not ready
                                               "select cd",
                                               "info",
                                               "ready 5000",
                                               "media", // a CD
                                               "select dvd-r-open",
                                               "info",
                                               "ready 5000",
                                               "media",
                                               "status", // incomplete
                                               "select dvd",
                                               "info",
                                               "ready 5000",
                                               "media",
                                               "status", // finished
                                               "URL=G:\\VIDEO_TS\\VIDEO_TS.IFO",
                                               "play"};
    EXPECT_EQ(calls, expected);
}

TEST_F(DiscCommands, NoQualifyingDriveUsesTheLastOneSelected)
{
    auto frame = frameInState(1);
    // The first has a DVD type but status 3, the second is finished but has type 13, so neither
    // qualifies. The search ends with the second still selected, which is why the URL starts with
    // E.
    ScriptedDrives drives(calls, {{"dvd-rw", true, 9, 3, 'D'}, {"ddcd", true, 13, 2, 'E'}});
    StartOrResumeDisc(frame.get(), drives);
    // The last entry but one: the URL must be set directly before play.
    EXPECT_EQ(calls.end()[-2], "URL=E:\\VIDEO_TS\\VIDEO_TS.IFO");
    EXPECT_EQ(calls.back(), "play");
}

TEST_F(DiscCommands, EmptyDriveListStillOpensAndPlays)
{
    auto frame = frameInState(0);
    ScriptedDrives drives(calls, {});
    StartOrResumeDisc(frame.get(), drives);
    // With nothing to select, the drive letter stays at the fake's '?' and goes into the path
    // unchanged.
    EXPECT_EQ(calls, (std::vector<std::string>{"URL=?:\\VIDEO_TS\\VIDEO_TS.IFO", "play"}));
}

TEST_F(DiscCommands, EveryDvdMediaTypeQualifiesAndNoOtherDoes)
{
    for (int type = 0; type <= 15; ++type) {
        calls.clear();
        auto frame = frameInState(0);
        ScriptedDrives drives(calls, {{"x", true, static_cast<std::uint8_t>(type), 2, 'D'}});
        StartOrResumeDisc(frame.get(), drives);
        // The status is asked for only once the media type is accepted, so its presence in the log
        // shows the verdict. The URL would not, as a lone drive is opened even when it does not
        // qualify.
        const bool probedStatus = std::find(calls.begin(), calls.end(), "status") != calls.end();
        EXPECT_EQ(probedStatus, type >= 4 && type <= 12) << "media type " << type;
    }
}

TEST_F(DiscCommands, RefusedPauseGoesOnToTheCaller)
{
    auto frame = frameInState(3);
    player_->refusePause = true;
    EXPECT_THROW(PauseDisc(frame.get()), MediaPlayerError);
}

} // namespace
