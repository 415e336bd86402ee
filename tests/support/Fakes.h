#pragma once

// Stand-ins for the components that need hardware, a display server or a media stack, so the
// main window's own handlers can be driven in-process. Each records what it was asked to do in
// a shared log.

#include "MainFormServices.h"
#include "appbar/AppBar.h"
#include "flashplayer/FlashPlayer.h"
#include "mediaplayer/MediaPlayerControl.h"
#include "opticaldrives/OpticalDrives.h"
#include "webpage/WebPage.h"

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

namespace quorlin {

struct FakeLog
{
    std::vector<std::string> events;
    // Rises in the movie constructor and falls in its destructor, so it shows whether an old
    // control is gone before or after a new one appears.
    int liveMovieControls = 0;
    // Also the source of the serial numbers in movie events; it never falls when a movie is
    // destroyed.
    int moviesCreated = 0;
    bool moviePlaying = false; // what every movie control answers to "is playing"
    int isPlayingQueries = 0;
    int discState = MediaPlayerControl::Undefined;
    // While true, play and pause throw MediaPlayerError; setURL and playState still work.
    bool refuseDiscCalls = false;

    void add(std::string event) { events.push_back(std::move(event)); }
    bool has(const std::string& event) const;
    // Empties only the events. Counters, serial numbers and the configured replies carry on, so a
    // movie made after a clear still gets the next number.
    void clear() { events.clear(); }

    // Log lines of the movie control made last (the pane's current one) and of the one it
    // replaced, so that a test names a control by its part instead of counting controls.
    std::string currentMovie(const std::string& what) const;
    std::string replacedMovie(const std::string& what) const;
    // What replacing the pane's control logs, in order, down to the new one loading url.
    std::vector<std::string> movieReplacedToLoad(const std::string& url) const;
};

class FakeMovie : public FlashPlayer
{
  public:
    explicit FakeMovie(FakeLog& log);
    ~FakeMovie() override;
    QWidget* widget() override { return widget_.get(); }
    void setParent(QWidget* parent) override;
    void setDisableFlashPopup(bool disable) override;
    void setAlign(Align align) override;
    void setVolume(int volume) override;
    void setVolumeControl(bool on) override;
    void loadMovie(int layer, const QString& url) override;
    bool isPlaying() override;
    void setOnDrop(DropHandler onDrop) override { onDrop_ = std::move(onDrop); }
    void showMessage(const QString& text) override;

    // Lets drop fall on this control as the pane would hand it over.
    void drop(const MovieDrop& drop);

  private:
    FakeLog& log_;
    int serial_;
    DropHandler onDrop_;
    std::unique_ptr<QWidget> widget_;
};

// Player and playback commands are one object: controls() returns the player itself, so that
// reference is valid only as long as the player is.
class FakeDiscPlayer : public MediaPlayerControl, public PlaybackCommands
{
  public:
    explicit FakeDiscPlayer(FakeLog& log) : log_(log) {}
    QWidget* widget() override { return &picture_; }
    int playState() override;
    void setURL(const QString& url) override;
    PlaybackCommands& controls() override { return *this; }
    void play() override;
    void pause() override;

  private:
    FakeLog& log_;
    QWidget picture_;
};

// Acts as a machine whose drive access opens but lists no devices: nothing fills list_, the
// selection is ignored, and the remaining queries give fixed answers. ReadDiscInfo leaves the
// passed disc untouched.
class FakeDrives : public OpticalDrives
{
  public:
    explicit FakeDrives(FakeLog& log) : log_(log) {}
    bool OpenDriveAccess(bool preferBuiltIn, const std::string& libraryPath) override;
    const std::vector<std::string>& DeviceList() const override { return list_; }
    void SelectDevice(const std::string&) override {}
    void ReadDiscInfo(TDisc&) override {}
    bool TestUnitReady(int) override { return false; }
    std::uint8_t MediaType() override { return 0; }
    int DiscStatus() override { return -1; }
    char DriveLetter() override { return '?'; }

  private:
    FakeLog& log_;
    std::vector<std::string> list_;
};

class FakeWebPage : public WebPage
{
  public:
    explicit FakeWebPage(FakeLog& log) : log_(log), widget_(std::make_unique<QWidget>()) {}
    QWidget* widget() override { return widget_.get(); }
    void navigate(const QString& address) override;
    void refresh() override { log_.add("refresh"); }
    void setOnNewWindow2(NewWindow2 handler) override { onNewWindow2 = std::move(handler); }
    void setOnNewWindow3(NewWindow3 handler) override { onNewWindow3 = std::move(handler); }
    void setOpener(Opener) override {}

    // Public so that whoever holds the fake can call the stored handlers and imitate a page
    // opening a window; the fake itself never calls them. Setting a handler again replaces the
    // earlier one.
    NewWindow2 onNewWindow2;
    NewWindow3 onNewWindow3;

  private:
    FakeLog& log_;
    std::unique_ptr<QWidget> widget_;
};

// The getters return the last value set, and the initial values below until then. Those initial
// values are not logged, so a dock or task icon event always comes from a setter call.
class FakeAppBar : public AppBar
{
  public:
    explicit FakeAppBar(FakeLog& log) : log_(log) {}
    void setPlacement(TacAppBarPlacement placement) override;
    TacAppBarPlacement placement() const override { return placement_; }
    void setTaskIcon(TacAppBarShowBehavior behavior) override;
    TacAppBarShowBehavior taskIcon() const override { return taskIcon_; }
    void beginMove() override { log_.add("move"); }

  private:
    FakeLog& log_;
    TacAppBarPlacement placement_ = TacAppBarPlacement::bpLeft;
    TacAppBarShowBehavior taskIcon_ = TacAppBarShowBehavior::sbHideAlways;
};

// A window's services made of these stand-ins, recording into log; the HTTP client, XML
// document, endpoints, settings directory and error box are the caller's to fill in.
MainFormServices fakeServices(FakeLog& log);

} // namespace quorlin
