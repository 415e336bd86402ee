#include "widgets/OfficePager.h"

#include "widgets/OfficePage.h"
#include "widgets/PopupMenu.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using namespace quorlin;

namespace {

class OfficePagerTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        pager.resize(276, 571);
        // The order of adding sets the indices: DVD is 0, YouTube 1 and Config 2, and DVD starts
        // as the active page.
        pager.addPage(dvd);
        pager.addPage(youTube);
        pager.addPage(config);
        // The handlers are set after the pages are in, so nothing raised by adding them can reach
        // the log.
        pager.setOnChanging([this](OfficePager* sender, int from, int to, bool& allow) {
            EXPECT_EQ(sender, &pager);
            // Nothing has moved yet: the old page is still the active, visible one.
            log.push_back("changing " + std::to_string(from) + "->" + std::to_string(to) +
                          (pager.page(from)->isVisibleTo(&pager) ? " old shown" : " old hidden"));
            // The entry is written before the throw or the refusal, so a failed or refused change
            // still leaves exactly one line.
            if (throwOnChanging)
                throw std::runtime_error("disc failed");
            allow = allowChange;
        });
        pager.setOnChange([this](OfficePager* sender) {
            EXPECT_EQ(sender, &pager);
            // Joins the names of all visible pages, so two pages shown at once would appear as one
            // run-together name. isVisibleTo asks whether a page would show if the pager did, so
            // the pager need not be on screen.
            std::string shown;
            for (int i = 0; i < pager.pageCount(); ++i)
                if (pager.page(i)->isVisibleTo(&pager))
                    shown += pager.page(i)->objectName().toStdString();
            log.push_back("change active=" + std::to_string(pager.activePageIndex()) +
                          " shown=" + shown);
        });
    }

    OfficePager pager{"OfficePager"};
    OfficePage* dvd = new OfficePage("tabDVD", "DVD");
    OfficePage* youTube = new OfficePage("tabYouTube", "YouTube");
    OfficePage* config = new OfficePage("tabConfig", "Config");
    std::vector<std::string> log;
    bool allowChange = true;
    bool throwOnChanging = false;
};

TEST_F(OfficePagerTest, PagesFillTheAreaBelowTheTabRowInsideAOnePixelFrame)
{
    EXPECT_EQ(pager.activePage(), dvd);
    // Hidden pages are laid out too. The width is 276 less one pixel of frame on each side, which
    // gives 274.
    for (OfficePage* page : {dvd, youTube, config})
        EXPECT_EQ(page->geometry(), QRect(1, 26, 274, 543));
    // The page keeps 2 pixels free on each side: 274 - 4 = 270 and 543 - 4 = 539.
    EXPECT_EQ(dvd->contentsRect(), QRect(2, 2, 270, 539));
}

TEST_F(OfficePagerTest, ChangeRaisesChangingThenSwitchesPagesThenChange)
{
    pager.changeActivePage(2);
    pager.changeActivePage(0);
    const std::vector<std::string> expected{
        "changing 0->2 old shown", "change active=2 shown=tabConfig", "changing 2->0 old shown",
        "change active=0 shown=tabDVD"};
    EXPECT_EQ(log, expected);
}

TEST_F(OfficePagerTest, OutOfRangeOrActiveIndexRaisesNothing)
{
    // With three pages, 3 is the first index past the end; 0 is valid but already active.
    for (int index : {-1, 3, 100, 0})
        pager.changeActivePage(index);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(pager.activePageIndex(), 0);
}

TEST_F(OfficePagerTest, RefusedChangeKeepsTheOldPage)
{
    allowChange = false;
    pager.changeActivePage(1);
    EXPECT_EQ(log, std::vector<std::string>{"changing 0->1 old shown"});
    EXPECT_EQ(pager.activePage(), dvd);
    EXPECT_TRUE(dvd->isVisibleTo(&pager));
    EXPECT_FALSE(youTube->isVisibleTo(&pager));
}

