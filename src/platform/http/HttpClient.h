#pragma once

#include "http/HttpLimits.h"
#include "http/HttpWaitHook.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace quorlin {

// The one HTTP client of the main window: GETs that keep their connections alive and hold
// cookies in memory. A GET returns only when its answer is in, but on the application's thread
// the wait runs the event loop, so the windows stay alive (they repaint); what the user's input
// does meanwhile is the owner's to decide (HttpWaitHook.h). Every failure raises HttpError with
// the text the user is shown. Every answer is bounded (HttpLimits.h): a body over its limit
// fails as "Socket Error # 90" CR LF "Message too long", a connection not made in time or a
// transfer that stalls as "Socket Error # 110" CR LF "Connection timed out".
class HttpError : public std::runtime_error
{
  public:
    using std::runtime_error::runtime_error;
};

// The wait was given up on purpose: the owner's wait hook gave it up (the user pressed Escape),
// or the client's owner is going away (abandon()). Nobody is to be told about it.
class HttpAbandoned : public HttpError
{
  public:
    HttpAbandoned() : HttpError("The request was abandoned") {}
};

class HttpClient
{
  public:
    virtual ~HttpClient() = default;

    // Sent as "Referer" with the next request and every later one until changed.
    virtual void setReferer(const std::string& referer) = 0;

    // GETs an absolute "http" address that the program built itself (the feed query): the
    // path and query go out exactly as given, and the GET always asks the server. Credentials
    // and a fragment in the address are never sent. Returns the body of a 2xx answer without
    // "Location"; raises HttpError otherwise. The body may hold MaxFeedAnswerBytes.
    virtual std::string getVerbatim(const std::string& address) = 0;

    // GETs an address read from a document off the network (a picture of the result list),
    // the body appended to the stream. As getVerbatim(), except that bytes below 0x21 and 0x7F
    // in the path and query go out as %XX, so the address cannot add lines to the request, and
    // that the answer of a prefetch() of the same address is taken when there is one. On an
    // error status nothing is appended; on a broken connection the stream keeps the part that
    // arrived. The body may hold MaxPictureAnswerBytes; of a longer one the stream keeps that
    // many.
    virtual void getEscapedOrPrefetched(const std::string& address, std::string& stream) = 0;

    // Starts GETs of these addresses (read off the network, as for getEscapedOrPrefetched()),
    // each address once and in the order given, with the request line, headers and cookies that
    // getEscapedOrPrefetched() would send as each starts. At most MaxConnections of them run
    // ahead of the GETs that take them; the next starts as one is taken. Until
    // forgetPrefetched(), the first getEscapedOrPrefetched() of one of them takes its answer,
    // success or error, instead of asking again; a later one asks again. A change of the referer
    // drops them too, since they were asked for with the old one.
    virtual void prefetch(const std::vector<std::string>& addresses) = 0;
    // Drops the answers not taken; GETs still running are stopped.
    virtual void forgetPrefetched() = 0;

    // The owner is going away: every transfer stops now (its connection closed), the running
    // wait ends, and it and every later request raise HttpAbandoned.
    virtual void abandon() = 0;
};

// The real client on libcurl, with the usual time limits or the given ones (tests shorten them).
// Without a wait hook, a wait only runs the event loop: input is delivered as usual.
std::unique_ptr<HttpClient> createHttpClient();
std::unique_ptr<HttpClient> createHttpClient(const HttpTimeLimits& limits);
std::unique_ptr<HttpClient> createHttpClient(const HttpTimeLimits& limits, HttpWaitHook duringWait);

} // namespace quorlin
