// The embedded page on real Qt WebEngine against a loopback site (run under scripts/with-x.sh).
#include "webpage/WebPage.h"

#include "PageServer.h"

#include <QApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>
#include <gtest/gtest.h>

using namespace quorlin;

namespace {

// Upper bound, in milliseconds, for each wait in these tests; a wait returns as soon as its
// condition holds, so a passing run does not spend it.
constexpr int WaitMs = 15000;

// The arguments of one call to the second new-window handler. cancelIn is the flag as it arrived,
// before the handler wrote its own answer.
struct NewWindow3Call
{
    bool cancelIn;
    std::uint32_t flags;
    QString urlContext;
    QString url;
};

class WebPageTest : public ::testing::Test
{
  protected:
    // The order matters: the area is sized and shown first because the engine's view appears only
    // after a paint. The handlers are in place before a test navigates.
    void SetUp() override
    {
        page_ = createWebPage();
        QWidget* area = page_->widget();
        area->resize(270, 234);
        area->show();
        // The engine's view fills the page's area once the area has been painted.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return (view_ = area->findChild<QWebEngineView*>()) != nullptr; }, WaitMs));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view_, WaitMs));
        // Stands in for the browser: an address handed over is recorded, not opened.
        page_->setOpener([this](const QString& url) { opened_ << url; });
        page_->setOnNewWindow2([this](WebPage* sender, bool&) {
            EXPECT_EQ(sender, page_.get());
            ++newWindow2_;
        });
        page_->setOnNewWindow3([this](WebPage*, bool& cancel, std::uint32_t flags,
                                      const QString& context, const QString& url) {
            // Recorded before cancel is overwritten on the next line, otherwise cancelIn would
            // show the test's answer instead of the value passed in.
            newWindow3_.push_back({cancel, flags, context, url});
            cancel = cancelInNewWindow3_;
        });
    }

    QString makerPage() const
    {
        return QString::fromStdString(server_.base()) + QStringLiteral("/licensing/license3.html");
    }

    // Navigates and waits for the page to finish loading.
    void load(const QString& address)
    {
        // The spy exists before navigate, so a load that ends quickly is still counted. The
        // signal's one argument tells whether the load succeeded.
        QSignalSpy finished(view_, &QWebEngineView::loadFinished);
        page_->navigate(address);
        ASSERT_TRUE(finished.wait(WaitMs));
        ASSERT_TRUE(finished.first().first().toBool());
    }

    // runJavaScript answers later through its callback, so this keeps the event loop turning until
    // done is set. A separate flag is needed because a script may yield an invalid QVariant.
    QVariant evaluate(const QString& script)
    {
        QVariant result;
        bool done = false;
        view_->page()->runJavaScript(script, [&](const QVariant& value) {
            result = value;
            done = true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, WaitMs));
        return result;
    }

    // A real click (through the widget the engine takes its input from) inside a link; the
    // engine may need a frame or two before it hit-tests, so wait until the link is laid out.
    void clickAt(QPoint point)
    {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return evaluate(QStringLiteral("document.readyState")) == "complete"; }, WaitMs));
        QWidget* input = view_->focusProxy() ? view_->focusProxy() : view_;
        QTest::mouseClick(input, Qt::LeftButton, {}, point);
    }

    // Declared ahead of page_ and so destroyed after it: the site is still up while the page goes
    // away.
    PageServer server_;
    std::unique_ptr<WebPage> page_;
    // Not owned here; found among the children of the page's widget.
    QWebEngineView* view_ = nullptr;
    QStringList opened_;
    int newWindow2_ = 0;
    std::vector<NewWindow3Call> newWindow3_;
    // The answer the second handler gives; a test sets it before the click it is meant for.
    bool cancelInNewWindow3_ = false;
};

// The count is for the path without the blank, so the blank must be gone by the time the request
// is made.
TEST_F(WebPageTest, LoadsTheMakersAddressWithItsTrailingBlank)
{
    load(makerPage() + QLatin1Char(' '));
    EXPECT_EQ(view_->title(), QStringLiteral("maker"));
    EXPECT_EQ(server_.hits("/licensing/license3.html"), 1);
}

TEST_F(WebPageTest, ThePageReachesTheScreen)
{
    load(makerPage());
    // What the X server shows where the first link (a #cce block) and the white body are.
    const auto shownAt = [&](QPoint point) {
        // Reads one pixel from the screen itself, not from the widget, so a page that loaded but
        // was not composed into the window is noticed.
        const QPoint global = view_->mapToGlobal(point);
        return view_->screen()->grabWindow(0, global.x(), global.y(), 1, 1).toImage().pixel(0, 0);
    };
    // Polled because the picture can reach the screen some time after loadFinished.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return shownAt({20, 20}) == qRgb(0xcc, 0xcc, 0xee);
        },
        WaitMs))
        << std::hex << shownAt({20, 20});
    EXPECT_EQ(shownAt({262, 20}), qRgb(255, 255, 255));
}

TEST_F(WebPageTest, BlankAddressesAreNotNavigated)
{
    // The blank addresses go first and the real one last: once the real load has finished, a load
    // started by a blank one would have raised the count above 1.
    QSignalSpy started(view_, &QWebEngineView::loadStarted);
    for (const QString& blank : {QString(), QStringLiteral("   "), QStringLiteral(" \t ")})
        page_->navigate(blank);
    load(makerPage());
    EXPECT_EQ(started.count(), 1);
    EXPECT_EQ(view_->url().toString(), makerPage());
}

TEST_F(WebPageTest, RefreshLoadsThePageAgain)
{
    load(makerPage());
    // Made after the first load, so the wait below can end only with the reload.
    QSignalSpy finished(view_, &QWebEngineView::loadFinished);
    page_->refresh();
    ASSERT_TRUE(finished.wait(WaitMs));
    EXPECT_EQ(server_.hits("/licensing/license3.html"), 2);
}

