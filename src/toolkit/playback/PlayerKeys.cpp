/*
 * Turns one key press into a call on the playback or the full-screen stage and tells the caller
 * whether it was used.
 */
#include "playback/PlayerKeys.h"

#include "playback/FullScreenStage.h"
#include "playback/PlaybackControls.h"

#include <QKeyEvent>

namespace quorlin {

bool handlePlayerKey(const QKeyEvent& event, PlaybackControls& playback, FullScreenStage& stage)
{
    // The keypad flag is masked out so that the keypad's arrows count; Shift, Ctrl or Alt leaves
    // the key to the caller.
    if (event.modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (event.key()) {
    case Qt::Key_Space:
        playback.togglePause();
        return true;
    case Qt::Key_Left:
        playback.seekBy(-SeekStepSeconds);
        return true;
    case Qt::Key_Right:
        playback.seekBy(SeekStepSeconds);
        return true;
    case Qt::Key_Up:
        // setVolume() clamps, so a step up from 98 ends at 100 without a check here.
        playback.setVolume(playback.volume() + VolumeStep);
        return true;
    case Qt::Key_Down:
        playback.setVolume(playback.volume() - VolumeStep);
        return true;
    case Qt::Key_M:
        playback.setMuted(!playback.isMuted());
        return true;
    case Qt::Key_F:
        stage.toggle();
        return true;
    case Qt::Key_Escape:
        // Outside full screen the key is left unused, so the caller can pass it on.
        if (!stage.isFullScreen())
            return false;
        stage.leave();
        return true;
    default:
        return false;
    }
}

} // namespace quorlin
