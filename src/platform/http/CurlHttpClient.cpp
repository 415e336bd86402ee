#include "http/HttpAddress.h"
#include "http/HttpClient.h"
#include "http/HttpFailureText.h"
#include "http/SetCookie2.h"

#include <ctime>
#include <curl/curl.h>
#include <strings.h>
#include <vector>

namespace {

constexpr const char* kUserAgent = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1)";

struct CurlHandleDeleter
{
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct HeaderListDeleter
{
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using CurlHandle = std::unique_ptr<CURL, CurlHandleDeleter>;
using HeaderList = std::unique_ptr<curl_slist, HeaderListDeleter>;

// What one transfer learnt from the answer's head, and where its body goes.
struct Transfer
{
    std::string* stream = nullptr;
    std::string statusLine;
    int status = 0;
    bool hasLocation = false;
    bool headComplete = false;           // the blank line after the headers has arrived
    std::vector<std::string> setCookie2; // values of "Set-Cookie2", which curl does not read

    bool accepted() const { return status >= 200 && status <= 299 && !hasLocation; }

    void takeHeaderLine(std::string_view line)
    {
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.remove_suffix(1);
        if (line.empty()) {
            headComplete = true;
            return;
        }
        if (line.starts_with("HTTP/")) {
            // A new head begins (after an interim 1xx answer the final one follows).
            statusLine = line;
            hasLocation = false;
            headComplete = false;
            const auto blank = line.find(' ');
            status = blank == std::string_view::npos ? 0 : std::atoi(statusLine.c_str() + blank);
            return;
        }
        if (startsWithName(line, "location:"))
            hasLocation = true;
        else if (startsWithName(line, "set-cookie2:"))
            setCookie2.emplace_back(line.substr(std::string_view("set-cookie2:").size()));
    }

    static bool startsWithName(std::string_view line, std::string_view name)
    {
        return line.size() >= name.size() &&
               strncasecmp(line.data(), name.data(), name.size()) == 0;
    }
};

size_t onHeader(char* data, size_t size, size_t count, void* transfer)
{
    static_cast<Transfer*>(transfer)->takeHeaderLine({data, size * count});
    return size * count;
}

size_t onBody(char* data, size_t size, size_t count, void* transfer)
{
    // The body of an error or a redirect is read to its end and dropped.
    auto* current = static_cast<Transfer*>(transfer);
    if (current->accepted())
        current->stream->append(data, size * count);
    return size * count;
}

class CurlHttpClient : public HttpClient
{
  public:
    CurlHttpClient() : handle_(curl_easy_init())
    {
        if (!handle_)
            throw HttpError("The HTTP client could not be created");
        CURL* curl = handle_.get();
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer_);
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_DEFAULT_PROTOCOL, "http");
        curl_easy_setopt(curl, CURLOPT_PROXY, ""); // no proxy, whatever the environment says
        curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(curl, CURLOPT_COOKIEFILE, ""); // cookie jar in memory only
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
        updateHeaders();
    }

    void setReferer(const std::string& referer) override
    {
        referer_ = referer;
        updateHeaders();
    }

    std::string get(const std::string& address) override
    {
        std::string body;
        perform(splitAddress(address), body);
        return body;
    }

    void get(const std::string& address, std::string& stream) override
    {
        HttpAddress parts = splitAddress(address);
        parts.target = escapeNetworkTarget(parts.target);
        perform(parts, stream);
    }

  private:
    void perform(const HttpAddress& parts, std::string& stream)
    {
        // The address proper only picks the connection (and the cookies); the request line
        // carries the target verbatim, which the address parser would reject or re-encode.
        CURL* curl = handle_.get();
        const std::string url = parts.cookieUrl();
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_REQUEST_TARGET, parts.target.c_str());
        Transfer transfer;
        transfer.stream = &stream;
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
        errorBuffer_[0] = '\0';
        const CURLcode result = curl_easy_perform(curl);
        keepSetCookie2(transfer, parts);
        if (result != CURLE_OK)
            throw HttpError(failureText(result));
        // curl takes a head cut off by the server's close as a whole answer without a body.
        if (!transfer.headComplete)
            throw HttpError(kConnectionClosedGracefully);
        if (!transfer.accepted())
            throw HttpError(transfer.statusLine);
    }

    void keepSetCookie2(const Transfer& transfer, const HttpAddress& parts)
    {
        for (const std::string& value : transfer.setCookie2) {
            for (const std::string& line : setCookie2Lines(value, parts, std::time(nullptr)))
                curl_easy_setopt(handle_.get(), CURLOPT_COOKIELIST, line.c_str());
        }
    }

    // Exactly the headers the service expects; curl's own "Accept" is replaced and no
    // "Expect" goes out on a GET. "Host" and "Cookie" come from curl.
    void updateHeaders()
    {
        curl_slist* list = nullptr;
        list = curl_slist_append(list, "Accept: text/html, */*");
        list = curl_slist_append(list, "Accept-Encoding: identity");
        if (!referer_.empty())
            list = curl_slist_append(list, ("Referer: " + referer_).c_str());
        list = curl_slist_append(list, (std::string("User-Agent: ") + kUserAgent).c_str());
        list = curl_slist_append(list, "Expect:");
        headers_.reset(list);
        curl_easy_setopt(handle_.get(), CURLOPT_HTTPHEADER, list);
    }

    long systemError() const
    {
        long error = 0;
        curl_easy_getinfo(handle_.get(), CURLINFO_OS_ERRNO, &error);
        return error;
    }

    std::string failureText(CURLcode result) const
    {
        switch (result) {
        case CURLE_COULDNT_RESOLVE_HOST:
            return kHostNotFound;
        case CURLE_PARTIAL_FILE:
        case CURLE_GOT_NOTHING:
            return kConnectionClosedGracefully;
        case CURLE_COULDNT_CONNECT:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR: {
            const long error = systemError();
            if (error != 0)
                return socketErrorText(static_cast<int>(error));
            if (result != CURLE_COULDNT_CONNECT)
                return kConnectionClosedGracefully;
            break;
        }
        default:
            break;
        }
        return errorBuffer_[0] != '\0' ? errorBuffer_ : curl_easy_strerror(result);
    }

    CurlHandle handle_;
    HeaderList headers_;
    std::string referer_;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
};

} // namespace

std::unique_ptr<HttpClient> createHttpClient()
{
    return std::make_unique<CurlHttpClient>();
}
