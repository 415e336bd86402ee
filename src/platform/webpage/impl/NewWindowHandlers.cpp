/*
 * Holds the handlers for followed links and runs them in turn, or lends them to another page
 * through serve, whose forwarding functions look them up at each call.
 */
#include "NewWindowHandlers.h"

namespace quorlin {

void NewWindowHandlers::setOnNewWindow2(WebPage::NewWindow2 handler)
{
    onNewWindow2_ = std::move(handler);
}

void NewWindowHandlers::setOnNewWindow3(WebPage::NewWindow3 handler)
{
    onNewWindow3_ = std::move(handler);
}

void NewWindowHandlers::setOpener(WebPage::Opener opener)
{
    opener_ = std::move(opener);
}

void NewWindowHandlers::linkFollowed(WebPage* sender, const QString& context,
                                     const QString& url) const
{
    bool cancel = false;
    if (onNewWindow2_)
        onNewWindow2_(sender, cancel);
    // Runs even when NewWindow2 set cancel, and may change it back: true from the first, then
    // false from the second, still opens url.
    if (onNewWindow3_)
        onNewWindow3_(sender, cancel, 0, context, url);
    if (!cancel && opener_)
        opener_(url);
}

void NewWindowHandlers::serve(WebPage& inner, WebPage* sender) const
{
    // Captures plain pointers, so this object and sender must outlive inner's link handling;
    // cancel is a reference, so the handler's answer reaches inner.
    inner.setOnNewWindow2([this, sender](WebPage*, bool& cancel) {
        if (onNewWindow2_)
            onNewWindow2_(sender, cancel);
    });
    inner.setOnNewWindow3([this, sender](WebPage*, bool& cancel, std::uint32_t flags,
                                         const QString& context, const QString& url) {
        if (onNewWindow3_)
            onNewWindow3_(sender, cancel, flags, context, url);
    });
    inner.setOpener([this](const QString& url) {
        if (opener_)
            opener_(url);
    });
}

} // namespace quorlin
