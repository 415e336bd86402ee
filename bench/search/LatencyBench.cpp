// Keyword to the drawn result list behind a network's round trip. A loopback server replays
// the demo service's answers and holds each one for a set round trip (the first answer on a new
// connection for two: its set-up). For each round trip a fresh window searches "demo" (every
// connection set up as it is needed, no picture cached), then clicks "Next result" (connections
// kept, twenty new pictures).
//
// The floors are a bare libcurl client doing the least the network allows: the feed on one new
// connection, then all the page's pictures at once, each on a connection of its own (opened as
// needed and kept for the next page). So a fresh search's floor is four round trips (set-up,
// feed, set-up of the others, pictures) and the next page's is two. Prints "name value unit".
//
//   latency_bench --service http://127.0.0.1:PORT [--runs N] [--round-trips 50,150]
#include "BenchProgram.h"
#include "BenchWindow.h"
#include "Median.h"
#include "ProgramSetup.h"
#include "ReplayServer.h"

#include <QApplication>
#include <chrono>
#include <curl/curl.h>
#include <iostream>
#include <sstream>
#include <stdexcept>

using namespace quorlin;

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

const QString keyword = QStringLiteral("demo");
constexpr int EntriesOnFirstPage = 20;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

size_t discardBody(char*, size_t size, size_t count, void*)
{
    return size * count;
}

// The floor's client: one multi handle, as many connections as there are requests at once,
// every connection kept.
class BareClient
{
  public:
    BareClient() : multi_(curl_multi_init())
    {
        curl_multi_setopt(multi_, CURLMOPT_MAXCONNECTS, 100L);
    }
    ~BareClient() { curl_multi_cleanup(multi_); }
    BareClient(const BareClient&) = delete;
    BareClient& operator=(const BareClient&) = delete;

    // Milliseconds until every address has answered.
    double fetchTogether(const std::vector<std::string>& addresses)
    {
        const auto start = Clock::now();
        std::vector<CURL*> handles;
        for (const std::string& address : addresses) {
            CURL* handle = curl_easy_init();
            curl_easy_setopt(handle, CURLOPT_URL, address.c_str());
            curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, discardBody);
            curl_multi_add_handle(multi_, handle);
            handles.push_back(handle);
        }
        int running = 1;
        while (running > 0) {
            curl_multi_perform(multi_, &running);
            if (running > 0)
                curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        const double elapsed = millisecondsSince(start);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &left))
            if (message->msg == CURLMSG_DONE && message->data.result != CURLE_OK)
                throw std::runtime_error(std::string("floor fetch failed: ") +
                                         curl_easy_strerror(message->data.result));
        for (CURL* handle : handles) {
            curl_multi_remove_handle(multi_, handle);
            curl_easy_cleanup(handle);
        }
        return elapsed;
    }

  private:
    CURLM* multi_;
};

// One page of a search as the server saw it: the feed's address and its pictures'.
struct Page
{
    std::string feed;
    std::vector<std::string> pictures;
};

std::vector<Page> pagesOf(const std::vector<RecordedRequest>& requests, const std::string& base)
{
    std::vector<Page> pages;
    for (const RecordedRequest& request : requests) {
        if (request.target.rfind("/feeds/", 0) == 0)
            pages.push_back({base + request.target, {}});
        else if (!pages.empty())
            pages.back().pictures.push_back(base + request.target);
    }
    return pages;
}

void measure(ReplayServer& replay, const std::vector<Page>& pages, milliseconds roundTrip, int runs)
{
    replay.setRoundTrip(roundTrip);
    const std::string base = replay.baseUrl();
    std::vector<double> search, next, searchFloor, nextFloor, connections;
    for (int run = 0; run < runs; ++run) {
        auto window = makeBenchWindow(base);
        const int before = replay.connectionCount();
        search.push_back(searchAndDraw(*window->form, keyword));
        connections.push_back(replay.connectionCount() - before);
        next.push_back(nextAndDraw(*window->form, EntriesOnFirstPage));

        BareClient floor;
        double elapsed = floor.fetchTogether({pages[0].feed});
        searchFloor.push_back(elapsed + floor.fetchTogether(pages[0].pictures));
        elapsed = floor.fetchTogether({pages[1].feed});
        nextFloor.push_back(elapsed + floor.fetchTogether(pages[1].pictures));
    }
    const std::string prefix = "latency_" + std::to_string(roundTrip.count()) + "_";
    printFigure(prefix + "search_ms", median(search), "ms");
    printFigure(prefix + "search_floor_ms", median(searchFloor), "ms");
    printFigure(prefix + "next_ms", median(next), "ms");
    printFigure(prefix + "next_floor_ms", median(nextFloor), "ms");
    printFigure(prefix + "search_connections", median(connections), "connections");
}

int run(const std::string& service, int runs, const std::vector<int>& roundTrips)
{
    ReplayServer replay(service);
    const std::string base = replay.baseUrl();
    // A first window fills the replay server with two pages and tells their addresses.
    {
        auto warmUp = makeBenchWindow(base);
        searchAndDraw(*warmUp->form, keyword);
        nextAndDraw(*warmUp->form, EntriesOnFirstPage);
    }
    const std::vector<Page> pages = pagesOf(replay.requests(), base);
    if (pages.size() != 2 || pages[0].pictures.size() != EntriesOnFirstPage ||
        pages[1].pictures.empty())
        throw std::runtime_error("the demo service did not give two pages of pictures");
    printFigure("latency_pictures_per_page", static_cast<double>(pages[0].pictures.size()),
                "requests");
    for (const int roundTrip : roundTrips)
        measure(replay, pages, milliseconds(roundTrip), runs);
    return 0;
}

std::vector<int> parseList(const std::string& text)
{
    std::vector<int> values;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');)
        values.push_back(std::atoi(item.c_str()));
    return values;
}

} // namespace

int main(int argc, char** argv)
{
    const auto app = makeApplication(argc, argv);
    const BenchOptions options(argc, argv);
    const std::string service = options.text("--service");
    const int runs = options.runs(5);
    std::vector<int> roundTrips{50, 150};
    if (const std::string given = options.text("--round-trips"); !given.empty())
        roundTrips = parseList(given);
    if (service.empty()) {
        std::cerr << "usage: latency_bench --service http://127.0.0.1:PORT [--runs N] "
                     "[--round-trips 50,150]\n";
        return 2;
    }
    try {
        return run(service, runs, roundTrips);
    } catch (const std::exception& error) {
        std::cerr << "latency_bench: " << error.what() << "\n";
        return 1;
    }
}
