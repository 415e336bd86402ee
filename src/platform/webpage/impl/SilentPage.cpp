#include "SilentPage.h"

namespace quorlin {

namespace {

// Stands in for the window a link asked for: it reports where the link leads and goes away
// before anything is loaded.
class NewWindowCatcher final : public QWebEnginePage
{
  public:
    NewWindowCatcher(QWebEngineProfile* profile, QObject* parent,
                     SilentPage::LinkFollowed onLinkFollowed)
        : QWebEnginePage(profile, parent), onLinkFollowed_(std::move(onLinkFollowed))
    {
    }

  protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override
    {
        if (onLinkFollowed_) {
            onLinkFollowed_(url);
            // Deletion waits for the event loop, so the callback is emptied now to keep a second
            // request from being reported as well.
            onLinkFollowed_ = nullptr;
            deleteLater();
        }
        return false;
    }

  private:
    SilentPage::LinkFollowed onLinkFollowed_;
};

} // namespace

SilentPage::SilentPage(QWebEngineProfile* profile, QObject* parent, LinkFollowed onLinkFollowed)
    : QWebEnginePage(profile, parent), onLinkFollowed_(std::move(onLinkFollowed))
{
}

bool SilentPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    if (type != NavigationTypeLinkClicked)
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    onLinkFollowed_(url);
    return false;
}

QWebEnginePage* SilentPage::createWindow(WebWindowType)
{
    return new NewWindowCatcher(profile(), this, onLinkFollowed_);
}

} // namespace quorlin
