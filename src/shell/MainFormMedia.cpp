// What the desktop sees of the players: the media controls (media keys, the panel's applet)
// speak for the one the user started last, and the screen stays on while one plays.
#include "MainForm.h"
#include "ScreenKeptOn.h"
#include "disc/PlayerFrame.h"
#include "mediacontrols/MediaControls.h"
#include "opticaldrives/VolumeName.h"
#include "screensaver/ScreenSaverInhibitor.h"

namespace quorlin {

void TMainForm::createMediaSession()
{
    // The pane's playback is one for all its controls: it stays as FlashPlayer is replaced.
    PlaybackControls* pane = FlashPlayer->playback();
    PlaybackControls* disc = DVDFrame->Player().playback();
    if (services_.createScreenSaverInhibitor) {
        screenSaver_ = services_.createScreenSaverInhibitor();
        screenKeptOn_ = keepScreenOnWhilePlaying({pane, disc}, *screenSaver_);
    }
    if (services_.createMediaControls)
        mediaControls_ = services_.createMediaControls(
            {{pane, [this] { return chosenVideo_; }}, {disc, [this] { return discLabel(); }}},
            {[this] { bringForward(); }, [this] { close(); },
             [this](const QString& uri) {
                 QString refusal;
                 handleEvent([&] { MediaControlsOpenUri(uri, refusal); });
                 return refusal;
             }});
}

// The desktop shows a video chosen with "Player" by its entry in the list.
void TMainForm::rememberChosenVideo(const std::string& SRC)
{
    const VideoEntry* entry = shownVideos_.find(SRC);
    chosenVideo_ = entry ? TrackLabel{services_.codePage.toUtf16(entry->Title),
                                      services_.codePage.toUtf16(entry->ThumbnailUrl)}
                         : TrackLabel{};
}

// The disc that has just started is the one in the drive the disc start left current.
TrackLabel TMainForm::discLabel()
{
    const std::string name = volumeName(DriveLetterTable.resolve(DVD->DriveLetter()));
    return {services_.codePage.toUtf16(name), QString()};
}

void TMainForm::bringForward()
{
    if (isMinimized())
        showNormal();
    else if (!isVisible())
        show();
    raise();
    activateWindow();
}

} // namespace quorlin
