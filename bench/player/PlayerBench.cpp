// The real main window (every real component, web page included) under an X server:
//  - memory of the whole program (this process and its Qt WebEngine helpers, each one's PSS
//    too) idle on the search page with 20 results shown, and its peak while a video plays;
//  - "Player" click on the first result to the first video frame drawn, against libmpv alone
//    opening the same address headless;
//  - with --dvd FOLDER (a simulated drive holding that DVD), the disc start to the first frame
//    drawn, against libmpv alone opening the folder headless.
// Prints "name value unit" lines.
//
//   player_bench --service http://127.0.0.1:PORT [--runs N] [--dvd FOLDER]
#include "BenchProgram.h"
#include "EventLoop.h"
#include "MainForm.h"
#include "Median.h"
#include "MpvFloor.h"
#include "ProcessMemory.h"
#include "ProgramSetup.h"
#include "ReplayServer.h"
#include "disc/PlayerFrame.h"
#include "htmlviewer/HtmlViewer.h"
#include "mpv/MpvVideoWidget.h"
#include "videopane/MovieView.h"
#include "webpage/WebPage.h"
#include "widgets/OfficeComboBox.h"
#include "widgets/OfficePager.h"

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <unistd.h>

using namespace quorlin;

namespace {

using Clock = std::chrono::steady_clock;

struct Options
{
    std::string service;
    std::string dvd;
    int runs = 7;
};

// Runs the event loop until the widget has drawn the first frame of its file.
double waitForFirstFrame(MpvVideoWidget* video, Clock::time_point start)
{
    if (!video)
        throw std::runtime_error("the player has no video widget");
    bool drawn = false;
    double elapsed = 0;
    QObject::connect(video, &MpvVideoWidget::frameDrawn, video, [&] {
        if (!drawn)
            elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        drawn = true;
    });
    if (!runEventsUntil([&drawn] { return drawn; }, 20000))
        throw std::runtime_error("no frame drawn within 20 seconds");
    return elapsed;
}

std::string hostOf(const std::string& base)
{
    return base.substr(base.find("://") + 3);
}

struct Window
{
    QTemporaryDir settings;
    std::unique_ptr<TMainForm> form;
};

// The window as the program makes it; the search feed comes through the replay server.
std::unique_ptr<Window> makeWindow(const std::string& feedBase, const std::string& service)
{
    auto window = std::make_unique<Window>();
    MainFormServices services = realServices();
    services.endpoints = {feedBase, service, hostOf(service)};
    services.settingsDirectory = window->settings.path() + u'/';
    services.showError = [](QWidget*, const QString& message) {
        throw std::runtime_error("error box: " + message.toStdString());
    };
    window->form = std::make_unique<TMainForm>(std::move(services));
    window->form->start();
    return window;
}

// The memory of this process and its helpers at one moment.
struct Sample
{
    long totalKb = 0;
    std::vector<ProcessPss> processes;
};

Sample sampleNow()
{
    Sample sample;
    sample.processes = pssByProcess(getpid());
    sample.totalKb = totalPssKb(sample.processes);
    return sample;
}

void measureSearchAndPlayer(const Options& options)
{
    ReplayServer replay(options.service);
    auto window = makeWindow(replay.baseUrl(), options.service);
    TMainForm& form = *window->form;
    settle(3000); // the web page and the placeholder movie load
    form.handleEvent([&form] { form.OfficePager->changeActivePage(1); });
    form.cmbKeyword->setEditText(QStringLiteral("demo"));
    form.handleEvent([&form] { form.acSearchExecute(nullptr); });
    // Idle means the web page's renderer process is up as well.
    runEventsUntil([] { return treeHasRole(getpid(), "renderer"); }, 20000);
    settle(2000);
    printFigure("memory_idle_processes", processTreeSize(getpid()), "processes");
    std::vector<Sample> idle;
    for (int i = 0; i < 5; ++i, settle(200))
        idle.push_back(sampleNow());
    std::sort(idle.begin(), idle.end(),
              [](const Sample& a, const Sample& b) { return a.totalKb < b.totalKb; });
    const Sample& middle = idle[idle.size() / 2];
    printFigure("memory_idle_results_mb", static_cast<double>(middle.totalKb) / 1024, "MB");
    std::fputs(pssByProcessLines(middle.processes, "memory_idle_results").c_str(), stdout);

    std::vector<double> clicks;
    std::vector<double> floor;
    Sample peak;
    std::string address;
    for (int run = 0; run < options.runs; ++run) {
        const auto start = Clock::now();
        form.handleEvent([&form] { form.YouTubeViewer->clickLink(0); }); // entry 1, "Player"
        auto* view = qobject_cast<MovieView*>(form.FlashPlayer->widget());
        if (!view)
            throw std::runtime_error("the video pane holds no movie view");
        clicks.push_back(waitForFirstFrame(view->videoWidget(), start));
        address = view->moviePath().toStdString();
        for (int i = 0; i < 6; ++i, settle(250)) {
            Sample now = sampleNow();
            if (now.totalKb > peak.totalKb)
                peak = std::move(now);
        }
    }
    printFigure("memory_playing_peak_mb", static_cast<double>(peak.totalKb) / 1024, "MB");
    std::fputs(pssByProcessLines(peak.processes, "memory_playing_peak").c_str(), stdout);
    window.reset();
    for (int run = 0; run < options.runs; ++run)
        floor.push_back(mpvHeadlessFirstFrameMs(address));
    printFigure("player_click_ms", median(clicks), "ms");
    printFigure("player_floor_ms", median(floor), "ms");
}

void measureDisc(const Options& options)
{
    qputenv("QUORLIN_SIMULATED_DVD", QByteArray::fromStdString(options.dvd));
    std::vector<double> starts;
    std::vector<double> floor;
    for (int run = 0; run < options.runs; ++run) {
        auto window = makeWindow(options.service, options.service);
        TMainForm& form = *window->form;
        settle(500);
        const auto start = Clock::now();
        form.handleEvent([&form] { form.StartOrResumeDisc(); });
        if (!form.DVDFrame)
            throw std::runtime_error("the window has no disc player");
        starts.push_back(waitForFirstFrame(form.DVDFrame->findChild<MpvVideoWidget*>(), start));
    }
    for (int run = 0; run < options.runs; ++run)
        floor.push_back(mpvHeadlessDvdFirstFrameMs(options.dvd));
    printFigure("disc_start_ms", median(starts), "ms");
    printFigure("disc_floor_ms", median(floor), "ms");
}

Options parseOptions(int argc, char** argv)
{
    const BenchOptions given(argc, argv);
    Options options;
    options.service = given.text("--service");
    options.dvd = given.text("--dvd");
    options.runs = given.runs(options.runs);
    return options;
}

} // namespace

int main(int argc, char** argv)
{
    // No sound device is needed to measure pictures.
    if (qEnvironmentVariableIsEmpty("QUORLIN_MPV_AO"))
        qputenv("QUORLIN_MPV_AO", "null");
    const auto app = makeApplication(argc, argv);
    const Options options = parseOptions(argc, argv);
    if (options.service.empty()) {
        std::cerr << "usage: player_bench --service http://127.0.0.1:PORT [--runs N] "
                     "[--dvd FOLDER]\n";
        return 2;
    }
    try {
        measureSearchAndPlayer(options);
        if (!options.dvd.empty())
            measureDisc(options);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "player_bench: " << error.what() << "\n";
        return 1;
    }
}
