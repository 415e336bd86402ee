#pragma once

#include "disc/DriveSearch.h"

namespace quorlin {

class TPlayerFrame;
class OpticalDrives;

// The DVD page's two commands to the disc player: what switching pages does to the disc.

// Resumes a paused disc; when nothing is opened or the player is stopped, finds the first drive
// holding a finished DVD, opens its start file and plays it. Nothing when frame is null.
// Its name comes from the Windows design: see docs/glossary.md.
void StartOrResumeDisc(TPlayerFrame* frame, OpticalDrives& drives);

// Pauses the disc when it is playing. Nothing when frame is null.
void PauseDisc(TPlayerFrame* frame);

} // namespace quorlin
