#pragma once

#include <QUrl>
#include <QWebEnginePage>
#include <functional>

namespace quorlin {

// A page that never shows a dialog or reports a script error, and turns every link the user
// follows, in place or into a new window, into a request reported through onLinkFollowed
// instead of going there.
class SilentPage : public QWebEnginePage
{
  public:
    using LinkFollowed = std::function<void(const QUrl& url)>;

    SilentPage(QWebEngineProfile* profile, QObject* parent, LinkFollowed onLinkFollowed);

  protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                  const QString&) override
    {
    }
    void javaScriptAlert(const QUrl&, const QString&) override {}
    bool javaScriptConfirm(const QUrl&, const QString&) override { return false; }
    bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override
    {
        return false;
    }

  private:
    LinkFollowed onLinkFollowed_;
};

} // namespace quorlin
