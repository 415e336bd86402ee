/*
 * Fills the table of endpoints, folders, factories and callbacks with the real implementations.
 * realServices() first sets the direct versions; if no feed endpoint is configured,
 * answerFromOwnBridge() then replaces the endpoints and wraps the HTTP, Flash and web page
 * factories so that they share one bridge. The application object must exist before the call,
 * since the folders come from its path.
 */
#include "BridgedComponents.h"
#include "ErrorBox.h"
#include "MainFormServices.h"
#include "SettingsLocation.h"
#include "VideoSourceChoice.h"
#include "appbar/AppBar.h"
#include "feedbridge/FeedBridgeProcess.h"
#include "http/HttpClient.h"
#include "mediacontrols/MediaControls.h"
#include "mediaplayer/MediaPlayerControl.h"
#include "opticaldrives/OpticalDrives.h"
#include "screensaver/ScreenSaverInhibitor.h"
#include "shellopen/ShellOpen.h"
#include "tray/TrayIcon.h"
#include "webpage/WebPage.h"
#include "xml/XmlDocument.h"

#include <QCoreApplication>

namespace quorlin {

namespace {

constexpr char KeepScreenOnReason[] = "Playing a video";
constexpr char FeedBridgeProgram[] = "quorlin-feed-bridge";

// Without a service named by the environment, the player's own bridge answers everything that
// went to the video service and the maker's site; the bridge is beside the player's executable.
void answerFromOwnBridge(MainFormServices& services)
{
    services.feedBridge = createFeedBridgeProcess(QCoreApplication::applicationDirPath() + u'/' +
                                                      QLatin1String(FeedBridgeProgram),
                                                  startingSource(services.settingsDirectory));
    // Needs the bridge made above, whose address becomes all three endpoints.
    services.endpoints = ServiceEndpoints::atBridge(services.feedBridge->endpoint());
    // The old factory is moved into the lambda before the member is overwritten, so the wrapper
    // calls the direct factory and not itself. The captures are values because services is a local
    // of realServices() and is handed out by value.
    services.createHttpClient = [create = std::move(services.createHttpClient),
                                 bridge = services.feedBridge](HttpWaitHook duringWait) {
        return bridgedHttpClient(create(std::move(duringWait)), bridge);
    };
    services.createFlashPlayer =
        bridgedFlashPlayers(std::move(services.createFlashPlayer), services.feedBridge);
    // Unlike the two above, this calls the free function createWebPage directly, so it replaces
    // whatever the member held.
    services.createWebPage = [bridge = services.feedBridge] {
        return bridgedWebPage(createWebPage(), bridge);
    };
}

} // namespace

MainFormServices realServices()
{
    MainFormServices services;
    services.endpoints = ServiceEndpoints::fromBuildAndEnvironment();
    // Both folders end with a separator, so file names are appended as they are. This one may be
    // the user's own settings folder; the default below stays beside the executable.
    services.settingsDirectory = settingsDirectoryFor(QCoreApplication::applicationDirPath());
    services.defaultSettingsDirectory = QCoreApplication::applicationDirPath() + u'/';
    services.createHttpClient = [](HttpWaitHook duringWait) {
        return createHttpClient(HttpTimeLimits(), std::move(duringWait));
    };
    services.createXmlDocument = createXmlDocument;
    services.createFlashPlayer = makeFlashPlayerFactory();
    // The path of the disc places file is fixed here; a later change to settingsDirectory does not
    // move it.
    services.createMediaPlayer =
        [discPlaces = services.settingsDirectory + QLatin1String(DiscPlacesFileName)](
            const DriveLetters& letters) { return createMediaPlayerControl(letters, discPlaces); };
    services.createOpticalDrives = createOpticalDrives;
    services.createWebPage = createWebPage;
    services.createAppBar = createAppBar;
    services.createTrayIcon = createTrayIcon;
    services.createMediaControls = createMediaControls;
    // The application name is read when the inhibitor is made, not when this table is filled.
    services.createScreenSaverInhibitor = [] {
        return createScreenSaverInhibitor(QCoreApplication::applicationName(),
                                          QLatin1String(KeepScreenOnReason));
    };
    // A lambda: the opener's second parameter (where to send the address) keeps its default.
    services.openInBrowser = [](const QString& address) { return openInBrowser(address); };
    services.showError = showErrorBox;
    // Has to come after the factories are set: earlier, it would wrap empty ones, and the
    // assignments above would then undo the wrapping.
    if (services.endpoints.ownBridge())
        answerFromOwnBridge(services);
    return services;
}

} // namespace quorlin
