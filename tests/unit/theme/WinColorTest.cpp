/*
 * Checks the conversion between 0xBBGGRR numbers and QColor in both directions; 13616833 is
 * 0xCFC6C1, for instance, so its lowest byte, C1, must come out as red, and mixing up red and blue
 * would fail.
 */
#include "wincolor/WinColor.h"

#include <gtest/gtest.h>

using namespace quorlin;

namespace {

TEST(WinColorTest, BlueGreenRedValuesBecomeColours)
{
    struct Case
    {
        quint32 win;
        QColor rgb;
    };
    const Case cases[] = {
        {clBlack, QColor(0, 0, 0)},           {clWhite, QColor(255, 255, 255)},
        {clSilver, QColor(192, 192, 192)},    {0x0000FF, QColor(255, 0, 0)},
        {0xFF0000, QColor(0, 0, 255)},        {13616833, QColor(0xC1, 0xC6, 0xCF)},
        {11841710, QColor(0xAE, 0xB0, 0xB4)}, {7485192, QColor(0x08, 0x37, 0x72)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.win);
        EXPECT_EQ(fromWinColor(c.win), c.rgb);
        EXPECT_EQ(toWinColor(c.rgb), c.win);
    }
    EXPECT_EQ(clSilver, 12632256u);
}

} // namespace
