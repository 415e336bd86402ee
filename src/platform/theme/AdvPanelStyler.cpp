/*
 * Recolours the attached panels on each theme change, skipping destroyed ones, whose entries stay
 * in the list as null.
 */
#include "theme/AdvPanelStyler.h"

#include "theme/ThemeColors.h"
#include "widgets/AdvPanel.h"

void AdvPanelStyler::applyTheme(TTMSStyle style)
{
    style_ = style;
    for (const auto& panel : panels_)
        if (panel)
            panel->setLook(themeColors(style).panel);
}

void AdvPanelStyler::attach(AdvPanel* panel)
{
    panels_.emplace_back(panel);
    panel->setLook(themeColors(style_).panel);
}
