/*
 * Starts, resumes and pauses a DVD through the frame's player, choosing the drive itself. A start
 * with nothing open walks the drives, builds the start file's path from the selected drive's
 * letter and plays it. The choice is passed on only as the current device of drives, so the search
 * has to come first.
 */
#include "disc/DiscPlayback.h"

#include "disc/PlayerFrame.h"
#include "opticaldrives/OpticalDrives.h"

#include <QString>

namespace {

bool holdsDvdMedium(std::uint8_t mediaType)
{
    return mediaType >= 4 && mediaType <= 12;
}

constexpr int FinishedDisc = 2;

// Leaves the first drive with a finished DVD current, or the last one probed.
void selectDriveWithFinishedDvd(OpticalDrives& drives)
{
    const auto& devices = drives.DeviceList();
    const std::size_t count = devices.size();
    TDisc disc;
    for (std::size_t i = 0; i < count; ++i) {
        drives.SelectDevice(devices[i]);
        drives.ReadDiscInfo(disc);
        if (!drives.TestUnitReady(DriveReadyTimeoutMs))
            continue;
        if (!holdsDvdMedium(drives.MediaType()))
            continue;
        // Breaking off here keeps this drive selected; another pass would select the next one.
        if (drives.DiscStatus() == FinishedDisc)
            break;
    }
}

} // namespace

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
    // Drive letter D gives D:\VIDEO_TS\VIDEO_TS.IFO.
    const QString address = QChar::fromLatin1(drives.DriveLetter()) + QLatin1String(DvdStartFile);
    player.setURL(address);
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
