#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class QWidget;

namespace quorlin {

// The embedded web page: no scroll bars, no border, Ctrl+N swallowed, script errors silent.
// Every link the user follows asks for a new window; after the handlers ran (and left Cancel
// false) the link opens in the user's default browser (http and https only).
// Its name comes from the Windows design: see docs/glossary.md.
class WebPage
{
  public:
    using NewWindow2 = std::function<void(WebPage* sender, bool& cancel)>;
    using NewWindow3 = std::function<void(WebPage* sender, bool& cancel, std::uint32_t flags,
                                          const QString& urlContext, const QString& url)>;

    virtual ~WebPage() = default;
    virtual QWidget* widget() = 0;
    // An address that is empty after trimming blanks is not navigated; otherwise the
    // untrimmed address is passed on.
    virtual void navigate(const QString& address) = 0;
    virtual void refresh() = 0;
    virtual void setOnNewWindow2(NewWindow2 handler) = 0;
    virtual void setOnNewWindow3(NewWindow3 handler) = 0;

    // Where a followed link goes once the handlers left Cancel false. Defaults to
    // openInBrowser (shellopen), which hands over only http and https addresses.
    using Opener = std::function<void(const QString& url)>;
    virtual void setOpener(Opener opener) = 0;
};

// Creates the page without the web engine: until its area has first been painted it is a blank
// area, and navigations and refreshes wait. Then the engine's module is loaded (see
// WebEngineModule.h), its page fills the area and the waiting calls run in order. When the
// module cannot be loaded the area stays blank and a warning names the files tried.
std::unique_ptr<WebPage> createWebPage();

} // namespace quorlin
