#include "ReasonServer.h"

#include "bytetext/ByteText.h"

#include <arpa/inet.h>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace quorlin {

namespace {

// Carries the phrase from the handler to the stream, which takes it out of the head it sends.
constexpr char ReasonHeader[] = "Quorlin-Reason-Phrase";
constexpr std::string_view HeadEnd = "\r\n\r\n";
constexpr std::size_t ReadBufferBytes = 4096;

int pollFor(int descriptor, short events, int timeoutMs)
{
    pollfd watched{descriptor, events, 0};
    int ready;
    do
        ready = ::poll(&watched, 1, timeoutMs);
    while (ready < 0 && errno == EINTR);
    return ready;
}

int millisecondsOf(time_t seconds, time_t microseconds)
{
    return static_cast<int>(seconds * 1000 + microseconds / 1000);
}

void addressOf(int descriptor, bool peer, std::string& ip, int& port)
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    const int result =
        peer ? ::getpeername(descriptor, reinterpret_cast<sockaddr*>(&address), &length)
             : ::getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length);
    if (result != 0)
        return;
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(&address);
        ::inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
        port = ntohs(v4->sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&address);
        ::inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
        port = ntohs(v6->sin6_port);
    }
    ip = text;
}

// One kept connection, read through a buffer (httplib reads the request line byte by byte) and
// kept across its requests. The head of each answer is held until it is complete, to put the
// handler's phrase into its status line.
class ConnectionStream : public httplib::Stream
{
  public:
    ConnectionStream(int descriptor, int readTimeoutMs, int writeTimeoutMs)
        : descriptor_(descriptor), readTimeoutMs_(readTimeoutMs), writeTimeoutMs_(writeTimeoutMs)
    {
    }

    void beginAnswer()
    {
        inHead_ = true;
        head_.clear();
    }

    // True when the next request has begun to arrive within the time a kept connection waits.
    bool waitForRequest(int timeoutMs) const
    {
        return buffered() > 0 || pollFor(descriptor_, POLLIN, timeoutMs) > 0;
    }

    bool is_readable() const override { return waitForRequest(readTimeoutMs_); }
    bool is_writable() const override { return pollFor(descriptor_, POLLOUT, writeTimeoutMs_) > 0; }

    ssize_t read(char* data, std::size_t size) override
    {
        if (buffered() == 0) {
            if (!is_readable())
                return -1;
            ssize_t got;
            do
                got = ::recv(descriptor_, buffer_.data(), buffer_.size(), 0);
            while (got < 0 && errno == EINTR);
            if (got <= 0)
                return got;
            start_ = 0;
            end_ = static_cast<std::size_t>(got);
        }
        const std::size_t taken = std::min(size, buffered());
        std::memcpy(data, buffer_.data() + start_, taken);
        start_ += taken;
        return static_cast<ssize_t>(taken);
    }

