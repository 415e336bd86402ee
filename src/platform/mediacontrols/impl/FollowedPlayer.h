#pragma once

#include "mediacontrols/MediaControls.h"

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <optional>
#include <vector>

namespace quorlin {

// The track a player has open. The serial names this one start of a track: a new start of the
// same video is another track.
struct TrackMetadata
{
    std::uint64_t serial = 0;
    QString title;
    double lengthSeconds = 0; // 0 while not known
    QString artUrl;           // the track's picture; empty when it has none

    bool operator==(const TrackMetadata&) const = default;
};

// Of the program's players, the one the desktop's controls speak for: the one whose medium
// started last, or that began to play again last (the user resumed it). Starts are numbered
// across the players.
class FollowedPlayer : public QObject
{
    Q_OBJECT

  public:
    explicit FollowedPlayer(std::vector<DesktopPlayer> players);

    // Null before any player started.
    PlaybackControls* playback() const;
    // The followed player's track: none before a start or while the player is stopped. Its
    // length is the player's.
    std::optional<TrackMetadata> track() const;

  signals:
    // The followed player's state, track or volume may have changed, or another is followed.
    void changed();
    // The followed player's position jumped (a seek landed, whoever asked for it).
    void seeked(double seconds);

  private:
    struct Player
    {
        QPointer<PlaybackControls> playback;
        std::function<TrackLabel()> describe;
        std::optional<TrackMetadata> started; // the last start, its length not filled in
        bool wasPlaying = false;
    };

    void watch(Player& player);
    void started(Player& player);
    // A player's state may have changed: one that has just begun to play is followed.
    void update();
    static std::optional<TrackMetadata> trackOf(const Player& player);

    std::vector<Player> players_; // never resized once watched: the connections point in
    Player* current_ = nullptr;
    std::uint64_t tracksStarted_ = 0;
};

} // namespace quorlin
