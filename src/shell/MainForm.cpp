// The window's controls and components, laid out and bound as the form was designed.
#include "MainForm.h"

#include "ApplicationTitle.h"
#include "ErrorBox.h"
#include "InputHold.h"
#include "MediaSession.h"
#include "VideoSourceGroup.h"
#include "appbar/AppBar.h"
#include "disc/PlayerFrame.h"
#include "htmlviewer/HtmlViewer.h"
#include "http/HttpClient.h"
#include "layout/Align.h"
#include "mediacontrols/MediaControls.h"
#include "mediaplayer/MediaPlayerControl.h"
#include "pictures/PictureContainer.h"
#include "screensaver/ScreenSaverInhibitor.h"
#include "theme/AdvAppStyler.h"
#include "theme/AdvFormStyler.h"
#include "theme/AdvOfficeTabSetOfficeStyler.h"
#include "theme/AdvToolBarOfficeStyler.h"
#include "theme/WidgetStyler.h"
#include "webpage/WebPage.h"
#include "widgets/AdvPanel.h"
#include "widgets/CaptionStrip.h"
#include "widgets/GlowButton.h"
#include "widgets/OfficeComboBox.h"
#include "widgets/OfficePage.h"
#include "widgets/OfficePager.h"
#include "widgets/PopupMenu.h"
#include "widgets/WidgetsAccessible.h"
#include "xml/XmlDocument.h"

#include <QLabel>
#include <QPixmap>

namespace {

constexpr int DesignWidth = 276;
constexpr int DesignHeight = 598;
constexpr int CaptionStripHeight = 27;

} // namespace

TMainForm::TMainForm(MainFormServices services, QWidget* parent)
    : QWidget(parent), services_(std::move(services))
{
    // Before the title is set: that tells the accessibility bridge, which keeps the first
    // interface it is given for the window.
    installWidgetsAccessibility();
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QString::fromLatin1(ApplicationTitle));
    resize(DesignWidth, DesignHeight);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    setFont(font);
    loadComponents();
}

TMainForm::~TMainForm()
{
    // The desktop's view of the players goes first: it reads them until it is gone.
    mediaControls_.reset();
    screenSaver_.reset();
    mediaSession_.reset();
    // The movie control is not a child widget: release it while its parent panel still exists.
    FlashPlayer.reset();
}

void TMainForm::loadComponents()
{
    HTTP = services_.createHttpClient(holdInputDuringWait);
    XMLDocument1 = services_.createXmlDocument();
    PictureContainer1 = std::make_unique<::PictureContainer>();
    createStylers();
    createCaptionStrip();
    createPager();
    createDvdPage();
    createSearchPage();
    createConfigPage();
    DVD = services_.createOpticalDrives(DriveLetterTable);
    AppBar = services_.createAppBar(this);
    AppBar->setPlacement(TacAppBarPlacement::bpLeft);
    registerThemedComponents();
    bindEvents();
    createMediaSession();
    OfficePager->setLoading(false);
}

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

void TMainForm::createCaptionStrip()
{
    ToolPager = new CaptionStrip(QStringLiteral("ToolPager"), this);
    ToolPager->setFixedHeight(CaptionStripHeight);
    setAlign(ToolPager, Align::Top);
    AdvToolBarOfficeStyler1->attach(ToolPager);
}

void TMainForm::createPager()
{
    OfficePager = new ::OfficePager(QStringLiteral("OfficePager"), this);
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

void TMainForm::handleEvent(const std::function<void()>& handler)
{
    runHandler(handler, [this](const QString& message) { services_.showError(this, message); });
}

// Every handler runs through handleEvent, so that an error it raises shows the error box.
void TMainForm::bindEvents()
{
    connect(ToolPager, &CaptionStrip::minButtonClicked, this,
            [this] { handleEvent([this] { ToolPagerMinButtonClick(ToolPager); }); });
    connect(ToolPager, &CaptionStrip::closeClicked, this, &QWidget::close);
    connect(ToolPager, &CaptionStrip::moveRequested, this, [this] { AppBar->beginMove(); });
    OfficePager->setOnChanging([this](::OfficePager* sender, int from, int to, bool& allow) {
        PagerChanging(sender, from, to, allow);
    });
    OfficePager->setOnChange([this](::OfficePager* sender) { PagerChange(sender); });
    connect(OfficePager, &::OfficePager::pageRequested, this, [this](int index) {
        handleEvent([this, index] { OfficePager->changeActivePage(index); });
    });
    bindSearchPageEvents();
    bindConfigPageEvents();
}
