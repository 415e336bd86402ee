/*
 * Runs a scripted HTTP server with one thread that accepts and one thread per connection. A
 * connection thread collects a head and its body from the socket, records the request, asks the
 * handler for an answer, writes it and then keeps, closes, resets or holds the connection as the
 * answer says. The mutex guards the handler, the records, the list of open sockets and the stop
 * flag, which the destructor sets before it wakes and joins the threads. A second class merely
 * occupies a port without listening on it.
 */
#include "LoopbackHttpServer.h"

#include "bytetext/ByteText.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace quorlin {

namespace {

constexpr std::string_view EndOfHead = "\r\n\r\n";

// Splits the head into request line fields and headers. The target is everything between the
// first and the last blank of the request line, so odd bytes in it survive untouched.
RecordedRequest parseHead(std::string head, int connection)
{
    RecordedRequest request;
    request.connection = connection;
    // The views below point into head, so head is moved into the request only after the last of
    // them has been used.
    std::string_view rest = head;
    const auto lineEnd = rest.find("\r\n");
    const std::string_view requestLine = rest.substr(0, lineEnd);
    const auto firstBlank = requestLine.find(' ');
    const auto lastBlank = requestLine.rfind(' ');
    // "GET /a b HTTP/1.1" gives the target "/a b". With fewer than two blanks there is no target
    // to cut out, and the whole line becomes the method.
    if (firstBlank != std::string_view::npos && lastBlank > firstBlank) {
        request.method = requestLine.substr(0, firstBlank);
        request.target = requestLine.substr(firstBlank + 1, lastBlank - firstBlank - 1);
        request.version = requestLine.substr(lastBlank + 1);
    } else {
        request.method = requestLine;
    }
    // The head arrives without its closing blank line, so its last line has no line break; npos
    // then means that the rest is used up.
    rest.remove_prefix(lineEnd == std::string_view::npos ? rest.size() : lineEnd + 2);
    while (!rest.empty()) {
        const auto end = rest.find("\r\n");
        const std::string_view line = rest.substr(0, end);
        const auto colon = line.find(':');
        if (colon != std::string_view::npos)
            request.headers.emplace_back(line.substr(0, colon),
                                         std::string(bytetext::trimmed(line.substr(colon + 1))));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 2);
    }
    request.head = std::move(head);
    return request;
}

// Returns true only when every byte was handed to the socket; send may take just part of them, so
// the loop goes on with the remainder.
bool sendAll(int socket, std::string_view bytes)
{
    while (!bytes.empty()) {
        // MSG_NOSIGNAL turns a write to a connection the client has closed into an error return;
        // otherwise SIGPIPE would by default end the whole test process.
        const ssize_t sent = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(sent));
    }
    return true;
}

// Reads more bytes into the buffer; false when the peer closed or the socket failed.
bool receiveMore(int socket, std::string& buffer)
{
    char chunk[4096];
    for (;;) {
        const ssize_t got = ::recv(socket, chunk, sizeof chunk, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        buffer.append(chunk, static_cast<size_t>(got));
        return true;
    }
}

bool wantsClose(const RecordedRequest& request)
{
    const auto connection = request.header("Connection");
    if (connection && bytetext::equalsIgnoringCase(*connection, "close"))
        return true;
    // HTTP/1.0 closes after an answer unless keep-alive is asked for; other versions stay open
    // unless the client says close.
    return request.version == "HTTP/1.0" &&
           !(connection && bytetext::equalsIgnoringCase(*connection, "keep-alive"));
}

} // namespace

std::optional<std::string> RecordedRequest::header(std::string_view name) const
{
    for (const auto& [headerName, value] : headers) {
        if (bytetext::equalsIgnoringCase(headerName, name))
            return value;
    }
    return std::nullopt;
}

std::vector<std::string> RecordedRequest::headerNames() const
{
    std::vector<std::string> names;
    for (const auto& header : headers)
        names.push_back(header.first);
    return names;
}

RawResponse RawResponse::http(std::string statusLine, std::vector<HttpHeader> headers,
                              std::string body)
{
    std::string bytes = std::move(statusLine) + "\r\n";
    for (const auto& [name, value] : headers)
        bytes += name + ": " + value + "\r\n";
    // Added to whatever headers were given, even for an empty body, so that a client on a kept
    // connection knows where the answer ends.
    bytes += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    bytes += body;
    return {std::move(bytes), AfterResponse::KeepOpen, {}};
}

