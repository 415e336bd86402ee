/*
 * Remembers one theme and a list of menus held through QPointer, so a destroyed menu reads as
 * null, not dangling.
 */
#pragma once

#include "theme/Styleable.h"

#include <QPointer>
#include <vector>

class PopupMenu;

// Colours the popup menus attached to it.
class AdvMenuOfficeStyler : public Styleable
{
  public:
    TTMSStyle style() const { return style_; }
    void applyTheme(TTMSStyle style) override;
    void attach(PopupMenu* menu);

  private:
    TTMSStyle style_ = TTMSStyle::tsOffice2007Obsidian;
    std::vector<QPointer<PopupMenu>> menus_;
};
