#include "widgets/CaptionStrip.h"

#include "widgets/CaptionButton.h"

#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace quorlin;

namespace {

class CaptionStripTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        strip.resize(276, 40);
        strip.show();
    }
    CaptionStrip strip{"ToolPager"};
};

TEST_F(CaptionStripTest, ButtonsSitAtTheRightEndWithTheMaximizeDisabled)
{
    // SetUp asked for a height of 40, but the strip keeps to 27.
    EXPECT_EQ(strip.height(), 27);
    // Placed from the right end: a margin of 6, buttons 16 wide, gaps of 2. At width 276 that puts
    // close at x 254, maximize at 236 and minimize at 218.
    EXPECT_EQ(strip.closeButton()->geometry(), QRect(276 - 6 - 16, 4, 16, 16));
    EXPECT_EQ(strip.maximizeButton()->geometry(), QRect(276 - 6 - 16 - 2 - 16, 4, 16, 16));
    EXPECT_EQ(strip.minimizeButton()->geometry(), QRect(276 - 6 - 3 * 16 - 2 * 2, 4, 16, 16));
    EXPECT_TRUE(strip.maximizeButton()->isVisible());
    EXPECT_FALSE(strip.maximizeButton()->isEnabled());

    strip.resize(270, 27);
    EXPECT_EQ(strip.closeButton()->x(), 270 - 6 - 16);
}

TEST_F(CaptionStripTest, ButtonClicksAndSystemMenuRaiseTheirSignals)
{
    QSignalSpy closes(&strip, &CaptionStrip::closeClicked);
    QSignalSpy minimizes(&strip, &CaptionStrip::minButtonClicked);
    QSignalSpy moves(&strip, &CaptionStrip::moveRequested);
    QTest::mouseClick(strip.minimizeButton(), Qt::LeftButton);
    // The maximize button is disabled, so this click must add nothing to the counts.
    QTest::mouseClick(strip.maximizeButton(), Qt::LeftButton);
    QTest::mouseClick(strip.closeButton(), Qt::LeftButton);
    EXPECT_EQ(minimizes.count(), 1);
    EXPECT_EQ(closes.count(), 1);

    QStringList texts;
    for (QAction* a : strip.systemMenu()->actions())
        if (!a->isSeparator())
            texts << a->text();
    EXPECT_EQ(texts, (QStringList{"Move", "Minimize", "Close"}));
    // Triggering the whole menu raises each signal once more, so close and minimize go from 1 to 2
    // and move from 0 to 1.
    for (QAction* a : strip.systemMenu()->actions())
        a->trigger();
    EXPECT_EQ(moves.count(), 1);
    EXPECT_EQ(minimizes.count(), 2);
    EXPECT_EQ(closes.count(), 2);
}

TEST_F(CaptionStripTest, GlyphsAreDrawnInTheTextColor)
{
    // One pixel of exactly this colour within the close button is enough, so blended edge pixels
    // do not matter.
    const auto glyphHas = [this](QColor colour) {
        const QImage image = strip.grab().toImage();
        const QRect r = strip.closeButton()->geometry();
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (image.pixelColor(x, y) == colour)
                    return true;
        return false;
    };
    // Both colours of the look are the same grey, so black or white found in the button comes from
    // the glyph.
    strip.setLook({Qt::darkGray, Qt::darkGray});
    EXPECT_TRUE(glyphHas(Qt::black));
    strip.setTextColor(Qt::white);
    EXPECT_TRUE(glyphHas(Qt::white));
    EXPECT_FALSE(glyphHas(Qt::black));
}

} // namespace
