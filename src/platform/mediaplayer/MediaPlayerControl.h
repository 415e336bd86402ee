#pragma once

#include <QString>
#include <memory>
#include <stdexcept>

class QWidget;
class DriveLetters;

// A call the player refuses raises MediaPlayerError.
class MediaPlayerError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class MediaPlayerControls
{
public:
    virtual ~MediaPlayerControls() = default;
    virtual void play() = 0;  // starts the opened media or resumes paused media
    virtual void pause() = 0; // pauses playing media
};

// The disc player: the picture with the player's own controls under it.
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

    virtual QWidget* widget() = 0;
    virtual int playState() = 0;
    // A new address makes the player open that media. "X:\VIDEO_TS\VIDEO_TS.IFO" with a letter
    // from the drive-letter table plays that drive's disc.
    virtual void setURL(const QString& url) = 0;
    virtual MediaPlayerControls& controls() = 0;
};

// The real player on libmpv; letters resolve through the shared drive-letter table.
std::unique_ptr<MediaPlayerControl> createMediaPlayerControl(const DriveLetters& letters);
