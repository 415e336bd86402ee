// Page switching: parking the video pane, starting or pausing the disc, and moving the web page
// onto the page shown.
#include "MainForm.h"
#include "layout/Align.h"
#include "webpage/WebPage.h"
#include "widgets/AdvPanel.h"
#include "widgets/OfficeComboBox.h"
#include "widgets/OfficePage.h"
#include "widgets/OfficePager.h"

#include <QLayout>

namespace {

// The video pane's park states, kept in the movie control's Tag.
constexpr int ParkedForDvd = 20;
constexpr int ReloadedForSearch = 21;

bool sameNameIgnoringCase(const QString& name, const char* pageName)
{
    return name.compare(QLatin1String(pageName), Qt::CaseInsensitive) == 0;
}

} // namespace

void TMainForm::PagerChanging(::OfficePager* /*Sender*/, int /*FromPage*/, int ToPage,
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

void TMainForm::PagerChange(::OfficePager* /*Sender*/)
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
