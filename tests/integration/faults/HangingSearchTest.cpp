// A feed server that accepts and never answers. The search blocks the window with the busy
// cursor showing until the server goes away (or the client's minute without progress is up),
// and a terminate signal ends a program stuck in it at once.
#include "ChildProcess.h"
#include "MainFormFixture.h"
#include "htmlviewer/HtmlViewer.h"
#include "widgets/OfficeComboBox.h"

#include <QApplication>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace quorlin;

namespace {

using namespace std::chrono_literals;

RawResponse hang()
{
    return RawResponse::raw("HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n<?xml version='1.0'?>",
                            AfterResponse::Hang);
}

template <typename Condition> bool waitFor(Condition condition, std::chrono::seconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

class HangingSearch : public MainFormFixture
{
  protected:
    void searchFor(const QString& keyword)
    {
        form->cmbKeyword->setEditText(keyword);
        handle([this] { form->acSearchExecute(nullptr); });
    }
};

TEST_F(HangingSearch, ShowsTheBusyCursorAndEndsWhenTheServerGoesAway)
{
    serveFeed(feedOf(web(), {{"aaa", "Shown before"}}));
    std::atomic<int> feedRequests{0};
    std::atomic<int> cursorWhileHanging{-1};
    auto feedServer = std::make_unique<LoopbackHttpServer>([&](const RecordedRequest&) {
        if (feedRequests++ == 0)
            return RawResponse::ok(feedOf(web(), {{"aaa", "Shown before"}}),
                                   "application/atom+xml");
        // The window's thread is blocked in the request now; only its cursor shows.
        const QCursor* cursor = QApplication::overrideCursor();
        cursorWhileHanging = cursor ? cursor->shape() : -2;
        return hang();
    });
    feedEndpoint = feedServer->baseUrl();
    startForm();
    searchFor(QStringLiteral("cats"));
    const QString before = form->YouTubeViewer->documentText();
    ASSERT_TRUE(before.contains(QStringLiteral("Shown before")));

    std::thread stopper([&] {
        waitFor([&] { return feedServer->requests().size() == 2; }, 30s);
        std::this_thread::sleep_for(100ms); // the answer's start is on its way
        feedServer.reset();
    });
    searchFor(QStringLiteral("dogs")); // returns only when the server has gone
    stopper.join();

    EXPECT_EQ(cursorWhileHanging.load(), Qt::WaitCursor);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], QStringLiteral("Connection Closed Gracefully."));
    EXPECT_EQ(form->YouTubeViewer->documentText(), before);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Run only as the child of the test below: searches a feed server that never answers (for the
// minute the client gives it).
TEST_F(HangingSearch, DISABLED_ChildSearchesForever)
{
    const char* feed = std::getenv("QUORLIN_HANGING_FEED");
    ASSERT_NE(feed, nullptr);
    feedEndpoint = feed;
    startForm();
    searchFor(QStringLiteral("cats"));
    ADD_FAILURE() << "the search came back";
}

TEST(HangingSearchProcess, TerminateSignalEndsItPromptly)
{
    LoopbackHttpServer feedServer([](const RecordedRequest&) { return hang(); });
    const pid_t child = spawnTestOfThisProgram(
        "HangingSearch.DISABLED_ChildSearchesForever",
        {"QUORLIN_HANGING_FEED=" + feedServer.baseUrl(), "QT_QPA_PLATFORM=offscreen"});
    ASSERT_GT(child, 0);

    // The child is stuck in its search once the server has its request.
    const bool asked = waitFor([&] { return !feedServer.requests().empty(); }, 60s);
    int status = 0;
    if (!asked)
        ::kill(child, SIGKILL);
    ASSERT_TRUE(asked) << "the child never searched";
    ASSERT_EQ(::waitpid(child, &status, WNOHANG), 0) << "the child ended before the signal";

    ::kill(child, SIGTERM);
    // A liveness bound, generous on purpose: the process must not wait for the server.
    const bool ended = waitFor([&] { return ::waitpid(child, &status, WNOHANG) == child; }, 10s);
    if (!ended) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    ASSERT_TRUE(ended) << "still running 10 s after SIGTERM";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
}

} // namespace
