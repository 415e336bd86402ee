// The web page on Qt WebEngine. Built as a module of its own (WebEngineModule.h), so that the
// program maps the engine's libraries only when the page is first needed.
#include "NewWindowHandlers.h"
#include "SilentPage.h"
#include "SoftwareDrawing.h"
#include "WebEngineModule.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace quorlin {

namespace {

// Blanks around an address are no part of it: the address parser of a browser drops leading
// and trailing control characters and spaces, so "http://host/page.html " loads the page.
QUrl browserUrl(const QString& address)
{
    qsizetype first = 0;
    qsizetype last = address.size();
    while (first < last && address[first].unicode() <= u' ')
        ++first;
    while (last > first && address[last - 1].unicode() <= u' ')
        --last;
    return QUrl(address.mid(first, last - first));
}

bool isBlank(const QString& address)
{
    return browserUrl(address).isEmpty();
}

bool isCtrlN(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride &&
        event->type() != QEvent::KeyRelease)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    return key->key() == Qt::Key_N && (key->modifiers() & Qt::ControlModifier);
}

class EmbeddedWebPage final : public QObject, public PageWithNewWindowHandlers
{
  public:
    EmbeddedWebPage()
        : profile_(new QWebEngineProfile(this)), // no storage name: off the record
          view_(new QWebEngineView())
    {
        profile_->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        profile_->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        page_ = new SilentPage(profile_, this, [this](const QUrl& url) { followLink(url); });
        page_->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, false);
        view_->setPage(page_);
        view_->setContentsMargins(0, 0, 0, 0);
        // The view's keyboard goes to a child widget made when the page first renders.
        view_->installEventFilter(this);
    }

    ~EmbeddedWebPage() override
    {
        delete view_; // null when the window it sat in already took it down
        delete page_;
    }

    QWidget* widget() override { return view_; }

    void navigate(const QString& address) override
    {
        if (isBlank(address))
            return;
        view_->setUrl(browserUrl(address));
    }

    void refresh() override { view_->reload(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded) {
            if (QObject* child = static_cast<QChildEvent*>(event)->child(); child->isWidgetType())
                child->installEventFilter(this);
            return false;
        }
        // Ctrl+N would ask for a new browser window; the page never sees it.
        if (isCtrlN(event)) {
            event->accept();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    void followLink(const QUrl& url)
    {
        // Called from inside the engine's navigation decision: answer it first, then run the
        // handlers (which may reload this very page).
        QMetaObject::invokeMethod(
            this, [this, url] { raiseNewWindow(url); }, Qt::QueuedConnection);
    }

    void raiseNewWindow(const QUrl& url)
    {
        const QString context = view_ ? view_->url().toString() : QString();
        newWindow_.linkFollowed(this, context, url.toString());
    }

    QWebEngineProfile* profile_;
    QPointer<QWebEngineView> view_;
    SilentPage* page_ = nullptr;
};

} // namespace

extern "C" Q_DECL_EXPORT WebPage* quorlin_create_web_engine_page()
{
    drawWebPagesInSoftware();
    return new EmbeddedWebPage(); // the loader takes ownership at once
}

} // namespace quorlin
