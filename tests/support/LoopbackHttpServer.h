#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace quorlin {

// A small HTTP/1.1 server on 127.0.0.1 for integration tests: real sockets, keep-alive, every
// request recorded byte for byte, and answers that can break the connection on purpose.
//
//   LoopbackHttpServer server([](const RecordedRequest& request) {
//       return RawResponse::ok("<feed/>", "application/atom+xml");
//   });
//   client.getVerbatim(server.baseUrl() + "/feeds/api/videos?vq=cats");
//   EXPECT_EQ(server.requests().at(0).target, "/feeds/api/videos?vq=cats");

using HttpHeader = std::pair<std::string, std::string>;

struct RecordedRequest
{
    std::string method;
    std::string target;              // the request target exactly as it came in
    std::string version;             // "HTTP/1.1"
    std::vector<HttpHeader> headers; // in the order received, names as written
    std::string head;                // request line and headers, up to the blank line
    std::string body;                // by Content-Length; empty otherwise
    int connection = 0;              // which accepted TCP connection carried it, from 0

    // Value of the first header of that name, compared without regard to case.
    std::optional<std::string> header(std::string_view name) const;
    // Names of all headers, in order, as written.
    std::vector<std::string> headerNames() const;
};

// What the server does with the connection after writing an answer.
enum class AfterResponse {
    KeepOpen, // wait for the next request
    Close,    // orderly close (FIN)
    Reset,    // abortive close (RST, SO_LINGER 0)
    Hang,     // read nothing more and keep the socket open until the server stops
};

struct RawResponse
{
    std::string bytes; // written to the socket exactly as they are
    AfterResponse after = AfterResponse::KeepOpen;
    // When not empty: written after the bytes again and again, with the pause before each, until
    // the client goes away or the server stops; then the connection is closed.
    std::string endlessPiece;
    std::chrono::milliseconds piecePause{0};

    // A complete answer: the status line ("HTTP/1.1 404 Not Found"), the headers in order,
    // "Content-Length" added, then the body.
    static RawResponse http(std::string statusLine, std::vector<HttpHeader> headers,
                            std::string body);
    static RawResponse ok(std::string body, std::string contentType = "text/plain");
    // Any bytes at all, for malformed or cut-off answers.
    static RawResponse raw(std::string bytes, AfterResponse after);
    // A head, then a body that never ends: piece after piece, each after the pause (a flood, or
    // a trickle).
    static RawResponse endless(std::string head, std::string piece,
                               std::chrono::milliseconds pause);
};

using HttpHandler = std::function<RawResponse(const RecordedRequest&)>;

class LoopbackHttpServer
{
  public:
    // Without a handler every request gets "404 Not Found". A handler that throws gets
    // "500 Internal Server Error" with the exception's text as the body.
    explicit LoopbackHttpServer(HttpHandler handler = {});
    // On another loopback address ("127.0.0.2"), for tests that tell two hosts apart.
    LoopbackHttpServer(HttpHandler handler, std::string address);
    ~LoopbackHttpServer(); // stops: closes every connection and joins every thread
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    std::uint16_t port() const { return port_; }
    std::string baseUrl() const; // "http://127.0.0.1:PORT", or the address given

    void setHandler(HttpHandler handler);
    std::vector<RecordedRequest> requests() const;
    int connectionCount() const;

  private:
    void acceptLoop();
    void serveConnection(int socket, int connectionIndex);
    RawResponse answer(const RecordedRequest& request);
    void finishConnection(int socket, AfterResponse after);
    void sendEndlessly(int socket, const RawResponse& response);

    std::string address_;
    int listener_ = -1;
    std::uint16_t port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    HttpHandler handler_;
    std::vector<RecordedRequest> requests_;
    std::vector<int> openSockets_;
    std::vector<std::thread> connectionThreads_;
    int connectionCount_ = 0;
    std::thread acceptThread_;
};

// A loopback port where every connection is refused for as long as this object lives: a socket
// is bound to it and never listens, so no other program can take the port meanwhile.
class RefusingLoopbackPort
{
  public:
    RefusingLoopbackPort();
    ~RefusingLoopbackPort();
    RefusingLoopbackPort(const RefusingLoopbackPort&) = delete;
    RefusingLoopbackPort& operator=(const RefusingLoopbackPort&) = delete;

    std::uint16_t port() const { return port_; }
    // "http://127.0.0.1:<port>"
    std::string baseUrl() const;

  private:
    int socket_ = -1;
    std::uint16_t port_ = 0;
};

} // namespace quorlin
