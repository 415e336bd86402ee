/*
 * Fills the service table with the working components and the paths derived from the executable's
 * folder. Most entries are factories that are only stored here; the components come into being
 * when the window calls them. The application object must exist first, because Qt needs it to work
 * out the executable's folder.
 */
#include "ErrorBox.h"
#include "MainFormServices.h"
#include "SettingsLocation.h"
#include "appbar/AppBar.h"
#include "http/HttpClient.h"
#include "mediacontrols/MediaControls.h"
#include "mediaplayer/MediaPlayerControl.h"
#include "opticaldrives/OpticalDrives.h"
#include "screensaver/ScreenSaverInhibitor.h"
#include "shellopen/ShellOpen.h"
#include "webpage/WebPage.h"
#include "xml/XmlDocument.h"

#include <QCoreApplication>

namespace {

constexpr char KeepScreenOnReason[] = "Playing a video";

} // namespace

MainFormServices realServices()
{
    MainFormServices services;
    services.endpoints = ServiceEndpoints::fromBuildAndEnvironment();
    services.settingsDirectory = settingsDirectoryFor(QCoreApplication::applicationDirPath());
    // Qt gives the folder without a closing slash, and the file name is appended directly:
    // "/opt/app" must become "/opt/app/" to yield "/opt/app/config.xml".
    services.defaultSettingsDirectory = QCoreApplication::applicationDirPath() + u'/';
    // The window supplies only its wait hook; the time limits are fixed here to their defaults.
    services.createHttpClient = [](HttpWaitHook duringWait) {
        return createHttpClient(HttpTimeLimits(), std::move(duringWait));
    };
    services.createXmlDocument = createXmlDocument;
    services.createFlashPlayer = makeFlashPlayerFactory();
    services.createMediaPlayer = createMediaPlayerControl;
    services.createOpticalDrives = createOpticalDrives;
    services.createWebPage = createWebPage;
    services.createAppBar = createAppBar;
    services.createMediaControls = createMediaControls;
    // The application name is read when the inhibitor is made, not when this table is filled.
    services.createScreenSaverInhibitor = [] {
        return createScreenSaverInhibitor(QCoreApplication::applicationName(),
                                          QLatin1String(KeepScreenOnReason));
    };
    // A lambda: the opener's second parameter (where to send the address) keeps its default.
    services.openInBrowser = [](const QString& address) { return openInBrowser(address); };
    services.showError = showErrorBox;
    return services;
}
