// The window's frame: the stylers that carry the theme, the caption strip and the pager with
// its three pages, the switching between them, and the window's life cycle (create, first show,
// close, minimize).
#include "MainForm.h"
#include "PerfTrace.h"
#include "VideoSourceGroup.h"
#include "appbar/AppBar.h"
#include "feedbridge/FeedBridgeProcess.h"
#include "http/HttpClient.h"
#include "layout/Align.h"
#include "opticaldrives/OpticalDrives.h"
#include "theme/AdvAppStyler.h"
#include "theme/AdvFormStyler.h"
#include "theme/AdvOfficeTabSetOfficeStyler.h"
#include "theme/AdvToolBarOfficeStyler.h"
#include "theme/WidgetStyler.h"
#include "tray/TrayIcon.h"
#include "webpage/WebPage.h"
#include "widgets/AdvPanel.h"
#include "widgets/CaptionStrip.h"
#include "widgets/GlowButton.h"
#include "widgets/OfficeComboBox.h"
#include "widgets/OfficePage.h"
#include "widgets/OfficePager.h"
#include "widgets/PopupMenu.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLayout>

namespace quorlin {

namespace {

constexpr int CaptionStripHeight = 27;
constexpr char MakerPagePath[] = "/licensing/license3.html";

// The video pane's park states, kept in the movie control's Tag: see docs/glossary.md.
constexpr int ParkedForDvd = 20;
constexpr int ReloadedForSearch = 21;

bool sameNameIgnoringCase(const QString& name, const char* pageName)
{
    return name.compare(QLatin1String(pageName), Qt::CaseInsensitive) == 0;
}

} // namespace

void TMainForm::createStylers()
{
    AppStyler = std::make_unique<AdvAppStyler>();
    FormStyler = std::make_unique<AdvFormStyler>();
    FormStyler->setAppStyle(AppStyler.get());
    ToolbarStyler = std::make_unique<AdvToolBarOfficeStyler>();
    OfficeStyler = std::make_unique<AdvMenuOfficeStyler>();
    AdvPanelStyler1 = std::make_unique<AdvPanelStyler>();
    AdvToolBarOfficeStyler1 = std::make_unique<AdvToolBarOfficeStyler>();
    LettersMenu = std::make_unique<AdvMenuOfficeStyler>();
    AdvOfficePagerOfficeStyler1 = std::make_unique<AdvOfficePagerOfficeStyler>();
    AdvOfficeTabSetOfficeStyler1 = std::make_unique<AdvOfficeTabSetOfficeStyler>();
    PagesMenu = std::make_unique<AdvMenuOfficeStyler>();
}

void TMainForm::createCaptionStrip()
{
    ToolPager = new CaptionStrip(QStringLiteral("ToolPager"), this);
    ToolPager->setFixedHeight(CaptionStripHeight);
    setAlign(ToolPager, Align::Top);
    AdvToolBarOfficeStyler1->attach(ToolPager);
}

void TMainForm::createPager()
{
    OfficePager = new quorlin::OfficePager(QStringLiteral("OfficePager"), this);
    OfficePager->setLoading(true);
    setAlign(OfficePager, Align::Client);
    AdvPopupMenu1 = OfficePager->pageListMenu();
    LettersMenu->attach(AdvPopupMenu1);
    AdvOfficePagerOfficeStyler1->attach(OfficePager);

    tabDVD = new OfficePage(QStringLiteral("tabDVD"), QStringLiteral("DVD"));
    tabYouTube = new OfficePage(QStringLiteral("tabYouTube"), QStringLiteral("YouTube"));
    tabConfig = new OfficePage(QStringLiteral("tabConfig"), QStringLiteral("Config"));
    tabDVD->setTabVisible(false);
    tabYouTube->setTabVisible(false);
    for (OfficePage* page : {tabDVD, tabYouTube, tabConfig})
        OfficePager->addPage(page);
    OfficePager->setActivePageIndex(0);
}

void TMainForm::registerThemedComponents()
{
    FormStyler->addComponent(btnSearch);
    FormStyler->addComponent(cmbKeyword);
    if (grpVideoSource)
        FormStyler->addComponent(grpVideoSource->useButton());
    for (Styleable* styler : std::initializer_list<Styleable*>{
             AdvToolBarOfficeStyler1.get(), ToolbarStyler.get(), AdvOfficePagerOfficeStyler1.get(),
             AdvOfficeTabSetOfficeStyler1.get(), AdvPanelStyler1.get(), OfficeStyler.get(),
             LettersMenu.get(), PagesMenu.get()})
        FormStyler->addComponent(*styler);
}

void TMainForm::bindFrameEvents()
{
    connect(ToolPager, &CaptionStrip::minButtonClicked, this,
            [this] { handleEvent([this] { ToolPagerMinButtonClick(ToolPager); }); });
    connect(ToolPager, &CaptionStrip::closeClicked, this, &QWidget::close);
    connect(ToolPager, &CaptionStrip::moveRequested, this, [this] { AppBar->beginMove(); });
    OfficePager->setOnChanging([this](quorlin::OfficePager* sender, int from, int to, bool& allow) {
        PagerChanging(sender, from, to, allow);
    });
    OfficePager->setOnChange([this](quorlin::OfficePager* sender) { PagerChange(sender); });
    connect(OfficePager, &quorlin::OfficePager::pageRequested, this, [this](int index) {
        handleEvent([this, index] { OfficePager->changeActivePage(index); });
    });
}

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

void TMainForm::PagerChanging(quorlin::OfficePager* /*Sender*/, int /*FromPage*/, int ToPage,
                              bool& /*AllowChange*/)
{
    const QString name = OfficePager->page(ToPage)->objectName();
    if (sameNameIgnoringCase(name, "tabDVD")) {
        if (FlashPlayer->tag() == ReloadedForSearch || FlashPlayer->isPlaying()) {
            loadPlaceholderMovie();
            FlashPlayer->setTag(ParkedForDvd);
        }
        if (DVDFrame)
            StartOrResumeDisc();
    } else if (sameNameIgnoringCase(name, "tabYouTube")) {
        if (FlashPlayer->tag() == ParkedForDvd && !FlashPlayer->isPlaying()) {
            loadPlaceholderMovie();
            FlashPlayer->setTag(ReloadedForSearch);
        }
        if (DVDFrame)
            PauseDisc();
    }
}

void TMainForm::PagerChange(quorlin::OfficePager* /*Sender*/)
{
    OfficePage* page = OfficePager->activePage();
    // The web page is made when the window is first shown; a change before that has none.
    QWidget* browser = Browser ? Browser->widget() : nullptr;
    if (browser) {
        const QRect bounds = browser->geometry();
        browser->setParent(page);
        browser->setGeometry(bounds);
        // Docked to the bottom of whichever page holds it; the docking decides its final place.
        setAlign(browser, Align::Bottom);
        browser->show();
    }
    if (page->objectName() == u"tabYouTube") {
        if (browser)
            browser->move(browser->x(), pnlYouTubeResults->y() + pnlYouTubeResults->height() + 5);
        cmbKeyword->setFocus();
    }
    // The docking has the last word on where the pane ends up.
    if (QLayout* docking = page->layout()) {
        docking->invalidate();
        docking->activate();
    }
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

} // namespace quorlin
