// The window's life cycle: create, first show, close and minimize.
#include "MainForm.h"
#include "PerfTrace.h"
#include "appbar/AppBar.h"
#include "feedbridge/FeedBridgeProcess.h"
#include "http/HttpClient.h"
#include "opticaldrives/OpticalDrives.h"
#include "tray/TrayIcon.h"
#include "webpage/WebPage.h"
#include "widgets/OfficePage.h"
#include "widgets/OfficePager.h"

#include <QCloseEvent>
#include <QCoreApplication>

namespace {

constexpr char MakerPagePath[] = "/licensing/license3.html";

} // namespace

void TMainForm::start()
{
    handleEvent([this] { FormCreate(this); });
    PerfTrace::watchFirstPaint(this);
    if (services_.feedBridge)
        services_.feedBridge->startAfterFirstPaint(this);
    // Quit closes the window as its close button does, settings and all, also while hidden.
    if (services_.createTrayIcon)
        tray_ = services_.createTrayIcon({[this] { bringForward(); },
                                          [this] {
                                              if (close())
                                                  QCoreApplication::quit();
                                          }});
    show();
}

void TMainForm::FormCreate(QObject* /*Sender*/)
{
    loadSettings();
    DVD->OpenDriveAccess(false, std::string());
}

void TMainForm::FormShow(QObject* /*Sender*/)
{
    tabYouTube->setTabVisible(true);
    tabDVD->setTabVisible(true);
    // The page loads its engine only once the window is on screen (see createWebPage).
    if (!Browser)
        createBrowser();
    // The address keeps its trailing blank, as the page has always been asked for.
    Browser->navigate(QStringLiteral("http://") +
                      QString::fromStdString(services_.endpoints.makerHost) +
                      QLatin1String(MakerPagePath) + u' ');
    loadPlaceholderMovie();
    showInitialDocument();
}

void TMainForm::FormClose(QObject* /*Sender*/)
{
    saveSettings();
}

void TMainForm::ToolPagerMinButtonClick(QObject* /*Sender*/)
{
    showMinimized();
    AppBar->setTaskIcon(TacAppBarShowBehavior::sbShowAlways);
}

void TMainForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    // Before the window is mapped, so that its first paint already shows what the show set up.
    handleEvent([this] { FormShow(this); });
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    // A search waiting for the network ends first, quietly: its connections close and nothing
    // more goes out, so the close's own work has the descriptors it needs.
    HTTP->abandon();
    // A settings file that cannot be written is reported; the window closes all the same.
    handleEvent([this] { FormClose(this); });
    event->accept();
}
