// Changing pages: parking the video pane, the disc steps and the web page's place.
#include "MainFormFixture.h"
#include "SimulatedDrives.h"
#include "webpage/WebPage.h"
#include "widgets/AdvPanel.h"
#include "widgets/OfficeComboBox.h"
#include "widgets/OfficePage.h"
#include "widgets/OfficePager.h"

using namespace quorlin;

namespace {

// The numbers are positions in OfficePager, so they must follow the order of its tabs;
// changeActivePage() takes them as they are.
constexpr int DvdPage = 0;
constexpr int SearchPage = 1;
constexpr int ConfigPage = 2;
constexpr std::uint16_t CdRomProfile = 0x08;

class Pages : public MainFormFixture
{
  protected:
    // The real drive component over two simulated drives: one holding a CD-ROM, then one
    // holding a finished DVD, which gets the second letter. (An empty drive would cost the
    // drive search its wait for the medium on every visit.)
    void SetUp() override
    {
        drives.add(dvd(2, CdRomProfile), "0:0:0:0", "/dev/sr0");
        drives.add(dvd(), "1:0:0:0", "/dev/sr1");
        // The factory is set before startForm(), so that the form comes up with this component. It
        // reads the member drives, so both drives are added first.
        createDrives = [this](DriveLetters& letters) {
            return std::make_unique<MmcDriveComponent>(letters, drives.provider());
        };
        startForm();
        // Drops what the start itself logged, so that a test sees just the events it causes.
        log.clear();
    }

    SimulatedDrives drives;

    // Goes through handle(), so a page change that fails leaves its message in errors, as the test
    // with the refused disc call expects.
    void goTo(int page)
    {
        handle([this, page] { form->OfficePager->changeActivePage(page); });
    }

