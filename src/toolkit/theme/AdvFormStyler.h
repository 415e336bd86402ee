#pragma once

#include "theme/Styleable.h"

#include <functional>
#include <memory>
#include <vector>

namespace quorlin {

class AdvAppStyler;
class GlowButton;
class OfficeComboBox;

// A window's theme. Given a new value other than tsCustom it applies that theme to every
// component registered with it, in the order they were registered. A component registered
// while the style is not tsCustom takes that style at once.
// Its name comes from the Windows design: see docs/glossary.md.
class AdvFormStyler
{
  public:
    using Applier = std::function<void(TTMSStyle)>;

    explicit AdvFormStyler(TTMSStyle style = TTMSStyle::tsOffice2007Obsidian);
    ~AdvFormStyler();
    AdvFormStyler(const AdvFormStyler&) = delete;
    AdvFormStyler& operator=(const AdvFormStyler&) = delete;

    AdvAppStyler* appStyle() const { return appStyle_; }
    // Links this styler to an application styler (or unlinks it with nullptr).
    void setAppStyle(AdvAppStyler* appStyle);

    TTMSStyle style() const { return style_; }
    void setStyle(TTMSStyle style);

    // The component must outlive this styler or be a QObject-tracked widget below.
    void addComponent(Styleable& component);
    // Widgets are tracked: once destroyed they are skipped.
    void addComponent(GlowButton* button);
    void addComponent(OfficeComboBox* comboBox);
    void addComponent(Applier applier);

  private:
    // Gives widget a styler of its own, kept here, in the current style.
    template <typename Styler, typename Widget> void addStyled(Widget* widget);

    TTMSStyle style_;
    AdvAppStyler* appStyle_ = nullptr;
    std::vector<Applier> components_;
    std::vector<std::unique_ptr<Styleable>> ownStylers_;
};

} // namespace quorlin
