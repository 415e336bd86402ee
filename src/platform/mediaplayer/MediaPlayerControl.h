#pragma once

#include <QString>
#include <memory>
#include <stdexcept>

class QWidget;

namespace quorlin {

class DriveLetters;
class PlaybackControls;

// A call the player refuses raises MediaPlayerError.
class MediaPlayerError : public std::runtime_error
{
  public:
    using std::runtime_error::runtime_error;
};

// The player's transport commands (the player's "controls" object). Each raises
// MediaPlayerError as MediaPlayerControl::setURL does.
class PlaybackCommands
{
  public:
    virtual ~PlaybackCommands() = default;
    virtual void play() = 0;  // starts the opened media or resumes paused media
    virtual void pause() = 0; // pauses playing media
};

// The disc player: the picture with the player's own controls under it. Threads: the GUI
// thread. Lifetime: belongs to its creator; its widget to the widget it is placed in, which
// may destroy it first: from then on the player is gone and every call below but widget()
// raises MediaPlayerError.
// Its name comes from the Windows design: see docs/glossary.md.
class MediaPlayerControl
{
  public:
    // The player's published state codes.
    enum PlayState {
        Undefined = 0,
        Stopped = 1,
        Paused = 2,
        Playing = 3,
        ScanForward = 4,
        ScanReverse = 5,
        Buffering = 6,
        Waiting = 7,
        MediaEnded = 8,
        Transitioning = 9,
        Ready = 10,
        Reconnecting = 11,
    };

    virtual ~MediaPlayerControl() = default;

    // The picture with the controls; null once its parent destroyed it.
    virtual QWidget* widget() = 0;
    // One of PlayState, as of the player's last report (Windows Media Player's numbers; see
    // docs/glossary.md).
    virtual int playState() = 0;
    // A new address makes the player open that media and returns at once.
    // "X:\VIDEO_TS\VIDEO_TS.IFO" with a letter from the drive-letter table plays that drive's
    // disc. Raises MediaPlayerError when there is no player (mpv could not be made) or mpv
    // refuses the command; an address that names nothing is no error here: the opening ends,
    // which playState shows.
    virtual void setURL(const QString& url) = 0;
    // The transport commands; valid as long as the control.
    virtual PlaybackCommands& controls() = 0;
    // The disc's playback for the user's keys and the desktop's media controls; valid as long
    // as the control (once the player is gone it reads as Stopped and does nothing). Null for a
    // control that offers none.
    virtual PlaybackControls* playback() { return nullptr; }
};

// The file beside the settings that keeps where the last discs were left (not config.xml,
// whose bytes stay as they are).
inline constexpr char DiscPlacesFileName[] = "disc-places";

// The real player on libmpv; letters resolve through the shared drive-letter table. A disc is
// started again where it was left, as kept in resumeFile (empty: kept for this run only).
std::unique_ptr<MediaPlayerControl> createMediaPlayerControl(const DriveLetters& letters,
                                                             const QString& resumeFile = {});

} // namespace quorlin