    // Looks for the load of p.swf inside each event, because the text in front of " load" differs
    // with the movie control. The log adds up, so clear it before the step to be judged.
    bool placeholderLoaded() const
    {
        for (const std::string& event : log.events)
            if (event.find(" load 0 " + web() + "/p.swf") != std::string::npos)
                return true;
        return false;
    }
};

// One row: the park state and player answer before the change, then what the change must do. The
// state lives in the movie control's tag.
struct ParkCase
{
    int state;
    int target;
    bool playing;
    bool loadsPlaceholder;
    int nextState;
    bool asksWhetherPlaying;
};

TEST_F(Pages, ParkStateTable)
{
    // State 0 parks only on the way to the DVD page with a movie playing. State 20 loads the
    // placeholder for the DVD page if playing, for the search page if not. State 21 loads it for
    // the DVD page without asking the player. The settings page changes nothing in any state. For
    // example, 20 to the search page with nothing playing loads p.swf and leaves 21.
    const ParkCase table[] = {
        {0, DvdPage, true, true, 20, true},        {0, DvdPage, false, false, 0, true},
        {0, SearchPage, true, false, 0, false},    {0, SearchPage, false, false, 0, false},
        {20, DvdPage, true, true, 20, true},       {20, DvdPage, false, false, 20, true},
        {20, SearchPage, false, true, 21, true},   {20, SearchPage, true, false, 20, true},
        {21, DvdPage, false, true, 20, false},     {21, DvdPage, true, true, 20, false},
        {21, SearchPage, true, false, 21, false},  {21, SearchPage, false, false, 21, false},
        {0, ConfigPage, true, false, 0, false},    {20, ConfigPage, false, false, 20, false},
        {21, ConfigPage, false, false, 21, false},
    };
    for (const ParkCase& row : table) {
        SCOPED_TRACE("state " + std::to_string(row.state) + " to page " +
                     std::to_string(row.target) + (row.playing ? " playing" : " not playing"));
        // Start from a page other than the target.
        form->OfficePager->setActivePageIndex(row.target == ConfigPage ? SearchPage : ConfigPage);
        // State, player answer and counter are set after the move to the starting page, so nothing
        // that move did counts towards the row.
        form->FlashPlayer->setTag(row.state);
        log.moviePlaying = row.playing;
        log.isPlayingQueries = 0;
        log.clear();

        goTo(row.target);

        EXPECT_EQ(form->OfficePager->activePageIndex(), row.target);
        EXPECT_EQ(placeholderLoaded(), row.loadsPlaceholder);
        EXPECT_EQ(form->FlashPlayer->tag(), row.nextState);
        EXPECT_EQ(log.isPlayingQueries > 0, row.asksWhetherPlaying);
        // Still the control made at the start: parking loads into it and does not replace it.
        EXPECT_EQ(log.moviesCreated, 1);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(Pages, DvdPageStartsTheDiscAndSearchPagePausesIt)
{
    // With no disc opened yet there is nothing to pause, and the DVD page has to hand over an
    // address before it plays.
    log.discState = MediaPlayerControl::Undefined;
    goTo(SearchPage);
    EXPECT_FALSE(log.has("disc pause"));
    goTo(DvdPage);
    EXPECT_TRUE(log.has("disc URL E:\\VIDEO_TS\\VIDEO_TS.IFO"));
    EXPECT_TRUE(log.has("disc play"));

    log.clear();
    log.discState = MediaPlayerControl::Playing;
    goTo(SearchPage);
    EXPECT_EQ(log.events, std::vector<std::string>{"disc pause"});

    log.clear();
    log.discState = MediaPlayerControl::Paused;
    goTo(ConfigPage);
    goTo(DvdPage);
    EXPECT_EQ(log.events, std::vector<std::string>{"disc play"}); // resumed, no new address
}

TEST_F(Pages, ClickOnTheActiveTabRunsNeitherHandler)
{
    // A playing movie would make a real change to the DVD page park the pane, so the silence below
    // shows that no handler ran.
    log.moviePlaying = true;
    goTo(DvdPage);
    goTo(7); // out of range
    EXPECT_EQ(log.isPlayingQueries, 0);
    EXPECT_TRUE(log.events.empty());
}

TEST_F(Pages, SearchThenSettingsThenDvdParksOnlyOnTheSecondChange)
{
    goTo(SearchPage);
    // Set only after the first change. The tag is still 0, so the settings page parks nothing and
    // the DVD page then moves it to 20.
    log.moviePlaying = true;
    log.clear();
    goTo(ConfigPage);
    EXPECT_FALSE(placeholderLoaded());
    EXPECT_EQ(form->Browser->widget()->parentWidget(), form->tabConfig);
    goTo(DvdPage);
    EXPECT_TRUE(placeholderLoaded());
    EXPECT_EQ(form->FlashPlayer->tag(), 20);
}

TEST_F(Pages, RefusedDiscCallKeepsTheOldPageAndIsReported)
{
    goTo(SearchPage);
    log.discState = MediaPlayerControl::Paused;
    log.refuseDiscCalls = true;
    goTo(DvdPage);
    // The disc step runs before the pager switches pages, so its failure stops the change halfway:
    // the page stays and the steps after the switch are skipped.
    EXPECT_EQ(form->OfficePager->activePageIndex(), SearchPage);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], QStringLiteral("The media player refused to play"));
    // The web page did not move: the change handler did not run.
    EXPECT_EQ(form->Browser->widget()->parentWidget(), form->tabYouTube);
}

TEST_F(Pages, WebPageFollowsToTheBottomOfThePageShown)
{
    form->resize(276, 598);
    // The web page exists only once the form has been shown, so its place can't be checked
    // earlier.
    form->show();
    for (int page : {SearchPage, ConfigPage, DvdPage, SearchPage}) {
        goTo(page);
        QWidget* browser = form->Browser->widget();
        OfficePage* shown = form->OfficePager->activePage();
        ASSERT_EQ(browser->parentWidget(), shown);
        EXPECT_EQ(browser->height(), 234);
        // bottom() is the last row inside the widget. On a page 500 high it must be 497, which
        // leaves rows 498 and 499 free as a margin of two.
        EXPECT_EQ(browser->geometry().bottom(), shown->height() - 1 - 2) << "page " << page;
    }
    // On the search page the result list fills what the video pane and the web page leave.
    EXPECT_EQ(form->pnlYouTubeResults->height(), form->tabYouTube->height() - 4 - 229 - 234);
    // hasFocus() needs an active window, which a test platform may not give; focusWidget() names
    // the child that would then get the focus.
    EXPECT_TRUE(form->cmbKeyword->hasFocus() ||
                form->tabYouTube->focusWidget() == form->cmbKeyword);
}

TEST_F(MainFormFixture, PageChangeBeforeTheFirstShowMovesNoWebPage)
{
    createForm();
    form->handleEvent([this] { form->FormCreate(form.get()); });
    // The change handler runs here while Browser is still null and has to skip moving it.
    form->handleEvent([this] { form->OfficePager->changeActivePage(SearchPage); });
    EXPECT_EQ(form->OfficePager->activePageIndex(), SearchPage);
    EXPECT_EQ(form->Browser, nullptr);
    EXPECT_TRUE(errors.empty());
}

} // namespace
