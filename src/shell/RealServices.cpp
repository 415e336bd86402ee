#include "ErrorBox.h"
#include "MainFormServices.h"
#include "appbar/AppBar.h"
#include "http/HttpClient.h"
#include "mediaplayer/MediaPlayerControl.h"
#include "opticaldrives/OpticalDrives.h"
#include "shellopen/ShellOpen.h"
#include "webpage/WebPage.h"
#include "xml/XmlDocument.h"

#include <QCoreApplication>
#include <QDir>

MainFormServices realServices()
{
    MainFormServices services;
    services.endpoints = ServiceEndpoints::fromBuildAndEnvironment();
    services.settingsDirectory = QDir(QCoreApplication::applicationDirPath()).absolutePath() + u'/';
    services.createHttpClient = [] { return createHttpClient(); };
    services.createXmlDocument = [] { return createXmlDocument(); };
    services.createFlashPlayer = [] { return createFlashPlayer(); };
    services.createMediaPlayer = [](const DriveLetters& letters) {
        return createMediaPlayerControl(letters);
    };
    services.createOpticalDrives = [](DriveLetters& letters) {
        return createOpticalDrives(letters);
    };
    services.createWebPage = [] { return createWebPage(); };
    services.createAppBar = [](QWidget* window) { return createAppBar(window); };
    services.openInBrowser = [](const QString& address) { return openInBrowser(address); };
    services.showError = [](QWidget* window, const QString& message) {
        showErrorBox(window, message);
    };
    return services;
}
