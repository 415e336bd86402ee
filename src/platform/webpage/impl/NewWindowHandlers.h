#pragma once

#include "webpage/WebPage.h"

#include <QString>
#include <utility>

namespace quorlin {

// What a link the user follows on the page sets going: the page's NewWindow2 and NewWindow3
// handlers, then the opener unless a handler set Cancel. Kept apart from the web engine, so
// that both the page the window holds and the engine's page run links the same way.
class NewWindowHandlers
{
  public:
    void setOnNewWindow2(WebPage::NewWindow2 handler);
    void setOnNewWindow3(WebPage::NewWindow3 handler);
    void setOpener(WebPage::Opener opener);

    // A link to url followed on sender, which showed context: NewWindow2, then NewWindow3 (flags
    // 0) with the same Cancel, which starts false; then the opener if Cancel is still false.
    void linkFollowed(WebPage* sender, const QString& context, const QString& url) const;

    // Hands the links followed on inner to these handlers and this opener, with sender in place
    // of inner; those in force when a link is followed are the ones run.
    void serve(WebPage& inner, WebPage* sender) const;

  private:
    WebPage::NewWindow2 onNewWindow2_;
    WebPage::NewWindow3 onNewWindow3_;
    WebPage::Opener opener_;
};

// A page whose links NewWindowHandlers runs: the handlers' setters, written once for every such
// page.
class PageWithNewWindowHandlers : public WebPage
{
  public:
    void setOnNewWindow2(NewWindow2 handler) final
    {
        newWindow_.setOnNewWindow2(std::move(handler));
    }
    void setOnNewWindow3(NewWindow3 handler) final
    {
        newWindow_.setOnNewWindow3(std::move(handler));
    }
    void setOpener(Opener opener) final { newWindow_.setOpener(std::move(opener)); }

  protected:
    NewWindowHandlers newWindow_;
};

} // namespace quorlin
