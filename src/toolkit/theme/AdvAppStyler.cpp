/*
 * Keeps the application's theme and passes each change to the registered form stylers, which link
 * themselves through setAppStyle; the destructor cuts those links with the same call, so none
 * keeps a pointer to a destroyed object.
 */
#include "theme/AdvAppStyler.h"

#include "theme/AdvFormStyler.h"

#include <algorithm>

namespace quorlin {

AdvAppStyler::AdvAppStyler(TTMSStyle style) : style_(style) {}

AdvAppStyler::~AdvAppStyler()
{
    // Copy: unlinking edits the list.
    const auto stylers = formStylers_;
    for (AdvFormStyler* styler : stylers)
        styler->setAppStyle(nullptr);
}

void AdvAppStyler::setStyle(TTMSStyle style)
{
    if (style == style_)
        return;
    style_ = style;
    // Iterates over a copy because handing on a style runs component callbacks, which could link
    // or unlink form stylers.
    const auto stylers = formStylers_;
    for (AdvFormStyler* styler : stylers)
        styler->setStyle(style);
}

void AdvAppStyler::registerFormStyler(AdvFormStyler* styler)
{
    if (std::find(formStylers_.begin(), formStylers_.end(), styler) == formStylers_.end())
        formStylers_.push_back(styler);
}

void AdvAppStyler::unregisterFormStyler(AdvFormStyler* styler)
{
    std::erase(formStylers_, styler);
}

} // namespace quorlin
