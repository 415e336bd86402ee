/*
 * Recomputes, at each report from a player, whether one of them plays a chosen medium, and passes
 * the result to the inhibitor.
 */
#include "ScreenKeptOn.h"

#include "playback/PlaybackControls.h"
#include "screensaver/ScreenSaverInhibitor.h"

namespace quorlin {

std::unique_ptr<QObject> keepScreenOnWhilePlaying(const std::vector<PlaybackControls*>& players,
                                                  ScreenSaverInhibitor& screenSaver)
{
    auto watch = std::make_unique<QObject>();
    // The list is copied because the lambda outlives this call; the inhibitor is only referred to.
    const auto update = [players, &screenSaver] {
        bool anyPlaying = false;
        for (const PlaybackControls* player : players)
            anyPlaying = anyPlaying || (player && player->playsChosenMedium());
        screenSaver.setInhibited(anyPlaying);
    };
    for (PlaybackControls* player : players) {
        if (!player)
            continue;
        QObject::connect(player, &PlaybackControls::started, watch.get(), update);
        onStateReports(player, watch.get(), update);
    }
    // Counts a player that was already playing before the connections were made.
    update();
    return watch;
}

} // namespace quorlin