// One link of the maker's page: where to click, in the view's coordinates, and the path it leads
// to. name becomes the last part of the test's name.
struct LinkCase
{
    const char* name;
    QPoint where;
    const char* path;
};

class FollowedLink : public WebPageTest, public ::testing::WithParamInterface<LinkCase>
{
};

TEST_P(FollowedLink, AsksForANewWindowAndOpensTheLinkInTheBrowser)
{
    load(makerPage());
    clickAt(GetParam().where);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !opened_.isEmpty(); }, WaitMs));

    const QString link = QString::fromStdString(server_.base()) + QLatin1String(GetParam().path);
    EXPECT_EQ(opened_, QStringList{link});
    EXPECT_EQ(newWindow2_, 1);
    ASSERT_EQ(newWindow3_.size(), 1u);
    EXPECT_FALSE(newWindow3_[0].cancelIn);
    EXPECT_EQ(newWindow3_[0].flags, 0u);
    // The context is the address of the page that holds the link, not the link's target.
    EXPECT_EQ(newWindow3_[0].urlContext, makerPage());
    EXPECT_EQ(newWindow3_[0].url, link);
    // The side bar stays on the maker's page and never fetched the link itself.
    EXPECT_EQ(view_->url().toString(), makerPage());
    EXPECT_EQ(server_.hits(GetParam().path), 0);
}

INSTANTIATE_TEST_SUITE_P(Links, FollowedLink,
                         ::testing::Values(LinkCase{"SameWindow", {20, 20}, "/target.html"},
                                           LinkCase{"TargetBlank", {20, 80}, "/blank.html"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Nothing reaches opened_ for a cancelled link, so the first wait watches the handler's record
// instead.
TEST_F(WebPageTest, CancelFromAHandlerKeepsTheLinkFromTheBrowser)
{
    cancelInNewWindow3_ = true;
    load(makerPage());
    clickAt({20, 20});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !newWindow3_.empty(); }, WaitMs));
    // A second link, not cancelled, reaches the browser; the first never does.
    cancelInNewWindow3_ = false;
    clickAt({20, 80});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !opened_.isEmpty(); }, WaitMs));
    EXPECT_EQ(opened_,
              QStringList{QString::fromStdString(server_.base()) + QStringLiteral("/blank.html")});
}

TEST_F(WebPageTest, AHandlerThatRefreshesReloadsTheSideBarPage)
{
    // What the program's own handlers do.
    page_->setOnNewWindow2([](WebPage* sender, bool&) { sender->refresh(); });
    load(makerPage());
    clickAt({20, 20});
    // One request from load and one from the handler's refresh make 2.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return server_.hits("/licensing/license3.html") == 2; }, WaitMs));
    // Refreshing leaves the cancel flag alone, so the link still goes to the browser once.
    EXPECT_EQ(opened_.size(), 1);
}

TEST_F(WebPageTest, CtrlNNeverReachesThePage)
{
    load(makerPage());
    clickAt({20, 150}); // focus the page, away from the links
    QWidget* input = view_->focusProxy();
    ASSERT_NE(input, nullptr);
    QTest::keyClick(input, Qt::Key_N, Qt::ControlModifier);
    // X is sent after Ctrl+N as a fence: when the x shows in the title, a trace of the earlier key
    // would be there too, and the exact comparison below would fail.
    QTest::keyClick(input, Qt::Key_X);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view_->title().contains(QLatin1Char('x')); }, WaitMs));
    EXPECT_EQ(view_->title(), QStringLiteral("x"));
}

TEST_F(WebPageTest, ShowsNoScrollBarsOnATallPage)
{
    load(makerPage());
    // Without this check the next one would prove nothing, since a page that fits needs no scroll
    // bar.
    EXPECT_GT(evaluate(QStringLiteral("document.documentElement.scrollHeight")).toInt(),
              view_->height());
    // clientWidth leaves out a vertical scroll bar and innerWidth includes it, so equal widths
    // mean that no bar takes up room.
    EXPECT_EQ(evaluate(QStringLiteral("document.documentElement.clientWidth")).toInt(),
              evaluate(QStringLiteral("window.innerWidth")).toInt());
}

TEST_F(WebPageTest, ScriptDialogsAndErrorsStaySilent)
{
    const QString noisy = QString::fromStdString(server_.base()) + QStringLiteral("/noisy.html");
    load(noisy);
    // false and null are what confirm and prompt return to a script when they are dismissed.
    EXPECT_EQ(view_->title(), QStringLiteral("answered false null"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Not on the fixture, whose SetUp already waits for the engine's view; here navigate has to come
// before it exists.
TEST(WebPageBeforeTheEngine, NavigationsAskedForEarlierRunOnceTheEngineIsUp)
{
    PageServer server;
    const QString maker =
        QString::fromStdString(server.base()) + QStringLiteral("/licensing/license3.html");
    const std::unique_ptr<WebPage> page = createWebPage();
    page->navigate(QStringLiteral("  "));
    page->navigate(maker + QLatin1Char(' '));
    EXPECT_EQ(page->widget()->findChild<QWebEngineView*>(), nullptr); // no engine before a paint
    page->widget()->resize(270, 234);
    page->widget()->show();

    QWebEngineView* view = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (view = page->widget()->findChild<QWebEngineView*>()) != nullptr; }, WaitMs));
    // Waits on the title, not on loadFinished: the load may be under way before the view is found
    // and a spy attached.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->title() == QStringLiteral("maker"); }, WaitMs));
    EXPECT_EQ(view->url().toString(), maker);
    EXPECT_EQ(server.hits("/licensing/license3.html"), 1);
}

} // namespace
