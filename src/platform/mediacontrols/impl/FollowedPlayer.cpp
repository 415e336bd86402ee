/*
 * Follows several players through their signals and points at the one that last started or
 * resumed. New starts and state reports both end in update(), which emits changed() without data;
 * listeners then ask playback() and track(), which read the player's present state.
 */
#include "FollowedPlayer.h"

#include "playback/PlaybackControls.h"

namespace quorlin {

FollowedPlayer::FollowedPlayer(std::vector<DesktopPlayer> players)
{
    for (DesktopPlayer& player : players)
        if (player.playback)
            players_.push_back({player.playback, std::move(player.describe), {}, false});
    // Connecting waits until the list is full: growth could move the elements the handlers refer
    // to.
    for (Player& player : players_)
        watch(player);
}

void FollowedPlayer::watch(Player& player)
{
    PlaybackControls* playback = player.playback;
    connect(playback, &PlaybackControls::started, this, [this, &player] { started(player); });
    onStateReports(playback, this, [this] { update(); });
    connect(playback, &PlaybackControls::seeked, this, [this, &player](double seconds) {
        if (current_ == &player)
            emit seeked(seconds);
    });
}

void FollowedPlayer::started(Player& player)
{
    const TrackLabel label = player.describe ? player.describe() : TrackLabel{};
    // The length stays 0 here; trackOf() reads the duration at each call.
    player.started = TrackMetadata{++tracksStarted_, label.title, 0, label.artUrl};
    current_ = &player;
    update();
}

void FollowedPlayer::update()
{
    for (Player& player : players_) {
        const bool playing = player.playback && player.playback->playsChosenMedium();
        // Only the change to playing counts, so a player that simply plays on cannot take over
        // from one started later.
        if (playing && !player.wasPlaying)
            current_ = &player;
        player.wasPlaying = playing;
    }
    emit changed();
}

PlaybackControls* FollowedPlayer::playback() const
{
    // Also null once the followed playback object is destroyed, as QPointer clears itself.
    return current_ ? current_->playback.data() : nullptr;
}

std::optional<TrackMetadata> FollowedPlayer::track() const
{
    return current_ ? trackOf(*current_) : std::nullopt;
}

// A player stopped has nothing open (or only the pane's placeholder): no track to show.
std::optional<TrackMetadata> FollowedPlayer::trackOf(const Player& player)
{
    if (!player.started || !player.playback || player.playback->status() == PlaybackStatus::Stopped)
        return std::nullopt;
    TrackMetadata track = *player.started;
    track.lengthSeconds = player.playback->duration();
    return track;
}

} // namespace quorlin
