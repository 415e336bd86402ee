#pragma once

#include <memory>
#include <stdexcept>
#include <string>

// The one HTTP client of the main window: synchronous GETs that keep the connection alive and
// hold cookies in memory. Every failure raises HttpError with the text the user is shown.
class HttpError : public std::runtime_error
{
  public:
    using std::runtime_error::runtime_error;
};

class HttpClient
{
  public:
    virtual ~HttpClient() = default;

    // Sent as "Referer" with the next request and every later one until changed.
    virtual void setReferer(const std::string& referer) = 0;

    // GETs an absolute "http" address that the program built itself (the feed query): the
    // path and query go out exactly as given. Credentials and a fragment in the address are
    // never sent. Returns the body of a 2xx answer without "Location"; raises HttpError
    // otherwise.
    virtual std::string get(const std::string& address) = 0;

    // GETs an address read from a document off the network (a picture of the result list),
    // the body appended to the stream. As get(), except that bytes below 0x21 and 0x7F in the
    // path and query go out as %XX, so the address cannot add lines to the request. On an
    // error status nothing is appended; on a broken connection the stream keeps the part that
    // arrived.
    virtual void get(const std::string& address, std::string& stream) = 0;
};

// The real client on libcurl.
std::unique_ptr<HttpClient> createHttpClient();
