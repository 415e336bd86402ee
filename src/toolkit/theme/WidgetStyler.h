#pragma once

#include "theme/Styleable.h"
#include "theme/ThemeColors.h"

#include <QPointer>
#include <vector>

namespace quorlin {

// Colours the widgets attached to it with one part of each theme's colour set: every widget of
// kind Widget takes the look that Look picks (a member of ThemeColors, such as
// &ThemeColors::menu) through its setLook. Widgets are tracked: once destroyed they are skipped.
// The named stylers below are this one for their kind of widget; their members are made in
// Its name comes from the Windows design: see docs/glossary.md.
// WidgetStyler.cpp, where the widgets are known.
template <typename Widget, auto Look> class WidgetStyler : public Styleable
{
  public:
    // Starts in style; tsCustom has no colours, so widgets attached meanwhile keep theirs.
    explicit WidgetStyler(TTMSStyle style = TTMSStyle::tsOffice2007Obsidian);

    TTMSStyle style() const { return style_; }
    // Colours every attached widget in style (not tsCustom).
    void applyTheme(TTMSStyle style) override;
    // Colours widget in the current style, and in every style from now on.
    void attach(Widget* widget);

  private:
    TTMSStyle style_;
    std::vector<QPointer<Widget>> widgets_;
};

class AdvPanel;
class GlowButton;
class OfficeComboBox;
class OfficePager;
class PopupMenu;

using AdvMenuOfficeStyler = WidgetStyler<PopupMenu, &ThemeColors::menu>;
// Panels without a styler keep their base look.
using AdvPanelStyler = WidgetStyler<AdvPanel, &ThemeColors::panel>;
// A page control's tab row, tabs and pages.
using AdvOfficePagerOfficeStyler = WidgetStyler<OfficePager, &ThemeColors::pager>;
// The form styler's own stylers of the glow button and the combo box.
using GlowButtonStyler = WidgetStyler<GlowButton, &ThemeColors::button>;
using OfficeComboBoxStyler = WidgetStyler<OfficeComboBox, &ThemeColors::combo>;

extern template class WidgetStyler<PopupMenu, &ThemeColors::menu>;
extern template class WidgetStyler<AdvPanel, &ThemeColors::panel>;
extern template class WidgetStyler<OfficePager, &ThemeColors::pager>;
extern template class WidgetStyler<GlowButton, &ThemeColors::button>;
extern template class WidgetStyler<OfficeComboBox, &ThemeColors::combo>;

} // namespace quorlin
