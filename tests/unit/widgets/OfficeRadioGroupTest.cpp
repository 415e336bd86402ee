#include "widgets/OfficeRadioGroup.h"

#include "wincolor/WinColor.h"

#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace quorlin;

namespace {

// Nine names, so valid indices run from 0 to 8, with -1 for no item.
const QStringList themeNames{"Office 2003 Blue",    "Office 2003 Silver", "Office 2003 Olive",
                             "Office 2003 Classic", "Office 2007 Luna",   "Office 2007 Obsidian",
                             "Office 2007 Silver",  "Windows XP",         "Whidbey"};

struct Recorder
{
    int clicks = 0;
    // Starts at -2 because -1 is a real index value, meaning no item; -2 shows that the handler
    // has not run.
    int indexSeen = -2;
    QObject* sender = nullptr;
};

class OfficeRadioGroupTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        group.setItems(themeNames);
        group.setOnClick([this](QObject* sender) {
            ++rec.clicks;
            // Read inside the handler, so it shows whether the index was already updated when the
            // call came.
            rec.indexSeen = group.itemIndex();
            rec.sender = sender;
        });
    }

    // Finds the checked item from the buttons themselves, -1 if there is none, and fails the test
    // if more than one is checked.
    int checkedButton() const
    {
        int found = -1;
        for (int i = 0; i < group.count(); ++i)
            if (group.button(i)->isChecked()) {
                EXPECT_EQ(found, -1) << "two items checked";
                found = i;
            }
        return found;
    }

    OfficeRadioGroup group{"rbgTheme"};
    Recorder rec;
};

TEST_F(OfficeRadioGroupTest, ItemIndexSettingFollowsTheFrameworkRules)
{
    struct Step
    {
        int set;
        int expectedIndex;
        int expectedClicks;
    };
    // Each step starts from the state the one before left, and expectedClicks is a running total.
    const Step steps[] = {
        {3, 3, 1},              // a new item: checked and clicked
        {3, 3, 1},              // the current value: nothing
        {-1, -1, 1},            // back to nothing: only the check goes
        {99, 8, 2},             // clamped to the last item, which is new
        {12, 8, 2},             // clamps to the current item: nothing
        {-7, -1, 2},            // clamped to -1
        {-7, -1, 2},            // already -1
        {0, 0, 3},   {5, 5, 4}, // item to item
    };
    EXPECT_EQ(group.itemIndex(), -1);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.set);
        group.setItemIndex(s.set);
        EXPECT_EQ(group.itemIndex(), s.expectedIndex);
        EXPECT_EQ(checkedButton(), s.expectedIndex);
        EXPECT_EQ(rec.clicks, s.expectedClicks);
    }
    // The handler runs after the new index is in place and is told the group sent it.
    EXPECT_EQ(rec.indexSeen, 5);
    EXPECT_EQ(rec.sender, &group);
}

TEST_F(OfficeRadioGroupTest, UserClickSetsItemIndexAndFiresOnceOnlyForANewItem)
{
    group.resize(246, 227);
    group.show();
    QTest::mouseClick(group.button(6), Qt::LeftButton);
    EXPECT_EQ(group.itemIndex(), 6);
    EXPECT_EQ(rec.clicks, 1);
    EXPECT_EQ(rec.indexSeen, 6);

    // A second click on the same item leaves the count at 1.
    QTest::mouseClick(group.button(6), Qt::LeftButton);
    EXPECT_EQ(rec.clicks, 1);
    EXPECT_EQ(checkedButton(), 6) << "clicking the checked item must not clear it";

    QTest::mouseClick(group.button(1), Qt::LeftButton);
    EXPECT_EQ(group.itemIndex(), 1);
    EXPECT_EQ(checkedButton(), 1);
    EXPECT_EQ(rec.clicks, 2);
}

TEST_F(OfficeRadioGroupTest, HandlerErrorPropagatesOutOfSetItemIndex)
{
    group.setOnClick([](QObject*) { throw std::runtime_error("boom"); });
    EXPECT_THROW(group.setItemIndex(2), std::runtime_error);
    // The index is stored before the handler runs, so the new item stays selected even though the
    // handler threw.
    EXPECT_EQ(group.itemIndex(), 2);
}

TEST_F(OfficeRadioGroupTest, FrameIsDrawnSilverUntilABorderColorIsSet)
{
    group.resize(246, 66);
    const auto frameColour = [this] {
        // Samples the left edge at half height, here (0, 33), where the frame runs straight down.
        return toWinColor(group.grab().toImage().pixelColor(0, group.height() / 2));
    };
    EXPECT_EQ(frameColour(), 12632256u);
    group.setBorderColor(fromWinColor(11841710));
    EXPECT_EQ(frameColour(), 11841710u);
}

} // namespace
