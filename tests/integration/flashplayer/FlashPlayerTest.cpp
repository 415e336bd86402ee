#include "flashplayer/FlashPlayer.h"

#include "MediaTestSupport.h"
#include "mpv/MpvPlayer.h"
#include "videopane/MovieView.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <httplib.h>
#include <mutex>
#include <thread>

using namespace quorlin;

namespace {

// Serves the test clips on loopback the way the video service does: "/v/<name>&autoplay=1",
// an address whose end says nothing about the content.
class MovieServer
{
  public:
    MovieServer()
    {
        server_.Get(R"(/v/([a-z0-9]+)&autoplay=1)", [this](const httplib::Request& request,
                                                           httplib::Response& response) {
            const std::string name = request.matches[1];
            record(name);
            QFile file(testMediaDir() + QString::fromStdString(name) + ".webm");
            if (!file.open(QIODevice::ReadOnly)) {
                response.status = 404;
                return;
            }
            const QByteArray bytes = file.readAll();
            response.set_content(bytes.constData(), bytes.size(), "application/octet-stream");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // A stop() before the listening has begun would leave it listening for ever.
        while (port_ > 0 && !server_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~MovieServer()
    {
        server_.stop();
        thread_.join();
    }

    QString address(const char* name) const
    {
        return QStringLiteral("http://127.0.0.1:%1/v/%2&autoplay=1").arg(port_).arg(name);
    }
    std::vector<std::string> requested() const
    {
        std::lock_guard lock(mutex_);
        return requested_;
    }

  private:
    void record(const std::string& name)
    {
        std::lock_guard lock(mutex_);
        requested_.push_back(name);
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<std::string> requested_;
};

bool contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Threads of this process.
qsizetype threadCount()
{
    return QDir(QStringLiteral("/proc/self/task"))
        .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
        .size();
}

class FlashPlayerTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        useHeadlessMpv();
        qunsetenv("QUORLIN_NO_MPV");
    }
    void TearDown() override { qunsetenv("QUORLIN_NO_MPV"); }

    // Times the server was asked for the named movie.
    long timesAskedFor(const std::string& name) const
    {
        const auto asked = server_.requested();
        return std::count(asked.begin(), asked.end(), name);
    }

    // A working control loads the named movie and the server is asked for it: whatever an
    // earlier control was going to fetch has been fetched by then.
    void fetchedByALaterControl(const std::string& name)
    {
        qunsetenv("QUORLIN_NO_MPV");
        auto later = createFlashPlayer();
        later->loadMovie(0, server_.address(name.c_str()));
        ASSERT_TRUE(waitUntil([&] { return timesAskedFor(name) > 0; }));
    }

    MovieServer server_;
};

TEST_F(FlashPlayerTest, NewControlHasNoMovie)
{
    auto flash = createFlashPlayer();
    EXPECT_FALSE(flash->isPlaying());
    EXPECT_EQ(flash->tag(), 0);
}

TEST_F(FlashPlayerTest, MovieFromTheServicePlaysUntilItsEnd)
{
    auto flash = createFlashPlayer();
    flash->loadMovie(0, server_.address("clip"));

    ASSERT_TRUE(waitUntil([&] { return flash->isPlaying(); }));
    EXPECT_TRUE(contains(server_.requested(), "clip"));
    // The clip lasts three seconds; at its end the control no longer plays.
    EXPECT_TRUE(waitUntil([&] { return !flash->isPlaying(); }));
}

TEST_F(FlashPlayerTest, SecondLoadReplacesTheFirstMovie)
{
    auto flash = createFlashPlayer();
    auto* view = qobject_cast<MovieView*>(flash->widget());
    ASSERT_NE(view, nullptr);

    flash->loadMovie(0, server_.address("clip"));
    ASSERT_TRUE(waitUntil([&] { return flash->isPlaying(); }));
    flash->loadMovie(0, server_.address("clip2"));

    EXPECT_TRUE(
        waitUntil([&] { return view->moviePath().contains("clip2") && flash->isPlaying(); }));
    EXPECT_TRUE(contains(server_.requested(), "clip2"));
}

TEST_F(FlashPlayerTest, AddressThatNamesNoMovieLeavesTheControlNotPlaying)
{
    auto flash = createFlashPlayer();
    flash->loadMovie(0, server_.address("clip"));
    ASSERT_TRUE(waitUntil([&] { return flash->isPlaying(); }));

    flash->loadMovie(0, server_.address("missing"));

    ASSERT_TRUE(waitUntil([&] { return contains(server_.requested(), "missing"); }));
    EXPECT_TRUE(waitUntil([&] { return !flash->isPlaying(); }));
}

TEST_F(FlashPlayerTest, DestroyWhilePlayingReleasesThePlayer)
{
    // A first player starts whatever threads the libraries keep for the life of the process.
    {
        auto first = createFlashPlayer();
        first->loadMovie(0, server_.address("clip"));
        ASSERT_TRUE(waitUntil([&] { return first->isPlaying(); }));
    }
    const qsizetype threadsBefore = threadCount();
    auto flash = createFlashPlayer();
    QWidget panel;
    flash->setParent(&panel);
    QPointer<QWidget> view = flash->widget();
    flash->loadMovie(0, server_.address("clip"));
    ASSERT_TRUE(waitUntil([&] { return flash->isPlaying(); }));
    ASSERT_GT(threadCount(), threadsBefore);

    flash.reset();

    EXPECT_TRUE(view.isNull());
    // The player core is gone with all its threads, at once.
    EXPECT_EQ(threadCount(), threadsBefore);
}

// A pane's control that the next one replaces stops its movie and leaves the screen at once;
// its view and player core go a moment later, once the next movie is under way.
TEST_F(FlashPlayerTest, ReplacedControlOfAPaneStopsAtOnceAndLetsGoOfItsPlayerSoonAfter)
{
    const FlashPlayerFactory pane = makeFlashPlayerFactory();
    QWidget panel;
    panel.show();
    {
        auto first = pane(); // the libraries' own threads, as above
        first->setParent(&panel);
        QPointer<QWidget> firstView = first->widget();
        first->loadMovie(0, server_.address("clip"));
        ASSERT_TRUE(waitUntil([&] { return first->isPlaying(); }));
        first.reset();
        ASSERT_TRUE(waitUntil([&] { return firstView.isNull(); }));
    }
    const qsizetype threadsBefore = threadCount();
    auto flash = pane();
    flash->setParent(&panel);
    QPointer<MovieView> view = qobject_cast<MovieView*>(flash->widget());
    flash->loadMovie(0, server_.address("long"));
    ASSERT_TRUE(waitUntil([&] { return flash->isPlaying(); }));
    MpvPlayer* player = view->player();

    flash.reset();

    ASSERT_FALSE(view.isNull());
    EXPECT_FALSE(view->isVisible());
    // Stopped well before the view goes (a second later): its sound does not play on.
    ASSERT_TRUE(waitUntil([&] { return view.isNull() || player->flag("idle-active"); }));
    EXPECT_FALSE(view.isNull()) << "the movie played on until its view was deleted";
    EXPECT_TRUE(waitUntil([&] { return view.isNull(); })) << "the view stays";
    EXPECT_TRUE(waitUntil([&] { return threadCount() == threadsBefore; }))
        << "the player core's threads stay";
}

TEST_F(FlashPlayerTest, ControlWhosePanelWentFirstStillAnswers)
{
    auto flash = createFlashPlayer();
    {
        QWidget panel;
        flash->setParent(&panel);
        flash->loadMovie(0, server_.address("clip"));
        ASSERT_TRUE(waitUntil([&] { return flash->isPlaying(); }));
    }
    EXPECT_EQ(flash->widget(), nullptr);
    EXPECT_FALSE(flash->isPlaying());
    // With its player gone the control loads nothing.
    flash->loadMovie(0, server_.address("clip2"));
    EXPECT_FALSE(flash->isPlaying());
    fetchedByALaterControl("clip2");
    EXPECT_EQ(timesAskedFor("clip2"), 1) << "only the later control asked for it";
}

TEST_F(FlashPlayerTest, WithoutPlayerLoadDoesNothing)
{
    qputenv("QUORLIN_NO_MPV", "1");
    auto flash = createFlashPlayer();
    QWidget panel;
    flash->setParent(&panel);
    flash->setDisableFlashPopup(true);
    flash->setVolume(100);
    flash->setVolumeControl(false);

    flash->loadMovie(0, server_.address("clip"));

    EXPECT_FALSE(flash->isPlaying());
    EXPECT_EQ(flash->widget()->parentWidget(), &panel);
    fetchedByALaterControl("clip2");
    EXPECT_EQ(timesAskedFor("clip"), 0) << "a control without a player fetched its movie";
}

TEST_F(FlashPlayerTest, PopupMenuFollowsTheSwitch)
{
    auto flash = createFlashPlayer();
    flash->setDisableFlashPopup(true);
    EXPECT_EQ(flash->widget()->contextMenuPolicy(), Qt::NoContextMenu);
    flash->setDisableFlashPopup(false);
    EXPECT_EQ(flash->widget()->contextMenuPolicy(), Qt::ActionsContextMenu);
    EXPECT_FALSE(flash->widget()->actions().isEmpty());
}

} // namespace
