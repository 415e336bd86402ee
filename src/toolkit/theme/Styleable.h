#pragma once

#include "theme/TTMSStyle.h"

namespace quorlin {

// A component that takes part in theming: a form styler hands it each new theme.
class Styleable
{
  public:
    virtual ~Styleable() = default;
    virtual void applyTheme(TTMSStyle style) = 0;
};

} // namespace quorlin
