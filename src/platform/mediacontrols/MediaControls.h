#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace quorlin {

class PlaybackControls;

// What the desktop shows of a medium a player has just started: its title and picture.
struct TrackLabel
{
    QString title;
    QString artUrl; // empty when it has none
};

// One of the program's players (the pane's chosen video, the disc) as the desktop's media
// controls see it: its playback, and what names the medium it has just started, asked at each
// start. A player without a playback object (one that offers none) is left out.
struct DesktopPlayer
{
    PlaybackControls* playback = nullptr;
    std::function<TrackLabel()> describe;
};

// The program as a media player on the desktop's bus. It speaks for the player the user
// started last (or resumed last), reading and driving that player's playback itself; each start
// is a new track, and a player stopped has none (the pane's placeholder movie reads as
// stopped). Without a session bus it does nothing, silently. Threads: the GUI thread.
// Lifetime: destroying it takes the program off the bus; a player's playback that goes first
// counts as stopped.
class MediaControls
{
  public:
    virtual ~MediaControls() = default;
};

struct MediaControlsHooks
{
    std::function<void()> raise; // brings the program's window forward
    std::function<void()> quit;  // ends the program
    // Plays the file or http(s) address uri; answers why it was refused, empty when taken.
    // Without it the program opens nothing it is handed.
    std::function<QString(const QString& uri)> openUri;
};

// The real one: MPRIS 2 on the session D-Bus.
std::unique_ptr<MediaControls> createMediaControls(std::vector<DesktopPlayer> players,
                                                   MediaControlsHooks hooks);

} // namespace quorlin