    // httplib writes the head in one call and a body in one call, neither looking at a short
    // count: everything is sent or the call fails.
    ssize_t write(const char* data, std::size_t size) override
    {
        if (!inHead_)
            return sendAll(data, size) ? static_cast<ssize_t>(size) : -1;
        head_.append(data, size);
        const std::size_t end = head_.find(HeadEnd);
        if (end == std::string::npos)
            return static_cast<ssize_t>(size);
        const std::string rest = head_.substr(end + HeadEnd.size());
        const std::string head = withReasonPhrase(head_.substr(0, end + HeadEnd.size()));
        // An interim answer (100 Continue) comes before the real one, whose head follows.
        inHead_ = head.starts_with("HTTP/1.1 1");
        head_.clear();
        if (!sendAll(head.data(), head.size()))
            return -1;
        if (!rest.empty() && write(rest.data(), rest.size()) < 0)
            return -1;
        return static_cast<ssize_t>(size);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override
    {
        addressOf(descriptor_, true, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override
    {
        addressOf(descriptor_, false, ip, port);
    }
    socket_t socket() const override { return descriptor_; }

  private:
    std::size_t buffered() const { return end_ - start_; }

    bool sendAll(const char* data, std::size_t size) const
    {
        while (size > 0) {
            if (!is_writable())
                return false;
            const ssize_t sent = ::send(descriptor_, data, size, MSG_NOSIGNAL);
            if (sent < 0 && errno == EINTR)
                continue;
            if (sent <= 0)
                return false;
            data += sent;
            size -= static_cast<std::size_t>(sent);
        }
        return true;
    }

    int descriptor_;
    int readTimeoutMs_;
    int writeTimeoutMs_;
    std::array<char, ReadBufferBytes> buffer_{};
    std::size_t start_ = 0;
    std::size_t end_ = 0;
    bool inHead_ = false;
    std::string head_;
};

// accept() failures that say nothing about the socket: the connection went away before it was
// taken, or the process is short of descriptors or memory for a moment.
bool passingFailure(int error)
{
    return error == EINTR || error == ECONNABORTED || error == EMFILE || error == ENFILE ||
           error == ENOBUFS || error == ENOMEM || error == EPROTO || error == EPERM;
}

} // namespace

bool ReasonServer::adopt(int descriptor, std::string& failure)
{
    int type = 0;
    int listening = 0;
    socklen_t length = sizeof type;
    sockaddr_storage address{};
    socklen_t addressLength = sizeof address;
    if (::getsockopt(descriptor, SOL_SOCKET, SO_TYPE, &type, &length) != 0) {
        failure = std::strerror(errno);
        return false;
    }
    length = sizeof listening;
    ::getsockopt(descriptor, SOL_SOCKET, SO_ACCEPTCONN, &listening, &length);
    ::getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &addressLength);
    if (type != SOCK_STREAM || !listening || address.ss_family != AF_INET) {
        failure = "not a listening TCP socket";
        return false;
    }
    // The address printed and handed out is 127.0.0.1: a socket open to other machines would
    // answer them too.
    if (reinterpret_cast<const sockaddr_in*>(&address)->sin_addr.s_addr != htonl(INADDR_LOOPBACK)) {
        failure = "not bound to 127.0.0.1";
        return false;
    }
    svr_sock_ = descriptor;
    return true;
}

int ReasonServer::port() const
{
    std::string ip;
    int port = -1;
    if (svr_sock_ != INVALID_SOCKET)
        addressOf(svr_sock_, false, ip, port);
    return port;
}

bool ReasonServer::serveConnections(std::size_t threads)
{
    std::vector<std::thread> workers;
    for (std::size_t i = 0; i < threads; ++i) {
        workers.emplace_back([this] {
            for (;;) {
                const int connection = ::accept4(svr_sock_, nullptr, nullptr, SOCK_CLOEXEC);
                if (connection >= 0) {
                    serveConnection(connection);
                } else if (passingFailure(errno)) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                } else {
                    return;
                }
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    return false;
}

void ReasonServer::serveConnection(int connection)
{
    // An answer goes out in several writes (head, then body); without this, a client that keeps
    // the connection waits for a delayed acknowledgement before the body of the next one.
    const int on = 1;
    ::setsockopt(connection, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    ConnectionStream stream(connection, millisecondsOf(read_timeout_sec_, read_timeout_usec_),
                            millisecondsOf(write_timeout_sec_, write_timeout_usec_));
    for (std::size_t left = keep_alive_max_count_; left > 0; --left) {
        if (!stream.waitForRequest(static_cast<int>(keep_alive_timeout_sec_ * 1000)))
            break;
        bool closed = false;
        stream.beginAnswer();
        if (!process_request(stream, left == 1, closed, nullptr) || closed)
            break;
    }
    ::shutdown(connection, SHUT_RDWR);
    ::close(connection);
}

void setReasonPhrase(httplib::Response& response, std::string_view reason)
{
    std::string phrase;
    for (const char c : reason.substr(0, MaxReasonPhraseBytes))
        phrase += c >= 0x20 && c < 0x7F ? c : '?';
    phrase = std::string(bytetext::trimmed(phrase, " "));
    if (!phrase.empty())
        response.set_header(ReasonHeader, phrase);
}

std::string withReasonPhrase(std::string head)
{
    const std::size_t statusEnd = head.find("\r\n");
    if (statusEnd == std::string::npos)
        return head;
    std::size_t line = statusEnd + 2;
    while (line < head.size()) {
        const std::size_t next = head.find("\r\n", line);
        if (next == std::string::npos || next == line)
            break;
        const std::string_view text(head.data() + line, next - line);
        const std::string_view name = ReasonHeader;
        if (text.size() > name.size() && text[name.size()] == ':' &&
            bytetext::startsWithIgnoringCase(text, name)) {
            const std::string phrase(bytetext::trimmed(text.substr(name.size() + 1), " \t"));
            head.erase(line, next + 2 - line);
            // "HTTP/1.1 502 Bad Gateway": the phrase follows the second blank.
            const std::size_t codeEnd = head.find(' ', head.find(' ') + 1);
            if (codeEnd != std::string::npos && codeEnd < statusEnd && !phrase.empty())
                head.replace(codeEnd + 1, statusEnd - codeEnd - 1, phrase);
            return head;
        }
        line = next + 2;
    }
    return head;
}

} // namespace quorlin
