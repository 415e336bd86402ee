#include "widgets/WidgetsAccessible.h"

#include "widgets/CaptionButton.h"
#include "widgets/CaptionStrip.h"
#include "widgets/OfficePage.h"
#include "widgets/OfficePager.h"
#include "widgets/OfficeRadioGroup.h"

#include <QAccessible>
#include <QDialog>
#include <QRadioButton>
#include <QSignalSpy>
#include <QToolButton>
#include <gtest/gtest.h>
#include <vector>

using namespace quorlin;

namespace {

QAccessibleInterface* of(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

std::vector<std::pair<QAccessible::Role, QString>> rolesAndNames(QAccessibleInterface* parent)
{
    std::vector<std::pair<QAccessible::Role, QString>> read;
    for (int i = 0; i < parent->childCount(); ++i)
        read.emplace_back(parent->child(i)->role(), parent->child(i)->text(QAccessible::Name));
    return read;
}

QStringList selectedTabs(QAccessibleInterface* row)
{
    QStringList names;
    for (int i = 0; i < row->childCount(); ++i)
        if (row->child(i)->state().selected)
            names << row->child(i)->text(QAccessible::Name);
    return names;
}

class PagerAccessibilityTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        pager.resize(276, 571);
        for (OfficePage* page : {dvd, youTube, config})
            pager.addPage(page);
        // The owner's part: a request changes the page.
        QObject::connect(&pager, &OfficePager::pageRequested, &pager,
                         [this](int index) { pager.changeActivePage(index); });
        pager.show();
    }
    QAccessibleInterface* tabRow() { return of(&pager)->child(0); }

    OfficePager pager{"OfficePager"};
    OfficePage* dvd = new OfficePage("tabDVD", "DVD");
    OfficePage* youTube = new OfficePage("tabYouTube", "YouTube");
    OfficePage* config = new OfficePage("tabConfig", "Config");
};

TEST_F(PagerAccessibilityTest, TheTabRowIsAPageTabListOfTheTabsThatShow)
{
    QAccessibleInterface* row = tabRow();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->role(), QAccessible::PageTabList);
    using Read = std::vector<std::pair<QAccessible::Role, QString>>;
    EXPECT_EQ(rolesAndNames(row), (Read{{QAccessible::PageTab, "DVD"},
                                        {QAccessible::PageTab, "YouTube"},
                                        {QAccessible::PageTab, "Config"}}));
    dvd->setTabVisible(false);
    EXPECT_EQ(rolesAndNames(row),
              (Read{{QAccessible::PageTab, "YouTube"}, {QAccessible::PageTab, "Config"}}));
    dvd->setTabVisible(true);
    EXPECT_EQ(row->childCount(), 3);
}

TEST_F(PagerAccessibilityTest, TreeLinksAgreeBothWaysAndTabsSitWhereTheyAreDrawn)
{
    QAccessibleInterface* pagerIface = of(&pager);
    QAccessibleInterface* row = tabRow();
    EXPECT_EQ(row->parent(), pagerIface);
    EXPECT_EQ(pagerIface->indexOfChild(row), 0);
    for (int i = 0; i < row->childCount(); ++i) {
        QAccessibleInterface* tab = row->child(i);
        EXPECT_EQ(tab->parent(), row);
        EXPECT_EQ(row->indexOfChild(tab), i);
        const QRect drawn = pager.tabRect(i);
        EXPECT_EQ(tab->rect(), QRect(pager.mapToGlobal(drawn.topLeft()), drawn.size()));
        const QPoint middle = tab->rect().center();
        EXPECT_EQ(row->childAt(middle.x(), middle.y()), tab);
    }
    // The pager's own widgets follow the tab row, each at the index it reports.
    EXPECT_EQ(pagerIface->childCount(), 1 + 4); // the page-list button and three pages
    for (QWidget* w : std::initializer_list<QWidget*>{pager.pageListButton(), dvd, config}) {
        const int index = pagerIface->indexOfChild(of(w));
        ASSERT_GT(index, 0);
        EXPECT_EQ(pagerIface->child(index), of(w));
        EXPECT_EQ(of(w)->parent(), pagerIface);
    }
}

