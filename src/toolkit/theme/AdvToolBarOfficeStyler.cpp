/*
 * Splits a theme's colours into page, tab and caption groups and pushes the caption group to an
 * attached strip. Theme changes, a new caption text colour and attaching a strip all end in
 * restyleStrip.
 */
#include "theme/AdvToolBarOfficeStyler.h"

#include "theme/ThemeColors.h"
#include "widgets/CaptionStrip.h"
#include "wincolor/WinColor.h"

namespace quorlin {

AdvToolBarOfficeStyler::AdvToolBarOfficeStyler()
{
    applyTheme(TTMSStyle::tsOffice2007Obsidian);
    // These must follow applyTheme, which replaces the page and tab groups whole. 11841710 is
    // 0xB4B0AE with blue first, the same colour as 0xAEB0B4 in the Obsidian palette.
    page_.BorderColor = fromWinColor(11841710);
    tab_.TextColor = fromWinColor(clWhite);
    caption_.TextColor = fromWinColor(clBlack);
}

void AdvToolBarOfficeStyler::applyTheme(TTMSStyle style)
{
    style_ = style;
    const ThemeColors& colors = themeColors(style);
    page_ = {colors.pager.pageBorderColor, colors.pager.pageColor};
    tab_ = {colors.pager.tabTextColor, colors.pager.tabTextColorSelected, colors.pager.tabColor,
            colors.pager.tabColorSelected, colors.pager.tabColorHot};
    caption_.Color = colors.caption.color;
    caption_.ColorTo = colors.caption.colorTo;
    restyleStrip();
}

void AdvToolBarOfficeStyler::setPagerCaptionTextColor(const QColor& color)
{
    caption_.TextColor = color;
    restyleStrip();
}

void AdvToolBarOfficeStyler::attach(CaptionStrip* strip)
{
    strip_ = strip;
    restyleStrip();
}

void AdvToolBarOfficeStyler::restyleStrip()
{
    // The pointer is null before attach and again once the strip is destroyed.
    if (!strip_)
        return;
    strip_->setLook({caption_.Color, caption_.ColorTo});
    strip_->setTextColor(caption_.TextColor);
}

} // namespace quorlin
