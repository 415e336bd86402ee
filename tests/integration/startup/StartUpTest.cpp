// The window made from the real components, as the program makes it, under an X server: the
// web engine's libraries are not in the process when the window is first painted, and the
// maker's page is asked for as soon as the engine is up.
#include "FirstPaintWatch.h"
#include "LoopbackHttpServer.h"
#include "MainForm.h"
#include "MainFormServices.h"

#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace quorlin;

namespace {

constexpr int WaitMs = 30000;
constexpr char MakerPage[] = "/licensing/license3.html";

// True when a library of Qt WebEngine is mapped into this process.
bool webEngineMapped()
{
    std::ifstream maps("/proc/self/maps");
    std::stringstream text;
    text << maps.rdbuf();
    return text.str().find("libQt6WebEngine") != std::string::npos;
}

int hits(const LoopbackHttpServer& server, const std::string& target)
{
    int count = 0;
    for (const RecordedRequest& request : server.requests())
        count += request.target == target;
    return count;
}

TEST(StartUp, TheWebEngineLoadsAfterTheFirstPaintAndThenShowsTheMakersPage)
{
    ASSERT_FALSE(webEngineMapped()) << "the test program itself links the web engine";
    qputenv("QUORLIN_MPV_AO", "null");
    LoopbackHttpServer server([](const RecordedRequest& request) {
        if (request.target == MakerPage)
            return RawResponse::ok("<html><title>maker</title><body>maker</body></html>",
                                   "text/html");
        return RawResponse::http("HTTP/1.1 404 Not Found", {}, "");
    });
    QTemporaryDir settings;
    MainFormServices services = realServices();
    const std::string base = server.baseUrl();
    services.endpoints = {base, base, base.substr(base.find("://") + 3)};
    services.settingsDirectory = settings.path() + u'/';
    std::vector<QString> errors;
    services.showError = [&errors](QWidget*, const QString& message) { errors.push_back(message); };
    TMainForm form(std::move(services));

    bool painted = false;
    bool mappedAtFirstPaint = true;
    FirstPaintWatch watch(&form, [&] {
        painted = true;
        mappedAtFirstPaint = webEngineMapped();
    });
    form.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return painted; }, WaitMs));
    EXPECT_FALSE(mappedAtFirstPaint);

    ASSERT_TRUE(QTest::qWaitFor([&] { return hits(server, MakerPage) == 1; }, WaitMs));
    EXPECT_TRUE(webEngineMapped());
    EXPECT_TRUE(errors.empty());
}

} // namespace
