/*
 * Keeps a window's components in one theme: each added component becomes a function that colours
 * it, and setStyle runs those functions in the order they were added. An app styler, once set, has
 * this object registered until it is replaced or this object is destroyed.
 */
#include "theme/AdvFormStyler.h"

#include "theme/AdvAppStyler.h"
#include "theme/ThemeColors.h"
#include "widgets/GlowButton.h"
#include "widgets/OfficeComboBox.h"

#include <QPointer>

AdvFormStyler::AdvFormStyler(TTMSStyle style) : style_(style) {}

AdvFormStyler::~AdvFormStyler()
{
    setAppStyle(nullptr);
}

void AdvFormStyler::setAppStyle(AdvAppStyler* appStyle)
{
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
    // Captures a plain reference, so component must outlive every later setStyle call.
    addComponent([&component](TTMSStyle style) { component.applyTheme(style); });
}

void AdvFormStyler::addComponent(GlowButton* button)
{
    // QPointer turns null when the button is destroyed, so later theme changes skip it.
    addComponent([button = QPointer<GlowButton>(button)](TTMSStyle style) {
        if (button)
            button->setLook(themeColors(style).button);
    });
}

void AdvFormStyler::addComponent(OfficeComboBox* comboBox)
{
    addComponent([comboBox = QPointer<OfficeComboBox>(comboBox)](TTMSStyle style) {
        if (comboBox)
            comboBox->setLook(themeColors(style).combo);
    });
}

void AdvFormStyler::addComponent(Applier applier)
{
    // A component joins in the window's current theme, as it was styled when designed.
    if (style_ != TTMSStyle::tsCustom)
        applier(style_);
    // Kept under tsCustom too, so the next setStyle with another theme colours it.
    components_.push_back(std::move(applier));
}
