/*
 * Checks that a theme set on the AdvAppStyler travels through a linked AdvFormStyler to what is
 * registered there. The fixture registers two recorders that write each applyTheme() call into a
 * shared log, so its tests can count calls and see their order. The last test builds the real
 * chain instead, where some widgets are registered directly and others hang on a styler of their
 * own, and compares their looks with the theme table. In both, the form styler is linked to the
 * app styler before the components are added.
 */
#include "theme/AdvAppStyler.h"
#include "theme/AdvFormStyler.h"
#include "theme/AdvToolBarOfficeStyler.h"
#include "theme/ThemeColors.h"
#include "theme/WidgetStyler.h"
#include "widgets/AdvPanel.h"
#include "widgets/CaptionStrip.h"
#include "widgets/GlowButton.h"
#include "widgets/OfficeComboBox.h"
#include "widgets/OfficePage.h"
#include "widgets/OfficePager.h"
#include "widgets/PopupMenu.h"
#include "wincolor/WinColor.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace quorlin;

namespace {

using enum TTMSStyle;

// Writes down each theme it is given, with its name, into a log shared by all.
class RecordingComponent : public Styleable
{
  public:
    RecordingComponent(std::string name, std::vector<std::string>& log)
        : name_(std::move(name)), log_(log)
    {
    }
    void applyTheme(TTMSStyle style) override
    {
        // The entry uses the enum's number, so tsOffice2007Silver given to "first" reads
        // "first:9".
        log_.push_back(name_ + ":" + std::to_string(static_cast<int>(style)));
    }

  private:
    std::string name_;
    std::vector<std::string>& log_;
};

class StylerPropagationTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        formStyler.setAppStyle(&appStyler);
        formStyler.addComponent(first);
        formStyler.addComponent(second);
        log.clear(); // registration styles them in the design theme; tested on its own
    }

    // The order of these members matters. The log comes before the recorders because they hold a
    // reference to it, and the form styler comes last so that it is destroyed first, while the
    // recorders and the app styler it is linked to still exist.
    std::vector<std::string> log;
    RecordingComponent first{"first", log};
    RecordingComponent second{"second", log};
    AdvAppStyler appStyler;
    AdvFormStyler formStyler;
};

