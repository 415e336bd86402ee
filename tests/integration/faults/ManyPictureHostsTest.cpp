// A feed that names 1,500 picture hosts, searched by a window whose process may open at most
// 1,024 descriptors (the usual limit): every picture still arrives, and the settings are still
// saved when the window is closed while the pictures are fetched. The window runs in a child
// process of its own (the limit is the child's); the picture hosts are one server in this one,
// every name under "localhost" leading to it.
#include "ChildProcess.h"
#include "MainFormFixture.h"
#include "OpenConnections.h"
#include "Whenever.h"
#include "htmlviewer/HtmlViewer.h"
#include "widgets/OfficeComboBox.h"

#include <QWindow>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>

using namespace quorlin;

namespace {

using namespace std::chrono_literals;

constexpr int PictureHosts = 1500;
constexpr rlim_t DescriptorLimit = 1024;
constexpr char PicturePortVariable[] = "QUORLIN_PICTURE_PORT";

std::string pictureAddress(int host, const std::string& port)
{
    return "http://h" + std::to_string(host) + ".localhost:" + port + "/vi/" +
           std::to_string(host) + "/0.gif";
}

// Run only as the child of the tests below.
class ManyPictureHostsChild : public MainFormFixture
{
  protected:
    void SetUp() override
    {
        const char* port = std::getenv(PicturePortVariable);
        ASSERT_NE(port, nullptr);
        picturePort = port;
        rlimit limit{};
        ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
        limit.rlim_cur = std::min(DescriptorLimit, limit.rlim_max);
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);

        std::vector<std::string> entries;
        for (int host = 0; host < PictureHosts; ++host)
            entries.push_back("<entry><media:group><media:title>Video " + std::to_string(host) +
                              "</media:title><media:player url='" + web() +
                              "/watch?v=" + std::to_string(host) + "'/><media:thumbnail url='" +
                              pictureAddress(host, picturePort) + "'/></media:group></entry>");
        serveFeed(feedWithEntries(entries));
        startForm();
    }

    void search()
    {
        form->cmbKeyword->setEditText(QStringLiteral("many"));
        handle([this] { form->acSearchExecute(nullptr); });
    }

    std::string picturePort;
};

TEST_F(ManyPictureHostsChild, DISABLED_SearchesToTheEnd)
{
    search();
    EXPECT_TRUE(errors.empty()) << errors.front().toStdString();
    int cached = 0;
    for (int host = 0; host < PictureHosts; ++host)
        cached += form->YouTubeViewer->isCached(pictureAddress(host, picturePort)) ? 1 : 0;
    EXPECT_EQ(cached, PictureHosts) << "pictures that did not arrive";
}

TEST_F(ManyPictureHostsChild, DISABLED_ClosesWhileThePicturesAreFetched)
{
    // Closed as soon as the pictures' connections are open (their server holds every answer).
    const auto port = static_cast<std::uint16_t>(std::stoi(picturePort));
    whenever([this, port] {
        try {
            if (connectionsTo(port).empty())
                return false;
        } catch (const std::runtime_error&) {
            // No descriptor left even to look: the pictures' connections took them all.
        }
        form->windowHandle()->close();
        return true;
    });
    search();
    EXPECT_TRUE(errors.empty()) << errors.front().toStdString();
    EXPECT_NE(readSettings().find("<theme>"), std::string::npos) << readSettings();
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

// Runs the child test against the picture server; true when it passed.
bool childPasses(const std::string& test, const LoopbackHttpServer& pictures)
{
    const pid_t child = spawnTestOfThisProgram(
        "ManyPictureHostsChild.DISABLED_" + test,
        {std::string(PicturePortVariable) + "=" + std::to_string(pictures.port()),
         "QT_QPA_PLATFORM=offscreen"});
    if (child <= 0)
        return false;
    int status = 0;
    // A liveness bound: a child stuck for good fails instead of hanging the run.
    if (!waitFor([&] { return ::waitpid(child, &status, WNOHANG) == child; }, 50s)) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        ADD_FAILURE() << "the child was still running";
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(ManyPictureHosts, EveryPictureArrivesUnderTheDescriptorLimit)
{
    LoopbackHttpServer pictures(
        [](const RecordedRequest&) { return RawResponse::ok(servedPicture, "image/gif"); });
    EXPECT_TRUE(childPasses("SearchesToTheEnd", pictures));
    EXPECT_EQ(pictures.requests().size(), static_cast<size_t>(PictureHosts));
}

TEST(ManyPictureHosts, ClosingWhileTheyAreFetchedStillSavesTheSettings)
{
    std::atomic<bool> childEnded{false};
    LoopbackHttpServer pictures([&](const RecordedRequest&) {
        for (int i = 0; i < 3000 && !childEnded; ++i)
            std::this_thread::sleep_for(10ms);
        return RawResponse::ok(servedPicture, "image/gif");
    });
    EXPECT_TRUE(childPasses("ClosesWhileThePicturesAreFetched", pictures));
    childEnded = true;
}

} // namespace
