/*
 * Builds small gzip bodies that inflate to megabytes and serves them by search keyword. The bodies
 * are made once and shared by all requests, searchInflating sends bursts of searches for the same
 * keywords through a bridge, and peakMemoryKiB reads what a process used at its peak. The keyword
 * list and the map of bodies must name the same words, or a search ends in a 404.
 */
#include "InflatingAnswers.h"

#include "ServiceProcess.h"

#include <fstream>
#include <map>
#include <mutex>
#include <thread>
#include <zlib.h>

namespace quorlin {

namespace {

constexpr std::size_t InflatedBytes = 8 * 1024 * 1024;
constexpr std::size_t UnderCapBytes = 2 * 1024 * 1024 - 64;

std::string gzipped(const std::string& data)
{
    // Window bits 15 plus 16 make zlib write a gzip wrapper instead of its own. deflateBound,
    // asked after the init, gives room for the whole result, so one deflate call with Z_FINISH is
    // enough.
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, data.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::string wideAnswer(std::size_t bytes)
{
    std::string answer = R"({"total":1,"data":[)";
    // Each element takes 8 bytes, and the closing "{}" takes up the trailing comma so that the
    // JSON stays valid. For a size divisible by 8, as both are here, the 19-byte opening leads to
    // a text of exactly one byte less than asked.
    while (answer.size() + 8 < bytes)
        answer += R"({"a":0},)";
    return answer + "{}]}";
}

const std::map<std::string, std::string>& answers()
{
    // Compressed on the first call only; afterwards the map never changes, so connection threads
    // can read it without a lock.
    static const std::map<std::string, std::string> made = {
        {"nested", gzipped(std::string(InflatedBytes, '['))},
        {"wide", gzipped(wideAnswer(InflatedBytes))},
        {"nestedundercap", gzipped(std::string(UnderCapBytes, '['))},
        {"wideundercap", gzipped(wideAnswer(UnderCapBytes))},
    };
    return made;
}

} // namespace

const std::vector<std::string>& inflatingKeywords()
{
    static const std::vector<std::string> keywords = {"nested", "wide", "nestedundercap",
                                                      "wideundercap"};
    return keywords;
}

HttpHandler inflatingSource()
{
    return [](const RecordedRequest& request) {
        for (const auto& [keyword, body] : answers()) {
            // The "&" ends the keyword: without it "nested" would also match a search for
            // "nestedundercap".
            if (request.target.starts_with("/api/v1/search/videos?search=" + keyword + "&"))
                return RawResponse::http(
                    "HTTP/1.1 200 OK",
                    {{"Content-Type", "application/json"}, {"Content-Encoding", "gzip"}}, body);
        }
        return RawResponse::http("HTTP/1.1 404 Not Found", {}, "");
    };
}

std::vector<std::string> searchInflating(const std::string& bridgeEndpoint, int atOnce)
{
    std::mutex mutex;
    std::vector<std::string> lines;
    for (const std::string& keyword : inflatingKeywords()) {
        std::vector<std::thread> clients;
        for (int i = 0; i < atOnce; ++i) {
            // The threads borrow the keyword, the mutex and the lines by reference, so they are
            // joined before the loop moves on. Within one keyword, lines stand in the order the
            // answers arrived.
            clients.emplace_back([&] {
                const Answer answer = fetch(bridgeEndpoint, "/feeds/api/videos?vq=" + keyword +
                                                                "&start-index=1&max-results=20");
                const std::lock_guard lock(mutex);
                lines.push_back(keyword + ": " +
                                answer.headers.substr(0, answer.headers.find("\r\n")));
            });
        }
        for (std::thread& client : clients)
            client.join();
    }
    return lines;
}

long peakMemoryKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:"))
            return std::stol(line.substr(6));
    }
    return -1;
}

} // namespace quorlin
