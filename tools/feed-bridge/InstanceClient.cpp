/*
 * Performs GET requests over libcurl, follows redirects itself and turns failures into errors
 * whose text names the host. get() runs one transfer per hop through transferOnce(), which sets up
 * the thread's handle afresh and points its callbacks at one Transfer; the body, the Retry-After
 * value and a refusal by the guard collect there. After each hop a refusal is looked at first,
 * then a redirect, and what is left, answer or failure, goes through checkedAnswer(). Statuses are
 * judged later, in successBody(). Clients made by at() share one PeerGuard and so the source
 * addresses it has learned.
 */
#include "InstanceClient.h"

#include "BridgeError.h"
#include "PeerAddress.h"
#include "bytetext/ByteText.h"

#include <cstdlib>
#include <curl/curl.h>
#include <memory>
#include <optional>
#include <stdexcept>
#include <sys/socket.h>

namespace quorlin {

namespace {

constexpr long ConnectTimeoutSeconds = 10;
// Covers one whole transfer, connecting included. A redirected get() makes up to four, so its
// transfers together may take 4 x 30 = 120 seconds.
constexpr long TransferTimeoutSeconds = 30;
// After decompression: a search of 100 items is about 300 KB, a video's details some 30 KB.
constexpr std::size_t MaxBodyBytes = 2 * 1024 * 1024;
constexpr const char* UserAgent = "quorlin-feed-bridge/1.0";
// Redirects followed for one request, as browsers and libcurl's own default allow fewer than.
constexpr int MaxRedirects = 3;

struct CurlCleanup
{
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

// One handle per server thread: libcurl keeps the connection to the instance alive in it.
CURL* threadHandle()
{
    thread_local std::unique_ptr<CURL, CurlCleanup> handle(curl_easy_init());
    if (!handle)
        throw BridgeError(HttpStatus::InternalServerError, "libcurl could not start");
    // Clears the options, among them pointers to the previous call's Transfer, which is gone by
    // now. Open connections and the DNS cache survive the reset.
    curl_easy_reset(handle.get());
    return handle.get();
}

// The state of one hop, filled by the callbacks. It must stay in place until curl_easy_perform()
// returns, since libcurl holds plain pointers to it.
struct Transfer
{
    InstanceAnswer answer;
    bool tooLarge = false;
    CURLcode result = CURLE_OK;
    PeerGuard* guard = nullptr;
    std::string destination;            // the address asked, which the guard judges
    std::optional<std::string> refusal; // why the guard refused the address it was to connect to
};

// The guard judges the very address libcurl is about to connect to, after its own resolving,
// so that a name that resolves (or is made to resolve) to a refused address is never connected.
curl_socket_t openCheckedSocket(void* target, curlsocktype, curl_sockaddr* address)
{
    auto* transfer = static_cast<Transfer*>(target);
    // libcurl may try several addresses of one name. An allowed one that follows does not clear an
    // earlier refusal, so get() still refuses the hop.
    if (auto refusal = transfer->guard->refusalOfSocket(&address->addr, transfer->destination)) {
        transfer->refusal = std::move(refusal);
        return CURL_SOCKET_BAD;
    }
    return ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
}

// Through a proxy libcurl connects to the proxy, which resolves the host's name itself: the name
// is then checked before the transfer as well.
bool proxyConfigured()
{
    // An upper-case HTTP_PROXY is not in the list because libcurl ignores it. A variable that is
    // set but empty counts as no proxy.
    for (const char* name :
         {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return true;
    }
    return false;
}

// Other 3xx statuses, such as 304, are ordinary answers to get() and end as 502 in successBody().
bool isRedirect(long status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* target)
{
    auto* transfer = static_cast<Transfer*>(target);
    // Checked before appending, so the body never exceeds the limit: with 2,090,000 bytes held, a
    // chunk of 16,384 would make 2,106,384, more than 2,097,152, and is dropped. Exactly the limit
    // still passes.
    if (transfer->answer.body.size() + size * count > MaxBodyBytes) {
        transfer->tooLarge = true;
        return 0; // ends the transfer
    }
    transfer->answer.body.append(data, size * count);
    return size * count;
}

// libcurl hands over one complete header line per call: "Retry-After: 120\r\n" is stored as "120".
// If the header is repeated, the last one wins. The full size is returned for every line, as
// anything less would abort the transfer.
std::size_t collectRetryAfter(char* data, std::size_t size, std::size_t count, void* target)
{
    const std::string_view line(data, size * count);
    constexpr std::string_view name = "retry-after:";
    if (line.size() > name.size() && bytetext::startsWithIgnoringCase(line, name))
        static_cast<Transfer*>(target)->answer.retryAfter =
            bytetext::trimmed(line.substr(name.size()), " \t\r\n");
    return size * count;
}

// A Retry-After worth passing on: seconds or an HTTP date, printable ASCII only.
std::string cleanRetryAfter(const std::string& value)
{
    for (const unsigned char c : value) {
        if (bytetext::isControlByte(c) || c > 0x7F)
            return {};
    }
    // A longer value is dropped whole, since a shortened one could mean another time. An HTTP date
    // takes 29 characters.
    return value.size() <= 64 ? value : std::string();
}

// One transfer without following redirects: the redirect's address, or empty.
std::string transferOnce(Transfer& transfer)
{
    CURL* curl = threadHandle();
    const std::string& address = transfer.destination;
    curl_slist* headers = curl_slist_append(nullptr, "Accept: application/json");
    curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, UserAgent);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L); // each hop is checked here instead
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, openCheckedSocket);
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, ConnectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, TransferTimeoutSeconds);
    // Keeps libcurl from using signals for its timeouts, which would not work safely with several
    // server threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, ""); // whatever libcurl can decode
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, collectRetryAfter);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    transfer.result = curl_easy_perform(curl);
    curl_slist_free_all(headers);
    // The handle outlives this call, so it must not keep a pointer to the freed list. The list
    // itself had to live until the transfer was over.
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    // Empty here means failure, not "no redirect"; the caller tells them apart by transfer.result.
    if (transfer.result != CURLE_OK)
        return {};
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &transfer.answer.status);
    const char* location = nullptr;
    // libcurl has already resolved a relative Location against the address asked. The text belongs
    // to the handle, and returning it as a std::string copies it before the next reset. A redirect
    // status without a Location yields empty and counts as the final answer.
    if (isRedirect(transfer.answer.status) &&
        curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location)
        return location;
    return {};
}

