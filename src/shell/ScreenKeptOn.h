#pragma once

#include <memory>
#include <vector>

class QObject;

namespace quorlin {

class PlaybackControls;
class ScreenSaverInhibitor;

// The screen stays on exactly while one of the players plays a medium the user chose: the
// pane's placeholder movie reads as stopped, and so does a player nothing has started in yet.
// A player may be null (one that offers no playback). The watch lasts as long as the object
// returned, which must go before the players and the inhibitor.
[[nodiscard]] std::unique_ptr<QObject>
keepScreenOnWhilePlaying(const std::vector<PlaybackControls*>& players,
                         ScreenSaverInhibitor& screenSaver);

} // namespace quorlin
