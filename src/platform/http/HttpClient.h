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

    // GETs an absolute "http" address; the path and query go out exactly as given.
    // Returns the body of a 2xx answer without "Location"; raises HttpError otherwise.
    virtual std::string get(const std::string& address) = 0;

    // As get(), the body appended to the stream. On an error status nothing is appended; on a
    // broken connection the stream keeps the part that arrived.
    virtual void get(const std::string& address, std::string& stream) = 0;
};

// The real client on libcurl.
std::unique_ptr<HttpClient> createHttpClient();
