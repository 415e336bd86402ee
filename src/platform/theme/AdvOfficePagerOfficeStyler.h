#pragma once

#include "theme/Styleable.h"

#include <QPointer>

class OfficePager;

// Colours of a page control: its tab row, tabs and pages.
class AdvOfficePagerOfficeStyler : public Styleable
{
  public:
    TTMSStyle style() const { return style_; }
    void applyTheme(TTMSStyle style) override;
    // Colours pager in the current theme from now on.
    void attach(OfficePager* pager);

  private:
    TTMSStyle style_ = TTMSStyle::tsOffice2007Obsidian;
    QPointer<OfficePager> pager_;
};
