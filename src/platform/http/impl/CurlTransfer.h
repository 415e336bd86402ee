#pragma once

#include "HttpAddress.h"

#include <curl/curl.h>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorlin {

// What became of one GET: the body the caller's stream receives and, for a failure, the text of
// the error it raises. The body of an error status or a redirect is dropped; a connection that
// broke keeps the part of the body that had arrived.
struct HttpAnswer
{
    std::string body;
    std::optional<std::string> error;
};

// One GET on an easy handle of the client's multi handle: reads the answer's head as it comes,
// keeps the body of an accepted answer, and turns the outcome into an HttpAnswer.
class CurlTransfer
{
  public:
    // Points the handle at this transfer: the address's connection, its target verbatim, the
    // headers (which must outlive the transfer: it shares them). A body longer than bodyLimit
    // ends the transfer.
    CurlTransfer(CURL* handle, HttpAddress parts, std::shared_ptr<curl_slist> headers,
                 std::size_t bodyLimit);
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    CURL* handle() const { return handle_; }
    bool done() const { return done_; }
    // Records the outcome; cookies the answer set with "Set-Cookie2" go into the jar now, so
    // that every later request carries them.
    void finish(CURLcode result);
    HttpAnswer answer();

  private:
    static size_t onHeader(char* data, size_t size, size_t count, void* transfer);
    static size_t onBody(char* data, size_t size, size_t count, void* transfer);

    bool accepted() const { return status_ >= 200 && status_ <= 299 && !hasLocation_; }
    void takeHeaderLine(std::string_view line);
    std::string failureText(CURLcode result) const;

    CURL* handle_;
    HttpAddress parts_;
    std::shared_ptr<curl_slist> headers_;
    std::vector<std::string> setCookie2_; // values of "Set-Cookie2", which curl does not read
    std::string body_;
    std::size_t bodyLimit_;
    std::size_t bodyReceived_ = 0; // of any answer, kept or dropped
    bool tooLarge_ = false;
    std::string statusLine_;
    int status_ = 0;
    bool hasLocation_ = false;
    bool headComplete_ = false; // the blank line after the headers has arrived
    bool done_ = false;
    CURLcode result_ = CURLE_OK;
    long systemError_ = 0;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
};

} // namespace quorlin
