#pragma once

#include "theme/Styleable.h"

#include <QPointer>
#include <vector>

class AdvPanel;

// Colours the panels attached to it; panels without a styler keep their base look.
class AdvPanelStyler : public Styleable
{
  public:
    TTMSStyle style() const { return style_; }
    void applyTheme(TTMSStyle style) override;
    void attach(AdvPanel* panel);

  private:
    TTMSStyle style_ = TTMSStyle::tsOffice2007Obsidian;
    std::vector<QPointer<AdvPanel>> panels_;
};
