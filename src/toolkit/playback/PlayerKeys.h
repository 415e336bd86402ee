#pragma once

class QKeyEvent;

namespace quorlin {

class FullScreenStage;
class PlaybackControls;

// The keys of a player that has the focus: Space pauses and resumes, Left/Right seek 5 s,
// Up/Down change the volume, M mutes, F toggles full screen, Escape leaves it. True when the
// key was one of them (the caller accepts the event), false for any other key or with
// modifiers other than the keypad's.
bool handlePlayerKey(const QKeyEvent& event, PlaybackControls& playback, FullScreenStage& stage);

// The steps of the keys above, also used by the controls' sliders.
constexpr double SeekStepSeconds = 5;
constexpr int VolumeStep = 5;

} // namespace quorlin
