#include "widgets/AdvPanel.h"

#include "wincolor/WinColor.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace quorlin;

namespace {

// Gradients move a little within one pixel row; close is good enough at the ends.
bool near(const QColor& a, quint32 winColor)
{
    const QColor b = fromWinColor(winColor);
    return std::abs(a.red() - b.red()) <= 6 && std::abs(a.green() - b.green()) <= 6 &&
           std::abs(a.blue() - b.blue()) <= 6;
}

TEST(AdvPanelTest, BaseLookPaintsTheSharedGradientsAndBorder)
{
    AdvPanel panel("pnlYouTubeKeyword");
    panel.resize(270, 31);
    const QImage image = panel.grab().toImage();
    EXPECT_EQ(toWinColor(image.pixelColor(0, 0)), 16765615u); // border
    EXPECT_TRUE(near(image.pixelColor(5, 1), 13616833));      // gradient start
    EXPECT_TRUE(near(image.pixelColor(5, 15), 12958644));     // gradient end, mirror start
    EXPECT_TRUE(near(image.pixelColor(5, 29), 15527141));     // mirror end
    EXPECT_EQ(panel.font().family(), "MS Sans Serif");
    EXPECT_EQ(panel.font().pixelSize(), 11);
    EXPECT_EQ(toWinColor(panel.palette().color(QPalette::WindowText)), 7485192u);
}

} // namespace
