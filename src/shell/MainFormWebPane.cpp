// The web pane with the maker's page: made when the window is first shown, docked beneath
// whichever page shows, and reloaded when a link on it asks for a new window.
#include "MainForm.h"
#include "layout/Align.h"
#include "webpage/WebPage.h"
#include "widgets/OfficePage.h"

namespace quorlin {

namespace {

constexpr int BrowserHeight = 234;

} // namespace

void TMainForm::createBrowser()
{
    Browser = services_.createWebPage();
    QWidget* browser = Browser->widget();
    browser->setObjectName(QStringLiteral("Browser"));
    browser->setParent(tabDVD);
    browser->setFixedHeight(BrowserHeight);
    setAlign(browser, Align::Bottom);
    browser->show();
    Browser->setOnNewWindow2([this](WebPage* sender, bool& cancel) {
        handleEvent([&] { BrowserNewWindow2(sender, cancel); });
    });
    Browser->setOnNewWindow3([this](WebPage* sender, bool& cancel, std::uint32_t flags,
                                    const QString& context, const QString& url) {
        handleEvent([&] { BrowserNewWindow3(sender, cancel, flags, context, url); });
    });
}

void TMainForm::BrowserNewWindow2(WebPage* /*ASender*/, bool& /*Cancel*/)
{
    Browser->refresh();
}

void TMainForm::BrowserNewWindow3(WebPage* /*ASender*/, bool& /*Cancel*/, std::uint32_t /*dwFlags*/,
                                  const QString& /*bstrUrlContext*/, const QString& /*bstrUrl*/)
{
    Browser->refresh();
}

} // namespace quorlin
