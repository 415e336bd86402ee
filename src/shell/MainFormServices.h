#pragma once

#include "ServiceEndpoints.h"
#include "codepage/CodePage.h"
#include "flashplayer/FlashPlayer.h"
#include "http/HttpWaitHook.h"
#include "mediacontrols/MediaControls.h"
#include "tray/TrayIcon.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace quorlin {

class AppBar;
class DriveLetters;
class FeedBridgeProcess;
class HttpClient;
class MediaPlayerControl;
class OpticalDrives;
class ScreenSaverInhibitor;
class WebPage;
class XmlDocument;

// What the main window is made of beyond its plain widgets: the platform components it
// creates, the settings of the video service, and where its settings file lives. The program
// passes the real components; tests pass fakes.
struct MainFormServices
{
    CodePage codePage;
    ServiceEndpoints endpoints;
    // The player's own feed bridge, when the endpoints are its (none when the environment names
    // a service): started after the first paint, its source chosen on the Config page.
    std::shared_ptr<FeedBridgeProcess> feedBridge;
    QString settingsDirectory; // where config.xml lives, with a trailing separator
    // The executable's folder, with a trailing separator. When settingsDirectory is elsewhere (a
    // program installed for everyone), a readable config.xml here holds the settings a new user
    // starts with, until the user's own file exists. Empty: none.
    QString defaultSettingsDirectory;

    // The window gives the client its way of waiting (InputHold.h).
    std::function<std::unique_ptr<HttpClient>(HttpWaitHook duringWait)> createHttpClient;
    std::function<std::unique_ptr<XmlDocument>()> createXmlDocument;
    FlashPlayerFactory createFlashPlayer;
    std::function<std::unique_ptr<MediaPlayerControl>(const DriveLetters&)> createMediaPlayer;
    std::function<std::unique_ptr<OpticalDrives>(DriveLetters&)> createOpticalDrives;
    std::function<std::unique_ptr<WebPage>()> createWebPage;
    std::function<std::unique_ptr<AppBar>(QWidget* window)> createAppBar;
    // The desktop's media controls and its screensaver; the window goes without either when
    // left empty.
    std::function<std::unique_ptr<MediaControls>(std::vector<DesktopPlayer>, MediaControlsHooks)>
        createMediaControls;
    std::function<std::unique_ptr<ScreenSaverInhibitor>()> createScreenSaverInhibitor;
    // The tray's icon; none when left empty.
    std::function<std::unique_ptr<TrayIcon>(TrayIconActions)> createTrayIcon;
    // Hands an address to the user's web browser (the shell's "open").
    std::function<bool(const QString& address)> openInBrowser;
    // Shows the error box for an error that ended a handler.
    std::function<void(QWidget* window, const QString& message)> showError;
};

// The real components of this machine.
MainFormServices realServices();

} // namespace quorlin
