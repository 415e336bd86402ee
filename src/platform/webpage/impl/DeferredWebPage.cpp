// The page the window holds from the start: a blank area of the page's size. Once that area has
// been painted, so the window is on screen, the web engine module is loaded and its page takes
// the area over, carrying out every navigation and refresh asked for meanwhile in order.
#include "NewWindowHandlers.h"
#include "WebEngineModule.h"
#include "identity/ProgramIdentity.h"
#include "shellopen/ShellOpen.h"
#include "webpage/WebPage.h"

#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <utility>
#include <vector>

namespace quorlin {

namespace {

// Blank, as a browser is before its page arrives; reports its first paint once.
class PagePlaceholder final : public QWidget
{
  public:
    explicit PagePlaceholder(std::function<void()> onFirstPaint)
        : onFirstPaint_(std::move(onFirstPaint))
    {
    }

  protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), Qt::white);
        if (auto report = std::exchange(onFirstPaint_, nullptr))
            report();
    }

  private:
    std::function<void()> onFirstPaint_;
};

class DeferredWebPage final : public QObject, public PageWithNewWindowHandlers
{
  public:
    DeferredWebPage() : placeholder_(new PagePlaceholder([this] { afterFirstPaint(); }))
    {
        newWindow_.setOpener([](const QString& url) { openInBrowser(url); });
    }

    ~DeferredWebPage() override
    {
        engine_.reset();            // its view sits in the placeholder
        delete placeholder_.data(); // null when the window it sat in already took it down
    }

    QWidget* widget() override { return placeholder_; }
    void navigate(const QString& address) override
    {
        run([address](WebPage& page) { page.navigate(address); });
    }
    void refresh() override
    {
        run([](WebPage& page) { page.refresh(); });
    }

  private:
    void run(std::function<void(WebPage&)> call)
    {
        if (engine_)
            call(*engine_);
        else
            pending_.push_back(std::move(call));
    }

    // Queued, so that the painted window reaches the screen before the engine loads.
    void afterFirstPaint()
    {
        QTimer::singleShot(0, this, [this] { startEngine(); });
    }

    void startEngine()
    {
        if (engine_ || !placeholder_)
            return;
        QString error;
        engine_ = loadWebEnginePage(error);
        if (!engine_) {
            // The window works on without the maker's page; the area stays blank.
            qWarning("%s: the web page cannot be shown: %s", ProgramName, qPrintable(error));
            pending_.clear();
            return;
        }
        // The handlers see the page the window holds, not the engine's.
        newWindow_.serve(*engine_, this);
        QWidget* view = engine_->widget();
        auto* fill = new QVBoxLayout(placeholder_);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(view);
        placeholder_->setFocusProxy(view);
        view->show();
        for (const auto& call : std::exchange(pending_, {}))
            call(*engine_);
    }

    QPointer<QWidget> placeholder_;
    std::unique_ptr<WebPage> engine_;
    std::vector<std::function<void(WebPage&)>> pending_;
};

} // namespace

std::unique_ptr<WebPage> createWebPage()
{
    return std::make_unique<DeferredWebPage>();
}

} // namespace quorlin
