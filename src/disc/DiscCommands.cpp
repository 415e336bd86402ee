/*
 * Drives the disc player by its current play state, so either command can be repeated without
 * disturbing a disc already in the wanted state. Starting from nothing runs the drive search, then
 * sets the address, then plays.
 */
#include "disc/DiscCommands.h"

#include "disc/DriveSearch.h"
#include "disc/PlayerFrame.h"
#include "opticaldrives/OpticalDrives.h"

#include <QString>

namespace quorlin {

void StartOrResumeDisc(TPlayerFrame* frame, OpticalDrives& drives)
{
    if (!frame)
        return;
    MediaPlayerControl& player = frame->Player();
    const int state = player.playState();
    if (state != MediaPlayerControl::Undefined && state != MediaPlayerControl::Stopped) {
        if (state == MediaPlayerControl::Paused)
            player.controls().play();
        return;
    }
    selectDriveWithFinishedDvd(drives);
    // Built after the search, because the letter comes from the drive it left current.
    player.setURL(QString::fromLatin1(dvdMediaAddress(drives)));
    player.controls().play();
}

void PauseDisc(TPlayerFrame* frame)
{
    if (!frame)
        return;
    MediaPlayerControl& player = frame->Player();
    if (player.playState() == MediaPlayerControl::Playing)
        player.controls().pause();
}

} // namespace quorlin
