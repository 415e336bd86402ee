#include "ConfiguredLimits.h"
#include "CurlMultiLoop.h"
#include "CurlTransfer.h"
#include "HttpAddress.h"
#include "bytetext/ByteText.h"
#include "http/HttpClient.h"

#include <algorithm>
#include <curl/curl.h>
#include <deque>
#include <map>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <set>
#include <sys/socket.h>
#include <vector>

namespace quorlin {

namespace {

constexpr const char* UserAgent = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1)";

// Easy handles kept for reuse: as many as can be busy at once (prefetches and one GET).
constexpr std::size_t HandlesKept = MaxConnections + 1;

// A peer that vanished without a word (cable pulled, suspend, a NAT that forgot us) is found
// out by TCP keep-alive: first probe after this long idle, then a few more.
constexpr int KeepAliveIdleSeconds = 30;
constexpr int KeepAliveIntervalSeconds = 10;
constexpr int KeepAliveProbes = 3;

struct EasyDeleter
{
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct MultiDeleter
{
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct ShareDeleter
{
    void operator()(CURLSH* share) const { curl_share_cleanup(share); }
};
struct HeaderListDeleter
{
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;
using MultiHandle = std::unique_ptr<CURLM, MultiDeleter>;
using ShareHandle = std::unique_ptr<CURLSH, ShareDeleter>;

int setKeepAlive(void*, curl_socket_t socket, curlsocktype purpose)
{
    if (purpose != CURLSOCKTYPE_IPCXN)
        return CURL_SOCKOPT_OK;
    const int on = 1;
    setsockopt(socket, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
    setsockopt(socket, IPPROTO_TCP, TCP_KEEPIDLE, &KeepAliveIdleSeconds,
               sizeof KeepAliveIdleSeconds);
    setsockopt(socket, IPPROTO_TCP, TCP_KEEPINTVL, &KeepAliveIntervalSeconds,
               sizeof KeepAliveIntervalSeconds);
    setsockopt(socket, IPPROTO_TCP, TCP_KEEPCNT, &KeepAliveProbes, sizeof KeepAliveProbes);
    return CURL_SOCKOPT_OK;
}

bool isHttps(const std::string& address)
{
    return bytetext::startsWithIgnoringCase(address, "https:");
}

class CurlHttpClient : public HttpClient
{
  public:
    CurlHttpClient(const HttpTimeLimits& limits, HttpWaitHook duringWait)
        : limits_{static_cast<long>(limits.connect.count()),
                  static_cast<long>(limits.stall.count()), SlowestBytesPerSecond,
                  ConnectionsPerHost, MaxConnections},
          share_(curl_share_init()), multi_(curl_multi_init()),
          loop_(
              multi_.get(), [this](CURL* handle, CURLcode result) { finished(handle, result); },
              std::move(duringWait))
    {
        if (!share_ || !multi_)
            throw HttpError("The HTTP client could not be created");
        // One cookie jar and one name cache for every transfer; single-threaded, so no locks.
        curl_share_setopt(share_.get(), CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
        curl_share_setopt(share_.get(), CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
        curl_share_setopt(share_.get(), CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
        curl_multi_setopt(multi_.get(), CURLMOPT_PIPELINING, CURLPIPE_MULTIPLEX);
        curl_multi_setopt(multi_.get(), CURLMOPT_MAX_HOST_CONNECTIONS, limits_.connectionsPerHost);
        // Beyond this, a transfer waits for a connection to end; idle ones are closed first.
        curl_multi_setopt(multi_.get(), CURLMOPT_MAX_TOTAL_CONNECTIONS, limits_.connectionsInAll);
        curl_multi_setopt(multi_.get(), CURLMOPT_MAXCONNECTS, limits_.connectionsInAll);
        updateHeaders();
    }

    const ConfiguredLimits& configuredLimits() const { return limits_; }

    ~CurlHttpClient() override
    {
        forgetPrefetched();
        idle_.clear();
    }

    void setReferer(const std::string& referer) override
    {
        if (referer == referer_)
            return;
        referer_ = referer;
        updateHeaders();
        // Answers asked for with the old referer are no answers to a GET with the new one.
        forgetPrefetched();
    }

    std::string getVerbatim(const std::string& address) override
    {
        std::string body;
        perform(begin(splitAddress(address), MaxFeedAnswerBytes), body);
        return body;
    }

    void getEscapedOrPrefetched(const std::string& address, std::string& stream) override
    {
        std::unique_ptr<CurlTransfer> transfer = takePrefetched(address);
        perform(transfer ? std::move(transfer)
                         : begin(networkAddress(address), MaxPictureAnswerBytes),
                stream);
    }

    void prefetch(const std::vector<std::string>& addresses) override
    {
        if (abandoned_)
            throw HttpAbandoned();
        forgetPrefetched();
        std::set<std::string> queued;
        for (const std::string& address : addresses)
            if (queued.insert(address).second)
                toPrefetch_.push_back(address);
        startPrefetches();
        loop_.start();
    }

    void forgetPrefetched() override
    {
        toPrefetch_.clear();
        for (auto& [address, transfer] : prefetched_)
            cancel(std::move(transfer));
        prefetched_.clear();
    }

    void abandon() override
    {
        abandoned_ = true;
        // Before the owner's remaining work (saving at close): no descriptor stays taken and
        // nothing more arrives.
        forgetPrefetched();
        for (CurlTransfer* transfer : awaited_)
            if (!transfer->done())
                curl_multi_remove_handle(multi_.get(), transfer->handle());
        loop_.end();
    }

  private:
    // An address read from a document off the network may not add lines to the request.
    static HttpAddress networkAddress(const std::string& address)
    {
        HttpAddress parts = splitAddress(address);
        parts.target = escapeNetworkTarget(parts.target);
        return parts;
    }

    // Waits for the transfer's answer and hands it over: the body to the stream, a failure as
    // HttpError.
    void perform(std::unique_ptr<CurlTransfer> transfer, std::string& stream)
    {
        loop_.start();
        awaited_.push_back(transfer.get());
        const CurlMultiLoop::WaitEnd end = loop_.waitUntil([&] { return transfer->done(); });
        awaited_.erase(std::find(awaited_.begin(), awaited_.end(), transfer.get()));
        if (end == CurlMultiLoop::WaitEnd::Ended)
            abandoned_ = true;
        if (end != CurlMultiLoop::WaitEnd::Finished || abandoned_) {
            cancel(std::move(transfer));
            throw HttpAbandoned();
        }
        HttpAnswer answer = transfer->answer();
        release(std::move(transfer));
        stream += answer.body;
        if (answer.error)
            throw HttpError(*answer.error);
    }

    // Exactly the headers the service expects; curl's own "Accept" is replaced and no
    // "Expect" goes out on a GET. "Host" and "Cookie" come from curl. Transfers still running
    // keep the list they started with.
    void updateHeaders()
    {
        curl_slist* list = nullptr;
        list = curl_slist_append(list, "Accept: text/html, */*");
        list = curl_slist_append(list, "Accept-Encoding: identity");
        if (!referer_.empty())
            list = curl_slist_append(list, ("Referer: " + referer_).c_str());
        list = curl_slist_append(list, (std::string("User-Agent: ") + UserAgent).c_str());
        list = curl_slist_append(list, "Expect:");
        headers_ = std::shared_ptr<curl_slist>(list, HeaderListDeleter());
    }

    EasyHandle newHandle()
    {
        EasyHandle handle(curl_easy_init());
        if (!handle)
            throw HttpError("The HTTP client could not be created");
        CURL* curl = handle.get();
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_SHARE, share_.get());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_DEFAULT_PROTOCOL, "http");
        curl_easy_setopt(curl, CURLOPT_PROXY, ""); // no proxy, whatever the environment says
        // HTTP/2 only where an https server offers it; plain http stays HTTP/1.1.
        curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_2TLS);
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(curl, CURLOPT_COOKIEFILE, ""); // cookie jar in memory only
        curl_easy_setopt(curl, CURLOPT_SOCKOPTFUNCTION, setKeepAlive);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectMs);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, limits_.slowestBytesPerSecond);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, limits_.stallSeconds);
        return handle;
    }

    // Nothing goes out once the owner has abandoned the client.
    std::unique_ptr<CurlTransfer> begin(HttpAddress parts, std::size_t bodyLimit)
    {
        if (abandoned_)
            throw HttpAbandoned();
        EasyHandle handle;
        if (idle_.empty()) {
            handle = newHandle();
        } else {
            handle = std::move(idle_.back());
            idle_.pop_back();
        }
        // On https, wait for the first connection to tell whether it multiplexes rather than
        // open one per request.
        curl_easy_setopt(handle.get(), CURLOPT_PIPEWAIT, isHttps(parts.origin) ? 1L : 0L);
        auto transfer =
            std::make_unique<CurlTransfer>(handle.release(), std::move(parts), headers_, bodyLimit);
        curl_multi_add_handle(multi_.get(), transfer->handle());
        return transfer;
    }

    void finished(CURL* handle, CURLcode result)
    {
        CurlTransfer* transfer = nullptr;
        curl_easy_getinfo(handle, CURLINFO_PRIVATE, &transfer);
        if (transfer)
            transfer->finish(result);
        curl_multi_remove_handle(multi_.get(), handle);
    }

    // The handle goes back to the pool; a transfer still running is stopped (its connection
    // closed, since an answer may be on its way).
    void cancel(std::unique_ptr<CurlTransfer> transfer)
    {
        if (transfer && !transfer->done())
            curl_multi_remove_handle(multi_.get(), transfer->handle());
        release(std::move(transfer));
    }

    void release(std::unique_ptr<CurlTransfer> transfer)
    {
        if (!transfer)
            return;
        EasyHandle handle(transfer->handle());
        curl_easy_setopt(handle.get(), CURLOPT_PRIVATE, nullptr);
        if (idle_.size() < HandlesKept)
            idle_.push_back(std::move(handle));
    }

    // Keeps MaxConnections prefetches started and not yet taken, while any are left to start.
    void startPrefetches()
    {
        while (prefetched_.size() < static_cast<std::size_t>(MaxConnections) &&
               !toPrefetch_.empty()) {
            std::string address = std::move(toPrefetch_.front());
            toPrefetch_.pop_front();
            auto transfer = begin(networkAddress(address), MaxPictureAnswerBytes);
            prefetched_.emplace(std::move(address), std::move(transfer));
        }
    }

    std::unique_ptr<CurlTransfer> takePrefetched(const std::string& address)
    {
        const auto found = prefetched_.find(address);
        if (found == prefetched_.end()) {
            // Not started yet: the GET asks for it now instead.
            const auto queued = std::find(toPrefetch_.begin(), toPrefetch_.end(), address);
            if (queued != toPrefetch_.end())
                toPrefetch_.erase(queued);
            return nullptr;
        }
        std::unique_ptr<CurlTransfer> transfer = std::move(found->second);
        prefetched_.erase(found);
        startPrefetches();
        return transfer;
    }

    ConfiguredLimits limits_;
    // Declared before the handles, destroyed after them: every easy handle below uses the share.
    ShareHandle share_;
    MultiHandle multi_;
    CurlMultiLoop loop_;
    std::vector<EasyHandle> idle_;
    std::shared_ptr<curl_slist> headers_;
    std::string referer_;
    std::map<std::string, std::unique_ptr<CurlTransfer>> prefetched_; // started, not taken
    std::deque<std::string> toPrefetch_;                              // not started yet
    std::vector<CurlTransfer*> awaited_; // transfers that perform() waits for, innermost last
    bool abandoned_ = false;
};

} // namespace

std::optional<ConfiguredLimits> configuredLimitsOf(const HttpClient& client)
{
    const auto* curlClient = dynamic_cast<const CurlHttpClient*>(&client);
    return curlClient ? std::optional(curlClient->configuredLimits()) : std::nullopt;
}

std::unique_ptr<HttpClient> createHttpClient()
{
    return createHttpClient(HttpTimeLimits());
}

std::unique_ptr<HttpClient> createHttpClient(const HttpTimeLimits& limits)
{
    return createHttpClient(limits, [](const std::function<bool()>& runEventLoop,
                                       const std::function<void()>&) { runEventLoop(); });
}

std::unique_ptr<HttpClient> createHttpClient(const HttpTimeLimits& limits, HttpWaitHook duringWait)
{
    return std::make_unique<CurlHttpClient>(limits, std::move(duringWait));
}

} // namespace quorlin
