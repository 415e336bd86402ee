// The window as a whole: its components made and bound in the order the form was designed, each
// page's own part in a file of its own (MainFormFrame, MainFormDvdPage, MainFormSearchPage,
// MainFormConfigPage, MainFormWebPane).
#include "MainForm.h"

#include "ApplicationTitle.h"
#include "ErrorBox.h"
#include "InputHold.h"
#include "appbar/AppBar.h"
#include "http/HttpClient.h"
#include "mediacontrols/MediaControls.h"
#include "pictures/PictureContainer.h"
#include "screensaver/ScreenSaverInhibitor.h"
#include "theme/AdvAppStyler.h"
#include "theme/AdvFormStyler.h"
#include "theme/AdvOfficeTabSetOfficeStyler.h"
#include "theme/AdvToolBarOfficeStyler.h"
#include "theme/WidgetStyler.h"
#include "webpage/WebPage.h"
#include "widgets/OfficePager.h"
#include "widgets/WidgetsAccessible.h"
#include "xml/XmlDocument.h"

namespace quorlin {

namespace {

constexpr int DesignWidth = 276;
constexpr int DesignHeight = 598;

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
    screenKeptOn_.reset();
    screenSaver_.reset();
    // The movie control is not a child widget: release it while its parent panel still exists.
    FlashPlayer.reset();
}

void TMainForm::loadComponents()
{
    HTTP = services_.createHttpClient(holdInputDuringWait);
    XMLDocument1 = services_.createXmlDocument();
    PictureContainer1 = std::make_unique<quorlin::PictureContainer>();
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

void TMainForm::handleEvent(const std::function<void()>& handler)
{
    // runHandler turns a std::exception into a call of this lambda and swallows HttpAbandoned
    // silently. Exceptions of other types pass through, so handlers should throw only types
    // derived from std::exception.
    runHandler(handler, [this](const QString& message) { services_.showError(this, message); });
}

// Every handler runs through handleEvent, so that an error it raises shows the error box.
void TMainForm::bindEvents()
{
    bindFrameEvents();
    bindSearchPageEvents();
    bindConfigPageEvents();
}

} // namespace quorlin
