/*
 * Looks up the tab colours of the current theme and keeps a copy, starting with the default style.
 */
#include "theme/AdvOfficeTabSetOfficeStyler.h"

#include "theme/ThemeColors.h"

namespace quorlin {

AdvOfficeTabSetOfficeStyler::AdvOfficeTabSetOfficeStyler()
{
    applyTheme(style_);
}

void AdvOfficeTabSetOfficeStyler::applyTheme(TTMSStyle style)
{
    style_ = style;
    look_ = themeColors(style).pager;
}

} // namespace quorlin
