/*
 * Keeps a window's theme and replays it on its components through a list of callbacks. Styleable
 * objects and widgets both end up as such callbacks, widgets by way of a styler owned here.
 * Changes come from setStyle, called directly or by the linked application styler.
 */
#include "theme/AdvFormStyler.h"

#include "theme/AdvAppStyler.h"
#include "theme/WidgetStyler.h"

namespace quorlin {

AdvFormStyler::AdvFormStyler(TTMSStyle style) : style_(style) {}

AdvFormStyler::~AdvFormStyler()
{
    setAppStyle(nullptr);
}

void AdvFormStyler::setAppStyle(AdvAppStyler* appStyle)
{
    // The old link goes first, so at most one application styler lists this object. Linking does
    // not itself change the style.
    if (appStyle_)
        appStyle_->unregisterFormStyler(this);
    appStyle_ = appStyle;
    if (appStyle_)
        appStyle_->registerFormStyler(this);
}

void AdvFormStyler::setStyle(TTMSStyle style)
{
    if (style == style_)
        return;
    style_ = style;
    if (style == TTMSStyle::tsCustom)
        return; // the components keep the colours they have
    for (const Applier& apply : components_)
        apply(style);
}

void AdvFormStyler::addComponent(Styleable& component)
{
    addComponent([&component](TTMSStyle style) { component.applyTheme(style); });
}

template <typename Styler, typename Widget> void AdvFormStyler::addStyled(Widget* widget)
{
    auto styler = std::make_unique<Styler>(style_);
    styler->attach(widget);
    // Captures the styler object, not the unique_ptr, so the reference stays valid when ownership
    // moves into ownStylers_.
    components_.push_back([&styler = *styler](TTMSStyle style) { styler.applyTheme(style); });
    ownStylers_.push_back(std::move(styler));
}

void AdvFormStyler::addComponent(GlowButton* button)
{
    addStyled<GlowButtonStyler>(button);
}

void AdvFormStyler::addComponent(OfficeComboBox* comboBox)
{
    addStyled<OfficeComboBoxStyler>(comboBox);
}

void AdvFormStyler::addComponent(Applier applier)
{
    // A component joins in the window's current theme, as it was styled when designed.
    if (style_ != TTMSStyle::tsCustom)
        applier(style_);
    components_.push_back(std::move(applier));
}

} // namespace quorlin
