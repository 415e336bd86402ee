/*
 * Answers loopback requests for the demo service from a store that fills on demand. The server
 * calls answer, which gets the reply from keptAnswer and then sleeps for the simulated delay;
 * keptAnswer calls fetch on a miss. One mutex covers the store and the set of seen connections,
 * while the delay runs outside it.
 */
#include "ReplayServer.h"

#include <curl/curl.h>
#include <stdexcept>
#include <thread>

namespace quorlin {

namespace {

size_t appendBody(char* data, size_t size, size_t count, void* body)
{
    static_cast<std::string*>(body)->append(data, size * count);
    // libcurl aborts the transfer unless the callback reports every byte as taken.
    return size * count;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to)
{
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text is not replaced again.
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

std::pair<long, std::string> fetch(const std::string& address)
{
    CURL* curl = curl_easy_init();
    std::string body;
    curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    const CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    // Only a failed transfer throws; an HTTP error such as 404 still returns its status and body.
    if (result != CURLE_OK)
        throw std::runtime_error("fetch " + address + ": " + curl_easy_strerror(result));
    return {status, body};
}

ReplayServer::ReplayServer(std::string serviceBase)
    : serviceBase_(std::move(serviceBase)),
      server_([this](const RecordedRequest& request) { return answer(request); })
{
}

RawResponse ReplayServer::answer(const RecordedRequest& request)
{
    bool newConnection = false;
    RawResponse response = keptAnswer(request.target, request.connection, newConnection);
    // Each connection has a thread of its own, so connections wait side by side.
    const std::chrono::milliseconds roundTrip = roundTrip_;
    std::this_thread::sleep_for(newConnection ? 2 * roundTrip : roundTrip);
    return response;
}

RawResponse ReplayServer::keptAnswer(const std::string& target, int connection, bool& newConnection)
{
    // Held through the fetch as well, so simultaneous first requests for one target reach the
    // service once.
    std::lock_guard lock(mutex_);
    newConnection = connectionsSeen_.insert(connection).second;
    auto kept = kept_.find(target);
    if (kept == kept_.end()) {
        auto [status, body] = fetch(serviceBase_ + target);
        const bool isFeed = target.rfind("/feeds/", 0) == 0;
        if (isFeed)
            replaceAll(body, serviceBase_, server_.baseUrl());
        const std::string type = isFeed ? "application/atom+xml; charset=UTF-8" : "image/jpeg";
        // A status other than 200 is kept as a 404, so that target is not fetched again either.
        RawResponse response =
            status == 200 ? RawResponse::ok(std::move(body), type)
                          : RawResponse::http("HTTP/1.1 404 Not Found", {}, std::move(body));
        kept = kept_.emplace(target, std::move(response)).first;
    }
    return kept->second;
}

} // namespace quorlin
