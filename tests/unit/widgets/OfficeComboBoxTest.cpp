#include "widgets/OfficeComboBox.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

using namespace quorlin;

namespace {

class OfficeComboBoxTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        box.show();
        box.setFocus();
        box.setOnKeyPress([this](QObject* sender, char& key) {
            EXPECT_EQ(sender, &box);
            keys.push_back(key);
            // Setting the key to 0 swallows it; any other value is entered in its place.
            if (key == 13 || key == 'x')
                key = 0;
            else if (key == 'a')
                key = 'b';
        });
    }
    OfficeComboBox box{"cmbKeyword"};
    std::vector<int> keys;
};

TEST_F(OfficeComboBoxTest, EditableWithTwentyRowsAndNoItems)
{
    EXPECT_TRUE(box.isEditable());
    EXPECT_EQ(box.maxVisibleItems(), 20);
    EXPECT_EQ(box.count(), 0);
}

TEST_F(OfficeComboBoxTest, HookSeesEachCharacterFirstAndMaySwallowOrReplaceIt)
{
    QTest::keyClicks(&box, "cxa");
    EXPECT_EQ(keys, (std::vector<int>{'c', 'x', 'a'}));
    // The x is swallowed and the a becomes b, so "cxa" leaves "cb".
    EXPECT_EQ(box.currentText(), "cb");
}

TEST_F(OfficeComboBoxTest, SwallowedEnterReachesTheHookAsThirteenAndDoesNothingElse)
{
    QTest::keyClicks(&box, "dvd");
    QSignalSpy activated(&box, &QComboBox::activated);
    QSignalSpy returnPressed(box.lineEdit(), &QLineEdit::returnPressed);
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClick(&box, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(keys.back(), 13);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), 13), 2);
    EXPECT_EQ(box.currentText(), "dvd");
    // An Enter that got through would make an editable QComboBox add the text as an item and emit
    // activated.
    EXPECT_EQ(box.count(), 0);
    EXPECT_EQ(activated.count(), 0);
    EXPECT_EQ(returnPressed.count(), 0);
}

} // namespace