TEST_F(OfficePagerTest, ErrorInChangingPropagatesAndLeavesTheOldPageActive)
{
    throwOnChanging = true;
    // The exception passes through the pager to the caller, and since it comes before the swap,
    // there is nothing to undo.
    EXPECT_THROW(pager.changeActivePage(1), std::runtime_error);
    EXPECT_EQ(log.size(), 1u) << "no OnChange after a failed OnChanging";
    EXPECT_EQ(pager.activePage(), dvd);
    EXPECT_TRUE(dvd->isVisibleTo(&pager));
    EXPECT_FALSE(youTube->isVisibleTo(&pager));
}

TEST_F(OfficePagerTest, WhileLoadingPagesChangeWithoutEvents)
{
    pager.setLoading(true);
    pager.changeActivePage(1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(pager.activePage(), youTube);
    pager.setLoading(false);
    pager.changeActivePage(0);
    // One change with loading off writes two entries, the changing one and the change one.
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(OfficePagerTest, TabVisibilityNeitherChangesTheActivePageNorRaisesEvents)
{
    // Unlike changeActivePage, this setter raises no events; the empty log below covers it as
    // well.
    pager.setActivePageIndex(2);
    dvd->setTabVisible(false);
    youTube->setTabVisible(false);
    // A hidden tab takes no room in the row and has an empty rectangle.
    EXPECT_TRUE(pager.tabRect(0).isEmpty());
    youTube->setTabVisible(true);
    dvd->setTabVisible(true);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(pager.activePageIndex(), 2);
    EXPECT_TRUE(config->isVisibleTo(&pager));
    // The row reads DVD, YouTube, Config from the start margin on, whatever order they appeared.
    EXPECT_EQ(pager.tabRect(0).left(), OfficePager::TabStartMargin);
    // QRect::right() is the last pixel inside the rectangle, so the next tab starts one further
    // on.
    EXPECT_EQ(pager.tabRect(1).left(), pager.tabRect(0).right() + 1);
    EXPECT_EQ(pager.tabRect(2).left(), pager.tabRect(1).right() + 1);
}

TEST_F(OfficePagerTest, TabClickOnlyRequestsThePage)
{
    // Page 0 stays active although its tab is hidden.
    dvd->setTabVisible(false);
    pager.show();
    QSignalSpy requested(&pager, &OfficePager::pageRequested);
    // With the first tab hidden, the first tab drawn belongs to page 1.
    QTest::mouseClick(&pager, Qt::LeftButton, {}, pager.tabRect(1).center());
    // tabRect takes the page index, not the place in the row, so this is the second tab drawn but
    // asks for page 2.
    QTest::mouseClick(&pager, Qt::LeftButton, {}, pager.tabRect(2).center());
    ASSERT_EQ(requested.count(), 2);
    EXPECT_EQ(requested.at(0).at(0).toInt(), 1);
    EXPECT_EQ(requested.at(1).at(0).toInt(), 2);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(pager.activePageIndex(), 0);
}

TEST_F(OfficePagerTest, PageListMenuListsShownTabsAndRequestsThePickedPage)
{
    EXPECT_EQ(pager.pageListButton()->toolTip(), "Page List");
    youTube->setTabVisible(false);
    // Rebuilt here so that the menu reflects the tab just hidden.
    pager.rebuildPageListMenu();
    const QList<QAction*> actions = pager.pageListMenu()->actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), "DVD");
    // The check mark stands at the active page.
    EXPECT_TRUE(actions[0]->isChecked());
    EXPECT_EQ(actions[1]->text(), "Config");

    QSignalSpy requested(&pager, &OfficePager::pageRequested);
    actions[1]->trigger();
    ASSERT_EQ(requested.count(), 1);
    // Config is entry 1 in the menu but page 2 in the pager; the request must carry the page
    // index.
    EXPECT_EQ(requested.at(0).at(0).toInt(), 2);
}

} // namespace