RawResponse RawResponse::ok(std::string body, std::string contentType)
{
    return http("HTTP/1.1 200 OK", {{"Content-Type", std::move(contentType)}}, std::move(body));
}

RawResponse RawResponse::raw(std::string bytes, AfterResponse after)
{
    return {std::move(bytes), after, {}};
}

RawResponse RawResponse::endless(std::string head, std::string piece,
                                 std::chrono::milliseconds pause)
{
    // No length is added to the head, and Close takes effect once the pieces stop.
    return {std::move(head), AfterResponse::Close, std::move(piece), pause};
}

LoopbackHttpServer::LoopbackHttpServer(HttpHandler handler)
    : LoopbackHttpServer(std::move(handler), "127.0.0.1")
{
}

LoopbackHttpServer::LoopbackHttpServer(HttpHandler handler, std::string host)
    : address_(std::move(host)), handler_(std::move(handler))
{
    // The port stays 0, so the system picks a free one at bind, and getsockname then reads back
    // which it was.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    if (::inet_pton(AF_INET, address_.c_str(), &address.sin_addr) != 1)
        throw std::runtime_error("not an IPv4 address: " + address_);
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0)
        throw std::runtime_error(std::string("socket: ") + std::strerror(errno));
    socklen_t length = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, SOMAXCONN) != 0 || // clients open many connections at once
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // Saved first because close may overwrite errno before the message is made.
        const int error = errno;
        ::close(listener_);
        throw std::runtime_error(std::string("listen: ") + std::strerror(error));
    }
    port_ = ntohs(address.sin_port);
    // Started last: the thread uses the listener at once, and a throw further up must not leave a
    // running thread behind.
    acceptThread_ = std::thread([this] { acceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that a thread about to wait on stopped_ cannot miss the change,
        // and so that acceptLoop adds no connection after the sockets below have been shut down.
        stopping_ = true;
        // Shutting a socket down wakes the thread blocked on it; each thread closes its own.
        ::shutdown(listener_, SHUT_RDWR);
        for (int socket : openSockets_)
            ::shutdown(socket, SHUT_RDWR);
    }
    stopped_.notify_all();
    // The accept thread goes first, because it alone adds to connectionThreads_. The joins run
    // without the mutex, which the ending threads still need, and the listener is closed only when
    // nobody uses it any more.
    acceptThread_.join();
    for (auto& thread : connectionThreads_)
        thread.join();
    ::close(listener_);
}

std::string LoopbackHttpServer::baseUrl() const
{
    return "http://" + address_ + ":" + std::to_string(port_);
}

// Takes effect with the next request answered; a handler call already running finishes with its
// own copy.
void LoopbackHttpServer::setHandler(HttpHandler handler)
{
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
}

// Returns a copy taken under the lock. A request is recorded before its handler runs, so a client
// that has its answer will find the request here.
std::vector<RecordedRequest> LoopbackHttpServer::requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

int LoopbackHttpServer::connectionCount() const
{
    std::lock_guard lock(mutex_);
    return connectionCount_;
}

void LoopbackHttpServer::acceptLoop()
{
    for (;;) {
        const int socket = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        std::lock_guard lock(mutex_);
        // Checked under the destructor's mutex: a socket accepted before the stop is listed and
        // gets shut down there, and one accepted after it is closed here.
        if (stopping_) {
            if (socket >= 0)
                ::close(socket);
            return;
        }
        if (socket < 0)
            continue; // a transient failure such as an aborted handshake
        openSockets_.push_back(socket);
        const int index = connectionCount_++;
        connectionThreads_.emplace_back([this, socket, index] { serveConnection(socket, index); });
    }
}

