// What a followed link sets going, without a web engine: the handlers in order with one Cancel,
// then the opener; and a page that serves another page's links as its own.
#include "NewWindowHandlers.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <optional>

using namespace quorlin;

namespace {

// A page with nothing but the handlers it was given, so that a test can follow a link on it.
class LinkSource final : public WebPage
{
  public:
    QWidget* widget() override { return nullptr; }
    void navigate(const QString&) override {}
    void refresh() override {}
    void setOnNewWindow2(NewWindow2 handler) override { onNewWindow2 = std::move(handler); }
    void setOnNewWindow3(NewWindow3 handler) override { onNewWindow3 = std::move(handler); }
    void setOpener(Opener opener) override { this->opener = std::move(opener); }

    NewWindow2 onNewWindow2;
    NewWindow3 onNewWindow3;
    Opener opener;
};

// Which handlers are set, and what each one makes of Cancel (nullopt: leaves it).
struct LinkCase
{
    const char* name;
    bool withNewWindow2;
    std::optional<bool> cancelInNewWindow2;
    bool withNewWindow3;
    std::optional<bool> cancelInNewWindow3;
    bool withOpener;
    QStringList calls; // in order: what each handler saw, then the opener's address
};

void PrintTo(const LinkCase& link, std::ostream* out)
{
    *out << link.name;
}

class FollowedLink : public ::testing::TestWithParam<LinkCase>
{
  protected:
    // Handlers that log their calls to calls_ and answer as the case says.
    void setHandlers(NewWindowHandlers& handlers, WebPage* expectedSender)
    {
        const LinkCase& link = GetParam();
        if (link.withNewWindow2)
            handlers.setOnNewWindow2([this, &link, expectedSender](WebPage* sender, bool& cancel) {
                EXPECT_EQ(sender, expectedSender);
                calls_ << QStringLiteral("NewWindow2 cancel=%1").arg(cancel);
                cancel = link.cancelInNewWindow2.value_or(cancel);
            });
        if (link.withNewWindow3)
            handlers.setOnNewWindow3(
                [this, &link, expectedSender](WebPage* sender, bool& cancel, std::uint32_t flags,
                                              const QString& context, const QString& url) {
                    EXPECT_EQ(sender, expectedSender);
                    calls_ << QStringLiteral("NewWindow3 cancel=%1 flags=%2 %3 %4")
                                  .arg(cancel)
                                  .arg(flags)
                                  .arg(context, url);
                    cancel = link.cancelInNewWindow3.value_or(cancel);
                });
        if (link.withOpener)
            handlers.setOpener([this](const QString& url) { calls_ << "open " + url; });
    }

    QStringList calls_;
};

const QString Context = QStringLiteral("http://maker/licensing/license3.html");
const QString Link = QStringLiteral("http://maker/target.html");

TEST_P(FollowedLink, RunsTheHandlersThenTheOpenerUnlessCancelled)
{
    LinkSource page;
    NewWindowHandlers handlers;
    setHandlers(handlers, &page);
    handlers.linkFollowed(&page, Context, Link);
    EXPECT_EQ(calls_, GetParam().calls);
}

TEST_P(FollowedLink, RunsTheSameWayForAPageThatServesAnother)
{
    LinkSource engine;
    LinkSource shown;
    NewWindowHandlers handlers;
    handlers.serve(engine, &shown);
    // Handlers set after serving are the ones run: the window sets them at any time.
    setHandlers(handlers, &shown);
    NewWindowHandlers enginesOwn; // what the engine's page does with its handlers
    enginesOwn.setOnNewWindow2(engine.onNewWindow2);
    enginesOwn.setOnNewWindow3(engine.onNewWindow3);
    enginesOwn.setOpener(engine.opener);
    enginesOwn.linkFollowed(&engine, Context, Link);
    EXPECT_EQ(calls_, GetParam().calls);
}

const QString NewWindow2Leaves = QStringLiteral("NewWindow2 cancel=0");
const QString NewWindow3Leaves =
    QStringLiteral("NewWindow3 cancel=0 flags=0 %1 %2").arg(Context, Link);
const QString NewWindow3AfterCancel =
    QStringLiteral("NewWindow3 cancel=1 flags=0 %1 %2").arg(Context, Link);
const QString Opened = "open " + Link;

INSTANTIATE_TEST_SUITE_P(
    Handlers, FollowedLink,
    ::testing::Values(
        LinkCase{"NoHandlers", false, {}, false, {}, true, {Opened}},
        LinkCase{"BothLeaveCancel",
                 true,
                 {},
                 true,
                 {},
                 true,
                 {NewWindow2Leaves, NewWindow3Leaves, Opened}},
        LinkCase{"OnlyNewWindow3", false, {}, true, {}, true, {NewWindow3Leaves, Opened}},
        LinkCase{"NewWindow2Cancels",
                 true,
                 true,
                 true,
                 {},
                 true,
                 {NewWindow2Leaves, NewWindow3AfterCancel}},
        LinkCase{
            "NewWindow3Cancels", true, {}, true, true, true, {NewWindow2Leaves, NewWindow3Leaves}},
        LinkCase{"NewWindow3TakesTheCancelBack",
                 true,
                 true,
                 true,
                 false,
                 true,
                 {NewWindow2Leaves, NewWindow3AfterCancel, Opened}},
        LinkCase{"NoOpener", true, {}, true, {}, false, {NewWindow2Leaves, NewWindow3Leaves}}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return info.param.name; });

TEST(ServedPage, PassesTheEnginesFlagsAndCancelThrough)
{
    LinkSource engine;
    LinkSource shown;
    NewWindowHandlers handlers;
    handlers.serve(engine, &shown);
    std::uint32_t seenFlags = 0;
    handlers.setOnNewWindow3(
        [&](WebPage*, bool& cancel, std::uint32_t flags, const QString&, const QString&) {
            seenFlags = flags;
            cancel = true;
        });
    bool cancel = false;
    engine.onNewWindow3(&engine, cancel, 6, Context, Link);
    EXPECT_EQ(seenFlags, 6u);
    EXPECT_TRUE(cancel);
}

TEST(ServedPage, RunsNothingWhileItsHandlersAreUnset)
{
    LinkSource engine;
    LinkSource shown;
    NewWindowHandlers handlers;
    handlers.serve(engine, &shown);
    bool cancel = false;
    // The engine's page holds relays that must bear being called with nothing behind them.
    engine.onNewWindow2(&engine, cancel);
    engine.onNewWindow3(&engine, cancel, 0, Context, Link);
    engine.opener(Link);
    EXPECT_FALSE(cancel);
}

} // namespace
