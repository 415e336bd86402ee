// While a search waits for the network the window stays alive: it repaints and shows the busy
// cursor, the user's input waits until the answer is in (one search at a time), Escape gives the
// search up, and closing the window ends the wait and closes it as usual, settings saved (or an
// error box that takes its input).
#include "BoxInput.h"
#include "ErrorBox.h"
#include "MainFormFixture.h"
#include "OpenConnections.h"
#include "Whenever.h"
#include "htmlviewer/HtmlViewer.h"
#include "widgets/GlowButton.h"
#include "widgets/OfficeComboBox.h"
#include "widgets/OfficePager.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <atomic>
#include <chrono>
#include <thread>

using namespace quorlin;

namespace {

using namespace std::chrono_literals;

class PaintCounter : public QObject
{
  public:
    int paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

class LiveWindow : public MainFormFixture
{
  protected:
    // The feed server answers the first search only once released (or after half a minute);
    // later ones at once.
    void SetUp() override
    {
        feed_ = feedOf(web(), {{"aaa", "Found"}});
        serveFeed(feed_);
        feedServer.setHandler([this](const RecordedRequest&) {
            ++answering_;
            if (feedServer.requests().size() == 1)
                for (int i = 0; i < 3000 && !released_; ++i)
                    std::this_thread::sleep_for(10ms);
            RawResponse answer = RawResponse::ok(feed_, "application/atom+xml");
            --answering_;
            return answer;
        });
        startForm();
        handle([this] { form->OfficePager->changeActivePage(1); }); // the search page
    }

    // The servers outlive this class's members: no answer may still be using them.
    void TearDown() override
    {
        released_ = true;
        form.reset();
        while (answering_ > 0)
            std::this_thread::sleep_for(10ms);
    }

    void searchFor(const QString& keyword)
    {
        form->cmbKeyword->setEditText(keyword);
        handle([this] { form->acSearchExecute(nullptr); });
    }

    // Runs action from the event loop once the first feed request is waiting for its answer.
    void duringTheWait(const std::function<void()>& action)
    {
        whenever([this, action] {
            if (feedRequests().empty())
                return false;
            action();
            return true;
        });
    }

    std::vector<std::string> feedTargets() const
    {
        std::vector<std::string> targets;
        for (const RecordedRequest& request : feedRequests())
            targets.push_back(request.target);
        return targets;
    }

