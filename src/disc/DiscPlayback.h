#pragma once

class TPlayerFrame;
class OpticalDrives;

// Start file of a DVD-Video volume behind a drive letter.
inline constexpr char DvdStartFile[] = ":\\VIDEO_TS\\VIDEO_TS.IFO";
// How long the drive search waits for a drive to answer TEST UNIT READY.
inline constexpr int DriveReadyTimeoutMs = 5000;

// Resumes a paused disc; when nothing is opened or the player is stopped, finds the first drive
// holding a finished DVD, opens its start file and plays it. Nothing when frame is null.
void StartOrResumeDisc(TPlayerFrame* frame, OpticalDrives& drives);

// Pauses the disc when it is playing. Nothing when frame is null.
void PauseDisc(TPlayerFrame* frame);
