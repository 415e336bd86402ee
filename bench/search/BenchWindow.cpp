/*
 * Builds a main window for the search benchmarks and times two actions in it, a search and a step
 * to the next page. A caller makes the window first, then searches; the next-page step needs the
 * list that a search left in the viewer. Both timings end after a repaint.
 */
#include "BenchWindow.h"

#include "htmlviewer/HtmlViewer.h"
#include "http/HttpClient.h"
#include "search/ResultDocument.h"
#include "widgets/OfficeComboBox.h"
#include "widgets/OfficePager.h"
#include "xml/XmlDocument.h"

#include <QApplication>
#include <chrono>
#include <stdexcept>

namespace quorlin {

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

std::unique_ptr<BenchWindow> makeBenchWindow(const std::string& base)
{
    auto window = std::make_unique<BenchWindow>();
    // The log lives in the heap-allocated window, so its address stays the same when the pointer
    // is returned. The form is the last member of BenchWindow and is therefore destroyed before
    // the log and the settings directory.
    FakeLog& log = window->log;
    MainFormServices services = fakeServices(log);
    services.endpoints = {base, base, "127.0.0.1"};
    services.settingsDirectory = window->settings.path() + u'/';
    services.createHttpClient = [](HttpWaitHook duringWait) {
        return createHttpClient(HttpTimeLimits(), std::move(duringWait));
    };
    services.createXmlDocument = [] { return createXmlDocument(); };
    // Throws instead of opening a box, which would wait for a click that no benchmark gives.
    services.showError = [](QWidget*, const QString& message) {
        throw std::runtime_error("error box: " + message.toStdString());
    };
    window->form = std::make_unique<TMainForm>(std::move(services));
    TMainForm& form = *window->form;
    form.start();
    form.handleEvent([&form] { form.OfficePager->changeActivePage(1); });
    // A list drawn once without the network: what the window does only the first time is not
    // part of any search's figure.
    ResultDocument document;
    document.addEntry(VideoEntry{"warm-up", base + "/watch?v=0", "arrow"});
    document.finish();
    form.YouTubeViewer->loadFromLines(document.lines(), std::string());
    form.YouTubeViewer->repaint();
    QApplication::processEvents();
    return window;
}

double searchAndDraw(TMainForm& form, const QString& keyword)
{
    const auto start = Clock::now();
    form.cmbKeyword->setEditText(keyword);
    form.handleEvent([&form] { form.acSearchExecute(nullptr); });
    form.YouTubeViewer->repaint();
    return millisecondsSince(start);
}

// The link index counts from 0, so entries must equal the number of entries now shown: with 20,
// links 0 to 39 belong to them and link 40 is clicked.
double nextAndDraw(TMainForm& form, int entries)
{
    const auto start = Clock::now();
    // Each entry has two links, "Player" and "Browser"; "Next result" follows them.
    form.YouTubeViewer->clickLink(2 * entries);
    form.YouTubeViewer->repaint();
    return millisecondsSince(start);
}

} // namespace quorlin