    std::string feed_;
    std::atomic<bool> released_{false};
    std::atomic<int> answering_{0};
};

TEST_F(LiveWindow, RepaintsAndShowsTheBusyCursorWhileTheFeedIsAwaited)
{
    PaintCounter counter;
    form->YouTubeViewer->installEventFilter(&counter);
    int paintsBefore = -1;
    int cursor = -1;
    duringTheWait([&] {
        const QCursor* shown = QApplication::overrideCursor();
        cursor = shown ? shown->shape() : -2;
        paintsBefore = counter.paints;
        form->YouTubeViewer->update();
        // Released once the window has painted again, still inside the wait.
        whenever([&] {
            if (counter.paints == paintsBefore)
                return false;
            released_ = true;
            return true;
        });
    });
    searchFor(QStringLiteral("cats"));

    EXPECT_EQ(cursor, Qt::WaitCursor);
    EXPECT_GE(paintsBefore, 0) << "nothing ran during the wait";
    EXPECT_GT(counter.paints, paintsBefore) << "no paint during the wait";
    ASSERT_TRUE(errors.empty()) << errors.front().toStdString();
    EXPECT_TRUE(form->YouTubeViewer->documentText().contains(QStringLiteral("Found")));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(LiveWindow, InputWaitsUntilTheAnswerIsIn)
{
    QString boxDuringWait = QStringLiteral("(not run)");
    size_t feedsDuringWait = 0;
    duringTheWait([&] {
        QTest::keyClicks(form->cmbKeyword, QStringLiteral("dogs"));
        QTest::mouseClick(form->btnSearch, Qt::LeftButton);
        boxDuringWait = form->cmbKeyword->currentText();
        feedsDuringWait = feedRequests().size();
        released_ = true;
    });
    searchFor(QStringLiteral("cats"));

    EXPECT_TRUE(boxDuringWait.isEmpty()) << boxDuringWait.toStdString();
    EXPECT_EQ(feedsDuringWait, 1u) << "a second search started inside the first";
    // The typed keyword and the click arrive once the first search is over.
    EXPECT_TRUE(QTest::qWaitFor([this] { return feedRequests().size() == 2; }));
    EXPECT_EQ(feedTargets(),
              (std::vector<std::string>{"/feeds/api/videos?vq=cats&start-index=1&max-results=20",
                                        "/feeds/api/videos?vq=dogs&start-index=1&max-results=20"}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(LiveWindow, ClosingEndsTheWaitAndClosesTheWindowWithItsSettings)
{
    ASSERT_TRUE(readSettings().empty());
    duringTheWait([&] {
        // Typed before the close: dropped with the window.
        QTest::keyClicks(form->cmbKeyword, QStringLiteral("dogs"));
        form->windowHandle()->close();
    });
    searchFor(QStringLiteral("cats")); // returns although the server has not answered

    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->YouTubeViewer->documentText().contains(QStringLiteral("Found")));
    EXPECT_TRUE(errors.empty()) << errors.front().toStdString();
    EXPECT_NE(readSettings().find("<theme>"), std::string::npos) << readSettings();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    QTest::qWait(50);
    EXPECT_TRUE(form->cmbKeyword->currentText().isEmpty());
    EXPECT_EQ(feedRequests().size(), 1u);
    EXPECT_TRUE(server.requests().empty()) << "a picture was asked for after the close";
}

enum class Awaited { Feed, Pictures };

class GivenUpSearch : public LiveWindow, public testing::WithParamInterface<Awaited>
{
  protected:
    void SetUp() override
    {
        LiveWindow::SetUp();
        if (GetParam() == Awaited::Pictures) {
            feedServer.setHandler([this](const RecordedRequest&) {
                return RawResponse::ok(feed_, "application/atom+xml");
            });
            server.setHandler([this](const RecordedRequest&) {
                ++answering_;
                for (int i = 0; i < 3000 && !released_; ++i)
                    std::this_thread::sleep_for(10ms);
                --answering_;
                return RawResponse::ok(servedPicture, "image/gif");
            });
        }
    }

    bool awaitedIsAsked() const
    {
        return GetParam() == Awaited::Feed ? !feedRequests().empty() : !requestsFor("/vi/").empty();
    }
};

TEST_P(GivenUpSearch, EscapeKeepsTheListWithoutAWord)
{
    // A list from before is on view, so that one wiped by the given-up search shows.
    handle([this] { form->YouTubeViewer->loadFromLines({"<p>The list from before</p>"}, ""); });
    const QString before = form->YouTubeViewer->documentText();
    ASSERT_TRUE(before.contains(QStringLiteral("The list from before")));
    whenever([this] {
        if (!awaitedIsAsked())
            return false;
        QTest::keyClick(form->cmbKeyword, Qt::Key_Escape);
        return true;
    });
    // Should Escape wait like other keys, the server answers after a while all the same.
    QTimer::singleShot(10s, form.get(), [this] { released_ = true; });
    searchFor(QStringLiteral("cats"));

    EXPECT_EQ(form->YouTubeViewer->documentText(), before);
    EXPECT_TRUE(errors.empty()) << errors.front().toStdString();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Only that search was given up.
    released_ = true;
    searchFor(QStringLiteral("dogs"));
    EXPECT_TRUE(form->YouTubeViewer->documentText().contains(QStringLiteral("Found")));
    EXPECT_TRUE(errors.empty()) << errors.front().toStdString();
}

INSTANTIATE_TEST_SUITE_P(LiveWindow, GivenUpSearch,
                         testing::Values(Awaited::Feed, Awaited::Pictures), [](const auto& info) {
                             return info.param == Awaited::Feed ? "WhileTheFeedIsAwaited"
                                                                : "WhileThePicturesAreAwaited";
                         });

// The window is closed during a search and its settings cannot be saved (a folder stands where
// the file goes): the real error box comes up under the search's wait.
class BoxAtClose : public LiveWindow, public testing::WithParamInterface<BoxInput>
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(directory.path()).mkdir(QStringLiteral("config.xml")));
        showError = [this](QWidget* parent, const QString& message) {
            feedConnectionsUnderTheBox = connectionsTo(feedServer.port()).size();
            showErrorBox(parent, message);
        };
        LiveWindow::SetUp();
    }

    void answerTheBox()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        answerBox(*box, GetParam());
        // A box that ignores its input is closed after a while, so that the check fails.
        QTimer::singleShot(5s, box, [this, box] {
            closedByGivingUp = true;
            box->done(0);
        });
    }

    size_t feedConnectionsUnderTheBox = 99;
    bool closedByGivingUp = false;
};

TEST_P(BoxAtClose, ComesAfterTheSearchIsGivenUpAndTakesItsInput)
{
    duringTheWait([this] {
        whenever([this] {
            if (!QApplication::activeModalWidget())
                return false;
            answerTheBox();
            return true;
        });
        form->windowHandle()->close();
    });
    searchFor(QStringLiteral("cats"));

    ASSERT_EQ(errors.size(), 1u);
    EXPECT_FALSE(closedByGivingUp) << "the box did not take its input";
    EXPECT_EQ(feedConnectionsUnderTheBox, 0u) << "the search's connection was still open";
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(LiveWindow, BoxAtClose, EveryBoxInput, boxInputName);

} // namespace
