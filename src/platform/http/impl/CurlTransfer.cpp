#include "CurlTransfer.h"

#include "HttpFailureText.h"
#include "SetCookie2.h"
#include "bytetext/ByteText.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>

namespace quorlin {

CurlTransfer::CurlTransfer(CURL* handle, HttpAddress parts, std::shared_ptr<curl_slist> headers,
                           std::size_t bodyLimit)
    : handle_(handle), parts_(std::move(parts)), headers_(std::move(headers)), bodyLimit_(bodyLimit)
{
    // The address proper only picks the connection (and the cookies); the request line carries
    // the target verbatim, which the address parser would reject or re-encode.
    const std::string url = parts_.cookieUrl();
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_REQUEST_TARGET, parts_.target.c_str());
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers_.get());
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorBuffer_);
    curl_easy_setopt(handle, CURLOPT_PRIVATE, this);
}

void CurlTransfer::finish(CURLcode result)
{
    done_ = true;
    result_ = result;
    curl_easy_getinfo(handle_, CURLINFO_OS_ERRNO, &systemError_);
    for (const std::string& value : setCookie2_)
        for (const std::string& line : setCookie2Lines(value, parts_, std::time(nullptr)))
            curl_easy_setopt(handle_, CURLOPT_COOKIELIST, line.c_str());
}

HttpAnswer CurlTransfer::answer()
{
    HttpAnswer answer{std::move(body_), std::nullopt};
    // An error status says what went wrong however long its body; an accepted answer was cut.
    if (tooLarge_)
        answer.error = accepted() ? socketErrorText(EMSGSIZE) : statusLine_;
    else if (result_ != CURLE_OK)
        answer.error = failureText(result_);
    // curl takes a head cut off by the server's close as a whole answer without a body.
    else if (!headComplete_)
        answer.error = ConnectionClosedGracefully;
    else if (!accepted())
        answer.error = statusLine_;
    return answer;
}

size_t CurlTransfer::onHeader(char* data, size_t size, size_t count, void* transfer)
{
    static_cast<CurlTransfer*>(transfer)->takeHeaderLine({data, size * count});
    return size * count;
}

size_t CurlTransfer::onBody(char* data, size_t size, size_t count, void* transfer)
{
    // The body of an error or a redirect is read to its end and dropped; any body ends the
    // transfer at its limit, the part up to the limit kept.
    auto* current = static_cast<CurlTransfer*>(transfer);
    const std::size_t length = size * count;
    const std::size_t room = current->bodyLimit_ - current->bodyReceived_;
    const std::size_t taken = std::min(length, room);
    current->bodyReceived_ += taken;
    if (current->accepted())
        current->body_.append(data, taken);
    if (taken == length)
        return length;
    current->tooLarge_ = true;
    return 0; // anything short of length stops the transfer
}

void CurlTransfer::takeHeaderLine(std::string_view line)
{
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    if (line.empty()) {
        headComplete_ = true;
        return;
    }
    if (line.starts_with("HTTP/")) {
        // A new head begins (after an interim 1xx answer the final one follows).
        statusLine_ = line;
        hasLocation_ = false;
        headComplete_ = false;
        const auto blank = line.find(' ');
        status_ = blank == std::string_view::npos ? 0 : std::atoi(statusLine_.c_str() + blank);
        return;
    }
    constexpr std::string_view setCookie2 = "set-cookie2:";
    if (bytetext::startsWithIgnoringCase(line, "location:"))
        hasLocation_ = true;
    else if (bytetext::startsWithIgnoringCase(line, setCookie2))
        setCookie2_.emplace_back(line.substr(setCookie2.size()));
}

std::string CurlTransfer::failureText(CURLcode result) const
{
    switch (result) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return HostNotFound;
    case CURLE_OPERATION_TIMEDOUT:
        return socketErrorText(ETIMEDOUT);
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
        return ConnectionClosedGracefully;
    case CURLE_COULDNT_CONNECT:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
        if (systemError_ != 0)
            return socketErrorText(static_cast<int>(systemError_));
        if (result != CURLE_COULDNT_CONNECT)
            return ConnectionClosedGracefully;
        break;
    default:
        break;
    }
    return errorBuffer_[0] != '\0' ? errorBuffer_ : curl_easy_strerror(result);
}

} // namespace quorlin
