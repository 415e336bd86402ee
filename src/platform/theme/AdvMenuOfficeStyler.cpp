/*
 * Gives the theme's menu look to each menu on attaching, and again to the surviving ones whenever
 * the theme changes.
 */
#include "theme/AdvMenuOfficeStyler.h"

#include "theme/ThemeColors.h"
#include "widgets/PopupMenu.h"

void AdvMenuOfficeStyler::applyTheme(TTMSStyle style)
{
    style_ = style;
    for (const auto& menu : menus_)
        if (menu)
            menu->setLook(themeColors(style).menu);
}

void AdvMenuOfficeStyler::attach(PopupMenu* menu)
{
    menus_.emplace_back(menu);
    menu->setLook(themeColors(style_).menu);
}
