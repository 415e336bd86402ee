#include "http/CurlMultiLoop.h"
#include "http/CurlTransfer.h"
#include "http/HttpAddress.h"
#include "http/HttpClient.h"

#include <algorithm>
#include <cctype>
#include <curl/curl.h>
#include <map>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <vector>

namespace {

constexpr const char* kUserAgent = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1)";

// A page holds twenty pictures: this many connections to one host take half of them at once.
// A server that offers HTTP/2 over https takes them all on one connection instead.
constexpr long kConnectionsPerHost = 10;
// Idle connections kept for the next search, over all hosts.
constexpr long kConnectionsKept = 4 * kConnectionsPerHost;

// A peer that vanished without a word (cable pulled, suspend, a NAT that forgot us) is found
// out by TCP keep-alive: first probe after this long idle, then a few more.
constexpr int kKeepAliveIdleSeconds = 30;
constexpr int kKeepAliveIntervalSeconds = 10;
constexpr int kKeepAliveProbes = 3;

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
    setsockopt(socket, IPPROTO_TCP, TCP_KEEPIDLE, &kKeepAliveIdleSeconds,
               sizeof kKeepAliveIdleSeconds);
    setsockopt(socket, IPPROTO_TCP, TCP_KEEPINTVL, &kKeepAliveIntervalSeconds,
               sizeof kKeepAliveIntervalSeconds);
    setsockopt(socket, IPPROTO_TCP, TCP_KEEPCNT, &kKeepAliveProbes, sizeof kKeepAliveProbes);
    return CURL_SOCKOPT_OK;
}

bool isHttps(const std::string& address)
{
    constexpr std::string_view https = "https:";
    return address.size() >= https.size() &&
           std::equal(https.begin(), https.end(), address.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

class CurlHttpClient : public HttpClient
{
  public:
    CurlHttpClient()
        : share_(curl_share_init()), multi_(curl_multi_init()),
          loop_(multi_.get(), [this](CURL* handle, CURLcode result) { finished(handle, result); })
    {
        if (!share_ || !multi_)
            throw HttpError("The HTTP client could not be created");
        // One cookie jar and one name cache for every transfer; single-threaded, so no locks.
        curl_share_setopt(share_.get(), CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
        curl_share_setopt(share_.get(), CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
        curl_share_setopt(share_.get(), CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
        curl_multi_setopt(multi_.get(), CURLMOPT_PIPELINING, CURLPIPE_MULTIPLEX);
        curl_multi_setopt(multi_.get(), CURLMOPT_MAX_HOST_CONNECTIONS, kConnectionsPerHost);
        curl_multi_setopt(multi_.get(), CURLMOPT_MAXCONNECTS, kConnectionsKept);
        updateHeaders();
    }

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

    std::string get(const std::string& address) override
    {
        std::string body;
        perform(begin(splitAddress(address)), body);
        return body;
    }

    void get(const std::string& address, std::string& stream) override
    {
        std::unique_ptr<CurlTransfer> transfer = takePrefetched(address);
        perform(transfer ? std::move(transfer) : begin(networkAddress(address)), stream);
    }

    void prefetch(const std::vector<std::string>& addresses) override
    {
        if (abandoned_)
            throw HttpAbandoned();
        forgetPrefetched();
        for (const std::string& address : addresses)
            if (!prefetched_.contains(address))
                prefetched_.emplace(address, begin(networkAddress(address)));
        loop_.start();
    }

    void forgetPrefetched() override
    {
        for (auto& [address, transfer] : prefetched_)
            cancel(std::move(transfer));
        prefetched_.clear();
    }

    void abandon() override
    {
        abandoned_ = true;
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
        const bool done = loop_.waitUntil([&] { return transfer->done(); });
        if (!done || abandoned_) {
            abandoned_ = true;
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
        list = curl_slist_append(list, (std::string("User-Agent: ") + kUserAgent).c_str());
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
        return handle;
    }

    // Nothing goes out once the owner has abandoned the client.
    std::unique_ptr<CurlTransfer> begin(HttpAddress parts)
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
            std::make_unique<CurlTransfer>(handle.release(), std::move(parts), headers_);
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
        CURL* handle = transfer->handle();
        curl_easy_setopt(handle, CURLOPT_PRIVATE, nullptr);
        idle_.emplace_back(handle);
    }

    std::unique_ptr<CurlTransfer> takePrefetched(const std::string& address)
    {
        const auto found = prefetched_.find(address);
        if (found == prefetched_.end())
            return nullptr;
        std::unique_ptr<CurlTransfer> transfer = std::move(found->second);
        prefetched_.erase(found);
        return transfer;
    }

    // Declared first, destroyed last: every easy handle below uses the share.
    ShareHandle share_;
    MultiHandle multi_;
    CurlMultiLoop loop_;
    std::vector<EasyHandle> idle_;
    std::shared_ptr<curl_slist> headers_;
    std::string referer_;
    std::map<std::string, std::unique_ptr<CurlTransfer>> prefetched_;
    bool abandoned_ = false;
};

} // namespace

std::unique_ptr<HttpClient> createHttpClient()
{
    return std::make_unique<CurlHttpClient>();
}
