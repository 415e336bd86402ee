/*
 * Holds a single pager: attaching another replaces it, and null is accepted because applyTheme
 * checks before colouring.
 */
#include "theme/AdvOfficePagerOfficeStyler.h"

#include "theme/ThemeColors.h"
#include "widgets/OfficePager.h"

void AdvOfficePagerOfficeStyler::applyTheme(TTMSStyle style)
{
    style_ = style;
    if (pager_)
        pager_->setLook(themeColors(style).pager);
}

void AdvOfficePagerOfficeStyler::attach(OfficePager* pager)
{
    pager_ = pager;
    applyTheme(style_);
}
