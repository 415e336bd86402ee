#pragma once

#include "theme/TTMSStyle.h"

#include <vector>

namespace quorlin {

class AdvFormStyler;

// The application's theme. A new value is handed to every form styler registered with it (a form
// styler registers by naming this styler as its AppStyle).
// Its name comes from the Windows design: see docs/glossary.md.
class AdvAppStyler
{
  public:
    explicit AdvAppStyler(TTMSStyle style = TTMSStyle::tsOffice2007Obsidian);
    ~AdvAppStyler();
    AdvAppStyler(const AdvAppStyler&) = delete;
    AdvAppStyler& operator=(const AdvAppStyler&) = delete;

    TTMSStyle style() const { return style_; }
    // The current value does nothing; a new one is stored and handed on.
    void setStyle(TTMSStyle style);

  private:
    friend class AdvFormStyler;
    void registerFormStyler(AdvFormStyler* styler);
    void unregisterFormStyler(AdvFormStyler* styler);

    TTMSStyle style_;
    std::vector<AdvFormStyler*> formStylers_; // not owned; each unregisters when it goes
};

} // namespace quorlin