TEST_F(PagerAccessibilityTest, TheShownPageIsSelectedAndAPressAsksForItsPage)
{
    QAccessibleInterface* row = tabRow();
    EXPECT_EQ(selectedTabs(row), QStringList{"DVD"});
    QSignalSpy requests(&pager, &OfficePager::pageRequested);
    QAccessibleInterface* configTab = row->child(2);
    ASSERT_TRUE(configTab->actionInterface());
    EXPECT_EQ(configTab->actionInterface()->actionNames(),
              QStringList{QAccessibleActionInterface::pressAction()});
    configTab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(requests.count(), 1);
    EXPECT_EQ(requests.at(0).at(0).toInt(), 2);
    EXPECT_EQ(pager.activePage(), config);
    EXPECT_EQ(selectedTabs(row), QStringList{"Config"});

    // A design-time choice moves the selection too.
    pager.setActivePageIndex(1);
    EXPECT_EQ(selectedTabs(row), QStringList{"YouTube"});
}

TEST_F(PagerAccessibilityTest, ARefusedChangeLeavesTheSelectionWhereItWas)
{
    pager.setOnChanging([](OfficePager*, int, int, bool& allow) { allow = false; });
    tabRow()->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(selectedTabs(tabRow()), QStringList{"DVD"});
}

TEST(RadioGroupAccessibility, AGroupNamedByItsCaptionOfRadioButtonsCheckedAsItsIndexSays)
{
    OfficeRadioGroup group("rbgPosition");
    group.setCaption("Position");
    group.setItems({"Left side of screen", "Right side of &screen"});
    int clicks = 0;
    group.setOnClick([&](QObject*) { ++clicks; });
    QAccessibleInterface* iface = of(&group);
    EXPECT_EQ(iface->role(), QAccessible::Grouping);
    EXPECT_EQ(iface->text(QAccessible::Name), "Position");
    using Read = std::vector<std::pair<QAccessible::Role, QString>>;
    EXPECT_EQ(rolesAndNames(iface), (Read{{QAccessible::RadioButton, "Left side of screen"},
                                          {QAccessible::RadioButton, "Right side of screen"}}));

    const auto checked = [&] {
        std::vector<bool> read;
        for (int i = 0; i < group.count(); ++i)
            read.push_back(of(group.button(i))->state().checked);
        return read;
    };
    EXPECT_EQ(checked(), (std::vector<bool>{false, false})); // ItemIndex -1: nothing chosen
    group.setItemIndex(0);
    EXPECT_EQ(checked(), (std::vector<bool>{true, false}));
    clicks = 0;

    QAccessibleActionInterface* right = of(group.button(1))->actionInterface();
    ASSERT_TRUE(right);
    EXPECT_TRUE(right->actionNames().contains(QAccessibleActionInterface::pressAction()));
    right->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(group.itemIndex(), 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(checked(), (std::vector<bool>{false, true}));
    right->doAction(QAccessibleActionInterface::pressAction()); // the checked one: no change
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(checked(), (std::vector<bool>{false, true}));
}

TEST(GlyphButtonNames, EachButtonThatShowsOnlyAGlyphHasAName)
{
    CaptionStrip strip("ToolPager");
    OfficePager pager("OfficePager");
    const std::vector<std::pair<QWidget*, QString>> cases = {
        {strip.minimizeButton(), "Minimize"},
        {strip.maximizeButton(), "Maximize"},
        {strip.closeButton(), "Close"},
        {pager.pageListButton(), "Page List"},
    };
    for (const auto& [button, name] : cases)
        EXPECT_EQ(of(button)->text(QAccessible::Name), name);
}

class Form : public QWidget
{
  public:
    using QWidget::QWidget;
};

TEST(FormAccessibility, ATopLevelFormIsAWindowAndOtherWidgetsKeepTheirRoles)
{
    installWidgetsAccessibility();
    Form form;
    form.setWindowTitle("Quorlin Player");
    QWidget plain;
    Form inside(&form);
    QDialog dialog;
    EXPECT_EQ(of(&form)->role(), QAccessible::Window);
    EXPECT_EQ(of(&form)->text(QAccessible::Name), "Quorlin Player");
    EXPECT_EQ(of(&plain)->role(), QAccessible::Window);
    EXPECT_EQ(of(&inside)->role(), QAccessible::Client);
    EXPECT_EQ(of(&dialog)->role(), QAccessible::Dialog);
}

} // namespace
