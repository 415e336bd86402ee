/*
 * Gives widgets the part of a theme's colours that Look selects, on attaching and again at each
 * theme change. The template bodies are here, so the instantiations at the end supply what the
 * header declares extern.
 */
#include "theme/WidgetStyler.h"

#include "widgets/AdvPanel.h"
#include "widgets/GlowButton.h"
#include "widgets/OfficeComboBox.h"
#include "widgets/OfficePager.h"
#include "widgets/PopupMenu.h"

namespace quorlin {

template <typename Widget, auto Look>
WidgetStyler<Widget, Look>::WidgetStyler(TTMSStyle style) : style_(style)
{
}

template <typename Widget, auto Look> void WidgetStyler<Widget, Look>::applyTheme(TTMSStyle style)
{
    style_ = style;
    // A destroyed widget's entry stays in the list as a null pointer.
    for (const QPointer<Widget>& widget : widgets_)
        if (widget)
            widget->setLook(themeColors(style).*Look);
}

template <typename Widget, auto Look> void WidgetStyler<Widget, Look>::attach(Widget* widget)
{
    widgets_.emplace_back(widget);
    if (style_ != TTMSStyle::tsCustom)
        widget->setLook(themeColors(style_).*Look);
}

// A new kind of widget needs its line here too, or its styler fails to link.
template class WidgetStyler<PopupMenu, &ThemeColors::menu>;
template class WidgetStyler<AdvPanel, &ThemeColors::panel>;
template class WidgetStyler<OfficePager, &ThemeColors::pager>;
template class WidgetStyler<GlowButton, &ThemeColors::button>;
template class WidgetStyler<OfficeComboBox, &ThemeColors::combo>;

} // namespace quorlin