void LoopbackHttpServer::serveConnection(int socket, int connectionIndex)
{
    // Lives across requests, because one read may bring the start of the next request along with
    // the current one.
    std::string buffer;
    for (;;) {
        std::size_t headEnd;
        while ((headEnd = buffer.find(EndOfHead)) == std::string::npos) {
            if (!receiveMore(socket, buffer))
                return finishConnection(socket, AfterResponse::Close);
        }
        RecordedRequest request = parseHead(buffer.substr(0, headEnd), connectionIndex);
        // For "GET / HTTP/1.1" without headers the head ends at 14, and 18 bytes go, the blank
        // line included.
        buffer.erase(0, headEnd + EndOfHead.size());
        const std::size_t bodyLength = std::stoul(request.header("Content-Length").value_or("0"));
        while (buffer.size() < bodyLength) {
            if (!receiveMore(socket, buffer))
                return finishConnection(socket, AfterResponse::Close);
        }
        request.body = buffer.substr(0, bodyLength);
        buffer.erase(0, bodyLength);

        RawResponse response = answer(request);
        // The client's wish to close replaces KeepOpen only; a chosen Reset or Hang stays as it
        // is.
        if (response.after == AfterResponse::KeepOpen && wantsClose(request))
            response.after = AfterResponse::Close;
        if (!sendAll(socket, response.bytes))
            return finishConnection(socket, AfterResponse::Close);
        if (!response.endlessPiece.empty())
            sendEndlessly(socket, response);
        if (response.after != AfterResponse::KeepOpen)
            return finishConnection(socket, response.after);
    }
}

RawResponse LoopbackHttpServer::answer(const RecordedRequest& request)
{
    HttpHandler handler;
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
        // Copied so that the handler runs without the mutex: a slow one does not hold up other
        // connections, and it may itself call requests() or setHandler().
        handler = handler_;
    }
    if (!handler)
        return RawResponse::http("HTTP/1.1 404 Not Found", {}, "");
    try {
        return handler(request);
    } catch (const std::exception& error) {
        return RawResponse::http("HTTP/1.1 500 Internal Server Error", {}, error.what());
    }
}

void LoopbackHttpServer::sendEndlessly(int socket, const RawResponse& response)
{
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            // Serves as both pause and stop check: it returns true as soon as the server stops,
            // even in the middle of a long pause. The lock is released before sending, which can
            // block while the client does not read.
            if (stopped_.wait_for(lock, response.piecePause, [this] { return stopping_; }))
                return;
        }
        if (!sendAll(socket, response.endlessPiece))
            return;
    }
}

// Each way out of serveConnection leads through here, so a socket is unlisted and closed once, by
// its own thread.
void LoopbackHttpServer::finishConnection(int socket, AfterResponse after)
{
    if (after == AfterResponse::Hang) {
        std::unique_lock lock(mutex_);
        // After the stop a hanging connection goes on to the orderly close below.
        stopped_.wait(lock, [this] { return stopping_; });
    }
    if (after == AfterResponse::Reset) {
        // Lingering switched on with a time of 0 makes close drop unsent data and send a reset
        // instead of a FIN.
        const linger abortive{1, 0};
        ::setsockopt(socket, SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
    } else {
        // Orderly: send FIN, then let the client read to the end before the socket goes, so
        // that unread bytes do not turn the close into a reset.
        ::shutdown(socket, SHUT_WR);
        std::string drained;
        // Ends when the client closes its side or the destructor shuts the socket down; clearing
        // keeps the discarded bytes from piling up.
        while (receiveMore(socket, drained))
            drained.clear();
    }
    {
        std::lock_guard lock(mutex_);
        // Unlisted before the close: afterwards the system may give the same number to a new
        // descriptor, which the destructor would then shut down by mistake.
        openSockets_.erase(std::remove(openSockets_.begin(), openSockets_.end(), socket),
                           openSockets_.end());
    }
    ::close(socket);
}

RefusingLoopbackPort::RefusingLoopbackPort()
    : socket_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
{
    // A TCP socket that is bound but not listening answers every connection with a reset.
    sockaddr_in address{};
    // As in the server, port 0 lets the system choose, and the number is read back after the bind.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (socket_ < 0 ||
        ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("cannot bind a loopback port");
    port_ = ntohs(address.sin_port);
}

// Closing gives the port back, so another program may take it from then on.
RefusingLoopbackPort::~RefusingLoopbackPort()
{
    ::close(socket_);
}

std::string RefusingLoopbackPort::baseUrl() const
{
    return "http://127.0.0.1:" + std::to_string(port_);
}

} // namespace quorlin
