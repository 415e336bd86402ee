/*
 * Checks the colour table behind the themes and the toolbar styler that takes values from it.
 * Colours are compared as the numbers toWinColor() gives, which can be put into sets: nine themes
 * must leave nine different entries, so two themes sharing a colour make the set too small. The
 * styler is then led through all nine themes and back to the design theme.
 */
#include "theme/AdvToolBarOfficeStyler.h"
#include "theme/ThemeColors.h"
#include "wincolor/WinColor.h"

#include <gtest/gtest.h>
#include <set>
#include <stdexcept>
#include <utility>

using namespace quorlin;

namespace {

// tsCustom is left out because it has no colours. Its ordinal, 8, lies between those of
// tsWindowsXP and tsOffice2007Silver, so counting through the numbers instead of using this list
// would run into it.
const TTMSStyle allThemes[] = {
    TTMSStyle::tsOffice2003Blue,    TTMSStyle::tsOffice2003Silver, TTMSStyle::tsOffice2003Olive,
    TTMSStyle::tsOffice2003Classic, TTMSStyle::tsOffice2007Luna,   TTMSStyle::tsOffice2007Obsidian,
    TTMSStyle::tsOffice2007Silver,  TTMSStyle::tsWindowsXP,        TTMSStyle::tsWhidbey};

TEST(ThemeTableTest, OrdinalsAreThePacksOnes)
{
    EXPECT_EQ(static_cast<int>(TTMSStyle::tsOffice2007Obsidian), 5);
    EXPECT_EQ(static_cast<int>(TTMSStyle::tsWindowsXP), 6);
    EXPECT_EQ(static_cast<int>(TTMSStyle::tsCustom), 8);
    EXPECT_EQ(static_cast<int>(TTMSStyle::tsOffice2007Silver), 9);
}

TEST(ThemeTableTest, EachThemeLooksDifferentAndCustomHasNoColours)
{
    std::set<quint32> captions, tabRows, panels, buttons;
    for (TTMSStyle style : allThemes) {
        const ThemeColors& c = themeColors(style);
        captions.insert(toWinColor(c.caption.color));
        tabRows.insert(toWinColor(c.pager.tabRowColor));
        panels.insert(toWinColor(c.panel.colorTo));
        buttons.insert(toWinColor(c.button.colorTo));
    }
    EXPECT_EQ(captions.size(), 9u);
    EXPECT_EQ(tabRows.size(), 9u);
    EXPECT_EQ(panels.size(), 9u);
    EXPECT_EQ(buttons.size(), 9u);
    EXPECT_THROW(themeColors(TTMSStyle::tsCustom), std::invalid_argument);
}

TEST(ThemeTableTest, ToolBarStylerTakesEachThemesBorderAndTabTextButNotTheCaptionText)
{
    AdvToolBarOfficeStyler styler;
    // A new styler already has the Obsidian values before any applyTheme(). 11841710 is 0xB4B0AE
    // with blue in the high byte, which is red AE, green B0, blue B4.
    EXPECT_EQ(toWinColor(styler.PageAppearance().BorderColor), 11841710u);
    EXPECT_EQ(toWinColor(styler.TabAppearance().TextColor), clWhite);
    EXPECT_EQ(toWinColor(styler.PagerCaption().TextColor), clBlack);

    std::set<quint32> borders;
    std::set<std::pair<quint32, quint32>> pairs;
    for (TTMSStyle style : allThemes) {
        styler.applyTheme(style);
        borders.insert(toWinColor(styler.PageAppearance().BorderColor));
        pairs.insert({toWinColor(styler.PageAppearance().BorderColor),
                      toWinColor(styler.TabAppearance().TextColor)});
        // Black in each theme: the styler leaves the caption text to its owner, who may copy the
        // tab text colour into it.
        EXPECT_EQ(toWinColor(styler.PagerCaption().TextColor), clBlack);
    }
    EXPECT_EQ(borders.size(), 9u);
    EXPECT_EQ(pairs.size(), 9u);

    // Back to the design theme gives the design values again.
    styler.applyTheme(TTMSStyle::tsOffice2007Obsidian);
    // The same styler object was last in tsWhidbey, so a value that applyTheme() failed to replace
    // would show up here.
    EXPECT_EQ(toWinColor(styler.PageAppearance().BorderColor), 11841710u);
    EXPECT_EQ(toWinColor(styler.TabAppearance().TextColor), clWhite);
}

} // namespace
