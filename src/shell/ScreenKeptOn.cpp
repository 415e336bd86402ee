#include "ScreenKeptOn.h"

#include "playback/PlaybackControls.h"
#include "screensaver/ScreenSaverInhibitor.h"

namespace quorlin {

std::unique_ptr<QObject> keepScreenOnWhilePlaying(const std::vector<PlaybackControls*>& players,
                                                  ScreenSaverInhibitor& screenSaver)
{
    auto watch = std::make_unique<QObject>();
    const auto update = [players, &screenSaver] {
        bool anyPlaying = false;
        for (const PlaybackControls* player : players)
            anyPlaying = anyPlaying || (player && player->hasStarted() &&
                                        player->status() == PlaybackStatus::Playing);
        screenSaver.setInhibited(anyPlaying);
    };
    for (PlaybackControls* player : players) {
        if (!player)
            continue;
        // Whatever a player reports may come with a change of its state.
        QObject::connect(player, &PlaybackControls::started, watch.get(), update);
        QObject::connect(player, &PlaybackControls::statusChanged, watch.get(), update);
        QObject::connect(player, &PlaybackControls::durationChanged, watch.get(), update);
        QObject::connect(player, &PlaybackControls::volumeChanged, watch.get(), update);
        QObject::connect(player, &PlaybackControls::navigationChanged, watch.get(), update);
    }
    update();
    return watch;
}

} // namespace quorlin
