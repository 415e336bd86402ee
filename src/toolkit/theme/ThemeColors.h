#pragma once

#include "theme/TTMSStyle.h"
#include "widgets/WidgetLooks.h"

#include <QColor>

namespace quorlin {

// One theme's colour set, for every kind of themed component.
struct ThemeColors
{
    CaptionLook caption;
    QColor captionTextColor;
    PagerLook pager; // also the tool-bar styler's page and tab colours
    PanelLook panel;
    ButtonLook button;
    ComboLook combo;
    MenuLook menu;
};

// The colours of a theme. tsCustom has no colour set of its own: it throws std::invalid_argument.
const ThemeColors& themeColors(TTMSStyle style);

} // namespace quorlin