TEST_F(StylerPropagationTest, SameStyleDoesNothingNewStyleReachesEveryComponentOnce)
{
    EXPECT_EQ(appStyler.style(), tsOffice2007Obsidian);
    // Obsidian is already the current style, so this is no change and nobody is called.
    appStyler.setStyle(tsOffice2007Obsidian);
    EXPECT_TRUE(log.empty());

    appStyler.setStyle(tsOffice2007Silver);
    EXPECT_EQ(formStyler.style(), tsOffice2007Silver);
    EXPECT_EQ(log, (std::vector<std::string>{"first:9", "second:9"}));

    appStyler.setStyle(tsOffice2007Silver);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(StylerPropagationTest, CustomIsHandedOnButNotApplied)
{
    // tsCustom has no colours, and themeColors() throws for it. The form styler therefore takes
    // over the style but leaves its components as they are.
    appStyler.setStyle(tsCustom);
    EXPECT_EQ(formStyler.style(), tsCustom);
    EXPECT_TRUE(log.empty());
    // The style in between was tsCustom, so going back to Obsidian counts as a change and both
    // recorders are called, although Obsidian was the last theme they were given.
    appStyler.setStyle(tsOffice2007Obsidian);
    EXPECT_EQ(log, (std::vector<std::string>{"first:5", "second:5"}));
}

TEST_F(StylerPropagationTest, RegistrationStylesInTheCurrentThemeAndUnlinkedStylerHearsNothing)
{
    RecordingComponent late{"late", log};
    // Only the newcomer is styled, in the form styler's current theme. An entry from "first" or
    // "second" here would mean that registering one component restyles them all.
    formStyler.addComponent(late);
    EXPECT_EQ(log, std::vector<std::string>{"late:5"});

    log.clear();
    // Unlinking does not reset anything: the form styler stays in the last theme it heard of,
    // Obsidian, while the app styler moves on.
    formStyler.setAppStyle(nullptr);
    appStyler.setStyle(tsWhidbey);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(formStyler.style(), tsOffice2007Obsidian);
}

TEST_F(StylerPropagationTest, AppStylerOutlivedByNothingDanglingWhenFormStylerGoesFirst)
{
    {
        // For a moment two form stylers are linked to one app styler. When this one ends at the
        // closing brace its link must go with it, while the fixture's styler stays linked and
        // still passes theme 6 on.
        AdvFormStyler shortLived;
        shortLived.setAppStyle(&appStyler);
    }
    appStyler.setStyle(tsWindowsXP); // must not reach the destroyed styler
    EXPECT_EQ(log, (std::vector<std::string>{"first:6", "second:6"}));
}

// The window's whole chain: the app styler's theme ends on the strip, pager, panels, menu,
// button and combo box.
TEST(StyledWindowTest, ThemeReachesEveryStyledWidgetThroughItsStyler)
{
    CaptionStrip strip("ToolPager");
    OfficePager pager("OfficePager");
    auto* page = new OfficePage("tabDVD", "DVD");
    pager.addPage(page);
    AdvPanel styledPanel("pnlYouTubeVideo");
    // Attached to no styler and never registered, so it must still have the base look after the
    // theme changes.
    AdvPanel plainPanel("pnlYouTubeResults");
    PopupMenu menu("AdvPopupMenu1");
    GlowButton button("btnSearch");
    OfficeComboBox combo("cmbKeyword");

    AdvToolBarOfficeStyler toolBarStyler;
    AdvOfficePagerOfficeStyler pagerStyler;
    AdvPanelStyler panelStyler;
    AdvMenuOfficeStyler menuStyler;
    // These four widgets are reached in two steps: the form styler themes the styler, and the
    // styler themes the widget attached to it. The button and the combo box are registered
    // themselves.
    toolBarStyler.attach(&strip);
    pagerStyler.attach(&pager);
    panelStyler.attach(&styledPanel);
    menuStyler.attach(&menu);

    AdvAppStyler appStyler;
    AdvFormStyler formStyler;
    formStyler.setAppStyle(&appStyler);
    formStyler.addComponent(&button);
    formStyler.addComponent(&combo);
    formStyler.addComponent(toolBarStyler);
    formStyler.addComponent(pagerStyler);
    formStyler.addComponent(panelStyler);
    formStyler.addComponent(menuStyler);

    // Design look: Obsidian everywhere styled, caption glyphs black.
    const ThemeColors& obsidian = themeColors(tsOffice2007Obsidian);
    EXPECT_EQ(strip.look().color, obsidian.caption.color);
    EXPECT_EQ(toWinColor(strip.textColor()), clBlack);
    EXPECT_EQ(pager.look().tabRowColor, obsidian.pager.tabRowColor);

    appStyler.setStyle(tsOffice2003Olive);
    const ThemeColors& olive = themeColors(tsOffice2003Olive);
    EXPECT_EQ(strip.look().color, olive.caption.color);
    EXPECT_EQ(toWinColor(strip.textColor()), clBlack) << "caption text is copied by the owner";
    EXPECT_EQ(pager.look().tabRowColor, olive.pager.tabRowColor);
    EXPECT_EQ(styledPanel.look().color, olive.panel.color);
    EXPECT_EQ(plainPanel.look().color, AdvPanel::baseLook().color);
    EXPECT_EQ(menu.look().backgroundColor, olive.menu.backgroundColor);
    EXPECT_EQ(button.look().colorTo, olive.button.colorTo);
    EXPECT_EQ(combo.look().borderColor, olive.combo.borderColor);

    // The theme leaves the caption text black, so the tab text colour has to be copied over by
    // hand after a change. The strip shows it at once, without another setStyle().
    toolBarStyler.setPagerCaptionTextColor(toolBarStyler.TabAppearance().TextColor);
    EXPECT_EQ(strip.textColor(), olive.pager.tabTextColor);

    // A widget that is gone is skipped, not touched.
    std::unique_ptr<GlowButton> gone = std::make_unique<GlowButton>("gone");
    formStyler.addComponent(gone.get());
    // The button is destroyed while still registered. The next setStyle() has to pass over its
    // entry and still reach the living components, which the check on the first button shows.
    gone.reset();
    appStyler.setStyle(tsWhidbey);
    EXPECT_EQ(button.look().colorTo, themeColors(tsWhidbey).button.colorTo);
}

} // namespace