// Turns a failed transfer into a BridgeError. The host is the one the client was made for, even
// when a later hop failed.
InstanceAnswer checkedAnswer(Transfer& transfer, const std::string& host)
{
    const CURLcode result = transfer.result;
    // Must come before the general check: appendBody() stopping the transfer also makes libcurl
    // report a write error, which would hide the real reason.
    if (transfer.tooLarge)
        throw BridgeError(HttpStatus::BadGateway, host + " sent an answer larger than " +
                                                      std::to_string(MaxBodyBytes) + " bytes");
    if (result == CURLE_OPERATION_TIMEDOUT)
        throw BridgeError(HttpStatus::GatewayTimeout, host + " did not answer within " +
                                                          std::to_string(TransferTimeoutSeconds) +
                                                          " seconds");
    if (result != CURLE_OK)
        throw BridgeError(HttpStatus::BadGateway,
                          host + " cannot be reached: " + curl_easy_strerror(result));
    transfer.answer.retryAfter = cleanRetryAfter(transfer.answer.retryAfter);
    return transfer.answer;
}

} // namespace

// The guard reads base_, not the moved-from parameter, which relies on base_ being declared before
// guard_.
InstanceClient::InstanceClient(std::string base)
    : base_(std::move(base)), guard_(std::make_shared<PeerGuard>(base_))
{
}

InstanceClient::InstanceClient(std::string base, std::shared_ptr<PeerGuard> guard)
    : base_(std::move(base)), guard_(std::move(guard))
{
}

// Keeps the guard, so the other host is judged as a stranger; a client built from the address
// alone would treat it as the source.
InstanceClient InstanceClient::at(std::string otherBase) const
{
    return InstanceClient(std::move(otherBase), guard_);
}

