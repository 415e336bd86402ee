// Keyword to the fully drawn result list: a main window made of the real HTTP client, XML
// document and result viewer (stand-ins for players, web page and docking) searches for
// "demo" (20 entries, 20 thumbnails) against the demo service's answers replayed on loopback,
// and the viewer is painted. The floor fetches the same 21 addresses over one keep-alive
// libcurl connection. Prints "name value unit" lines.
//
//   search_bench --service http://127.0.0.1:PORT [--runs N]
#include "BenchProgram.h"
#include "BenchWindow.h"
#include "Median.h"
#include "ProgramSetup.h"
#include "ReplayServer.h"

#include <QApplication>
#include <chrono>
#include <curl/curl.h>
#include <iostream>

using namespace quorlin;

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

const QString keyword = QStringLiteral("demo");

size_t discardBody(char*, size_t size, size_t count, void*)
{
    return size * count;
}

// The floor: the same addresses, one libcurl handle, so one keep-alive connection.
double bareFetches(const std::vector<std::string>& addresses)
{
    const auto start = Clock::now();
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discardBody);
    for (const std::string& address : addresses) {
        curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
        if (curl_easy_perform(curl) != CURLE_OK)
            throw std::runtime_error("floor fetch failed: " + address);
    }
    curl_easy_cleanup(curl);
    return millisecondsSince(start);
}

int run(const std::string& service, int runs)
{
    ReplayServer replay(service);
    const std::string base = replay.baseUrl();

    // A first window fills the replay server and tells which addresses one search takes.
    {
        auto warmUp = makeBenchWindow(base);
        searchAndDraw(*warmUp->form, keyword);
    }
    std::vector<std::string> addresses;
    for (const RecordedRequest& request : replay.requests())
        if (request.target.rfind("/feeds/", 0) == 0 || request.target.rfind("/vi/", 0) == 0)
            addresses.push_back(base + request.target);
    if (addresses.size() != 21)
        std::cerr << "search_bench: expected 21 addresses, the search took " << addresses.size()
                  << "\n";

    // Connections a fresh window's first search opens, then over all later searches.
    auto window = makeBenchWindow(base);
    int before = replay.connectionCount();
    std::vector<double> program{searchAndDraw(*window->form, keyword)};
    const int firstSearchConnections = replay.connectionCount() - before;
    before = replay.connectionCount();
    for (int i = 1; i < runs; ++i)
        program.push_back(searchAndDraw(*window->form, keyword));
    const int laterConnections = replay.connectionCount() - before;

    std::vector<double> floor;
    for (int i = 0; i < runs; ++i)
        floor.push_back(bareFetches(addresses));

    printFigure("search_addresses", static_cast<double>(addresses.size()), "requests");
    printFigure("search_ms", median(program), "ms");
    printFigure("search_floor_ms", median(floor), "ms");
    printFigure("search_first_connections", firstSearchConnections, "connections");
    printFigure("search_later_connections", laterConnections, "connections");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const auto app = makeApplication(argc, argv);
    const BenchOptions options(argc, argv);
    const std::string service = options.text("--service");
    const int runs = options.runs(9);
    if (service.empty()) {
        std::cerr << "usage: search_bench --service http://127.0.0.1:PORT [--runs N]\n";
        return 2;
    }
    try {
        return run(service, runs);
    } catch (const std::exception& error) {
        std::cerr << "search_bench: " << error.what() << "\n";
        return 1;
    }
}
