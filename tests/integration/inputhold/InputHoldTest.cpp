// The window's way of waiting for the HTTP client: the user's input waits until the answer is
// in, Escape gives the wait up and throws away what was typed into it, and a modal box shown
// meanwhile takes its input.
#include "InputHold.h"

#include "BoxInput.h"
#include "LoopbackHttpServer.h"
#include "Whenever.h"
#include "http/HttpClient.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace quorlin;

namespace {

using namespace std::chrono_literals;

// A client that waits as the window's does.
std::unique_ptr<HttpClient> windowClient()
{
    return createHttpClient(HttpTimeLimits(), holdInputDuringWait);
}

TEST(InputHold, EscapeGivesUpTheWaitAndWhatWasTypedIntoIt)
{
    LoopbackHttpServer server([](const RecordedRequest& request) {
        if (request.target == "/feed")
            return RawResponse::raw("", AfterResponse::Hang);
        return RawResponse::ok("fine");
    });
    const auto client = windowClient();
    QLineEdit box;
    box.show();
    whenever([&] {
        if (server.requests().empty())
            return false;
        QTest::keyClicks(&box, QStringLiteral("dogs"));
        QTest::keyClick(&box, Qt::Key_Escape);
        return true;
    });
    // Should Escape be held like other keys, the wait is given up after a while all the same.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [&] { client->abandon(); });
    giveUp.start(10s);
    EXPECT_THROW(client->getVerbatim(server.baseUrl() + "/feed"), HttpAbandoned);
    // Only that wait ended: the client serves the next request.
    EXPECT_EQ(client->getVerbatim(server.baseUrl() + "/next"), "fine");
    QCoreApplication::processEvents();
    EXPECT_TRUE(box.text().isEmpty()) << box.text().toStdString();
}

class BoxDuringAWait : public testing::TestWithParam<BoxInput>
{
};

// An error box raised while a GET waits (the window closed during a search, its settings not
// saved) answers its keys and clicks; Escape then closes the box and leaves the wait alone.
TEST_P(BoxDuringAWait, TakesItsInput)
{
    std::atomic<bool> boxClosed{false};
    LoopbackHttpServer server([&](const RecordedRequest&) {
        for (int i = 0; i < 1000 && !boxClosed; ++i)
            std::this_thread::sleep_for(10ms);
        return RawResponse::ok("answer");
    });
    const auto client = windowClient();
    bool boxShown = false;
    bool closedByGivingUp = false;
    whenever([&] {
        // The check runs again while the box is up: one box only.
        if (server.requests().empty() || boxShown)
            return false;
        boxShown = true;
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Quorlin Player"),
                        QStringLiteral("Cannot save."), QMessageBox::Ok);
        whenever([&] {
            if (QApplication::activeModalWidget() != &box)
                return false;
            answerBox(box, GetParam());
            return true;
        });
        // A box that ignores its input is closed after a while, so that the check fails.
        QTimer::singleShot(5s, &box, [&] {
            closedByGivingUp = true;
            box.done(0);
        });
        box.exec();
        boxClosed = true;
        return true;
    });
    EXPECT_EQ(client->getVerbatim(server.baseUrl() + "/feed"), "answer");
    EXPECT_TRUE(boxClosed);
    EXPECT_FALSE(closedByGivingUp) << "the box did not take its input";
}

INSTANTIATE_TEST_SUITE_P(InputHold, BoxDuringAWait, EveryBoxInput, boxInputName);

} // namespace