InstanceAnswer InstanceClient::get(const std::string& target) const
{
    std::string address = base_ + target;
    // Left only by return or throw. Hops 0 to 3 make at most four requests, and a redirect in the
    // fourth answer is the one too many.
    for (int hop = 0;; ++hop) {
        // Who is not asked: the host itself, or the one a redirect led to.
        const auto refused = [&](const std::string& why) {
            const std::string asked = hostOf(address);
            return BridgeError(HttpStatus::BadGateway, hop == 0
                                                           ? notAskedReason(asked, why)
                                                           : host() + " redirects to " + asked +
                                                                 ", which is not asked: " + why);
        };
        // The configured source may be on a private network, so it is exempt on every hop, also
        // when a redirect leads back to it.
        if (proxyConfigured() && !guard_->isSource(address)) {
            if (const auto why = guard_->refusalOfHost(address))
                throw refused(*why);
        }
        // Fresh for each hop, so that a redirect's own body and headers do not mix with the final
        // answer.
        Transfer transfer;
        transfer.guard = guard_.get();
        transfer.destination = address;
        const std::string location = transferOnce(transfer);
        // Comes before the result is read: a refused socket would otherwise be reported as a plain
        // connection failure.
        if (transfer.refusal)
            throw refused(*transfer.refusal);
        if (location.empty())
            return checkedAnswer(transfer, host());
        if (hop == MaxRedirects)
            throw BridgeError(HttpStatus::BadGateway, host() + " cannot be reached: redirects " +
                                                          "more than " +
                                                          std::to_string(MaxRedirects) + " times");
        if (!location.starts_with("http://") && !location.starts_with("https://"))
            throw BridgeError(
                HttpStatus::BadGateway,
                host() + " cannot be reached: " + curl_easy_strerror(CURLE_UNSUPPORTED_PROTOCOL));
        address = location;
    }
}

std::string InstanceClient::host() const
{
    return hostOf(base_);
}

std::string successBody(const InstanceAnswer& answer, const std::string& host, Asked asked)
{
    if (answer.status >= 200 && answer.status <= 299)
        return answer.body;
    const bool video = asked == Asked::Video;
    // Stands before the 4xx case below, which would turn a search's 429 into 502 and lose the time
    // to wait.
    if (answer.status == HttpStatus::TooManyRequests)
        throw BridgeError(HttpStatus::TooManyRequests,
                          host + " asks to wait before the next request" +
                              (answer.retryAfter.empty()
                                   ? std::string()
                                   : " (Retry-After: " + answer.retryAfter + ")"),
                          answer.retryAfter);
    if (video && answer.status == HttpStatus::NotFound)
        throw BridgeError(HttpStatus::NotFound, host + " has no such video");
    // A private or blocked video is refused to a caller without a token.
    if (video &&
        (answer.status == HttpStatus::Unauthorized || answer.status == HttpStatus::Forbidden))
        throw BridgeError(HttpStatus::NotFound, host + " does not show this video to everyone");
    const std::string status = std::to_string(answer.status);
    // A 4xx to a search suggests that the host has no such API, hence the different reason. A 503
    // to the same search falls through to the general one.
    if (!video && answer.status >= 400 && answer.status <= 499)
        throw BridgeError(HttpStatus::BadGateway, host + " does not answer as PeerTube does: " +
                                                      "its video search answered status " + status);
    throw BridgeError(HttpStatus::BadGateway,
                      host + " answered status " + status +
                          (video ? " to the video's details" : " to the video search"));
}

std::string hostOf(std::string_view base)
{
    const std::size_t scheme = base.find("://");
    const std::string_view rest = scheme == std::string_view::npos ? base : base.substr(scheme + 3);
    return std::string(rest.substr(0, rest.find_first_of("/?#")));
}

std::string instanceBase(std::string address)
{
    while (!address.empty() && address.back() == '/')
        address.pop_back();
    const auto scheme = address.find("://");
    const std::string name = scheme == std::string::npos ? "" : address.substr(0, scheme);
    const bool hostGiven =
        scheme != std::string::npos && address.size() > scheme + 3 && address[scheme + 3] != '/';
    bool printable = true;
    // Where char is signed, bytes from 0x80 up are negative and fail the first test; where it is
    // unsigned, they fail the second.
    for (char c : address)
        printable = printable && c > 32 && c < 127;
    if ((name != "http" && name != "https") || !hostGiven || !printable)
        throw std::invalid_argument("the source must be an http or https address, not \"" +
                                    address + "\"");
    return address;
}

} // namespace quorlin
