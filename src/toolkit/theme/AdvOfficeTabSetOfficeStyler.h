#pragma once

#include "theme/Styleable.h"
#include "widgets/WidgetLooks.h"

namespace quorlin {

// A tab-set styler: keeps a theme's tab colours for a tab set. The window has no tab set, so
// this one only follows the theme.
class AdvOfficeTabSetOfficeStyler : public Styleable
{
  public:
    AdvOfficeTabSetOfficeStyler();

    TTMSStyle style() const { return style_; }
    const PagerLook& look() const { return look_; }
    void applyTheme(TTMSStyle style) override;

  private:
    TTMSStyle style_ = TTMSStyle::tsOffice2007Obsidian;
    PagerLook look_;
};

} // namespace quorlin
