// Start-up, minimize and the web page's new-window requests.
#include "FirstPaintWatch.h"
#include "MainFormFixture.h"
#include "htmlviewer/HtmlViewer.h"
#include "widgets/CaptionStrip.h"
#include "widgets/OfficePage.h"
#include "widgets/OfficePager.h"
#include "widgets/OfficeRadioGroup.h"

#include <QTest>

using namespace quorlin;

namespace {

class Lifecycle : public MainFormFixture
{
};

TEST_F(Lifecycle, StartUpShowsTabsMakerPagePlaceholderAndInitialDocument)
{
    // Only builds the window: the tabs are still hidden, and the dock event is checked and cleared
    // before the handlers run.
    createForm();
    EXPECT_FALSE(form->tabDVD->tabVisible());
    EXPECT_FALSE(form->tabYouTube->tabVisible());
    EXPECT_TRUE(log.has("dock left"));
    log.clear();

    // Called by hand in the order a start needs, creation before showing, without the window being
    // painted.
    form->handleEvent([this] { form->FormCreate(form.get()); });
    form->handleEvent([this] { form->FormShow(form.get()); });

    const std::vector<std::string> expected = {
        "OpenDriveAccess false ''",
        "navigate 'http://maker.test/licensing/license3.html '",
        log.currentMovie("load 0 " + web() + "/p.swf"),
    };
    // The order counts too: drive access, then the maker's page, then the placeholder in the movie
    // pane.
    EXPECT_EQ(log.events, expected);
    EXPECT_TRUE(form->tabDVD->tabVisible());
    EXPECT_TRUE(form->tabYouTube->tabVisible());
    EXPECT_EQ(form->OfficePager->activePage(), form->tabDVD);
    EXPECT_EQ(form->FlashPlayer->tag(), 0);
    EXPECT_EQ(log.isPlayingQueries, 0); // showing the tabs changed no page
    EXPECT_TRUE(form->YouTubeViewer->isCached("background"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(Lifecycle, TheFirstPaintShowsAllThreeTabsAndTheShownWindow)
{
    createForm();
    form->handleEvent([this] { form->FormCreate(form.get()); });
    // Drops what FormCreate logged, so that the events below are those of show() alone.
    log.clear();
    QStringList tabsDrawn;
    std::vector<std::string> eventsBeforePaint;
    bool documentShown = false;
    bool painted = false;
    // The tab row draws, in this very paint, the tabs whose rectangles are not empty.
    FirstPaintWatch watch(form->OfficePager, [&] {
        painted = true;
        for (int i = 0; i < form->OfficePager->pageCount(); ++i)
            if (!form->OfficePager->tabRect(i).isEmpty())
                tabsDrawn << form->OfficePager->page(i)->objectName();
        // Copied inside the paint, because the log may grow before the checks below are reached.
        eventsBeforePaint = log.events;
        documentShown = form->YouTubeViewer->isCached("background");
    });

    form->show();
    // Nothing may wait for the event loop: whenever the first paint comes, it finds this.
    EXPECT_TRUE(form->tabDVD->tabVisible() && form->tabYouTube->tabVisible());
    // Counted before the event loop runs again, so both events must have happened within show()
    // itself.
    EXPECT_EQ(log.events.size(), 2u);
    // Runs the event loop for up to ten seconds. Without a paint the copied values would still be
    // their defaults, so the test stops here.
    ASSERT_TRUE(QTest::qWaitFor([&] { return painted; }, 10000));

    // The tabs come in pager order; the third was not hidden to begin with.
    EXPECT_EQ(tabsDrawn, (QStringList{"tabDVD", "tabYouTube", "tabConfig"}));
    const std::vector<std::string> shown = {
        "navigate 'http://maker.test/licensing/license3.html '",
        log.currentMovie("load 0 " + web() + "/p.swf"),
    };
    EXPECT_EQ(eventsBeforePaint, shown);
    EXPECT_TRUE(documentShown);
    EXPECT_EQ(form->OfficePager->activePage(), form->tabDVD);
    EXPECT_TRUE(errors.empty());
}

TEST_F(Lifecycle, MinimizeGivesATaskBarButton)
{
    startForm();
    log.clear();
    // The handler is called with no sender and has to do without one.
    form->ToolPagerMinButtonClick(nullptr);
    EXPECT_EQ(log.events, std::vector<std::string>{"task icon shown"});
}

TEST_F(Lifecycle, NewWindowRequestsReloadTheMakerPage)
{
    startForm();
    log.clear();
    bool cancel = false;
    form->BrowserNewWindow2(nullptr, cancel);
    form->BrowserNewWindow3(nullptr, cancel, 0, QString(), QStringLiteral("http://x/"));
    // Neither handler touches the flag, and the address given to the second appears nowhere in the
    // log: both only refresh the page.
    EXPECT_FALSE(cancel);
    EXPECT_EQ(log.events, (std::vector<std::string>{"refresh", "refresh"}));
}

TEST_F(Lifecycle, CaptionStripClosesMinimizesAndMoves)
{
    startForm();
    // The window has to be visible first, or the check that closing hides it would prove nothing.
    form->show();
    // This index is what the settings file must hold after closing. The log is cleared afterwards
    // to leave out the events of start-up and showing.
    form->rbgTheme->setItemIndex(2);
    log.clear();
    // Emits the strip's own signals, so the test covers their connections to the window and not
    // just the handlers.
    emit form->ToolPager->minButtonClicked();
    emit form->ToolPager->moveRequested();
    EXPECT_EQ(log.events, (std::vector<std::string>{"task icon shown", "move"}));
    emit form->ToolPager->closeClicked();
    EXPECT_FALSE(form->isVisible());
    // Closing wrote the settings, with the theme chosen.
    EXPECT_EQ(readSettings(),
              "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<dovizededidaz>\r\n"
              "  <theme>2</theme>\r\n  <position>-1</position>\r\n"
              "</dovizededidaz>\r\n");
}

} // namespace
