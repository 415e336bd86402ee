#include "LoopbackService.h"

#include "Pages.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <sys/socket.h>
#include <utility>

namespace quorlin {

namespace {

// Kept connections served at once (each holds a thread while it is open). A player keeps several
// connections open for its pictures, besides the web page's and the video's: with too few
// threads the rest wait until one has been idle for five seconds.
constexpr size_t ServiceThreads = 64;
constexpr int Forbidden = 403;

std::optional<std::string> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream data;
    data << in.rdbuf();
    return data.str();
}

std::vector<std::pair<std::string, std::string>> loggedHeaders(const httplib::Request& request)
{
    std::vector<std::pair<std::string, std::string>> headers;
    for (const char* name : RequestLog::headerNames) {
        if (request.has_header(name))
            headers.emplace_back(name, request.get_header_value(name));
    }
    return headers;
}

} // namespace

LoopbackService::LoopbackService(std::string library, const std::string& logPath,
                                 std::string makerPage)
    : library_(std::move(library)), makerPage_(std::move(makerPage))
{
    if (!logPath.empty())
        log_ = std::make_unique<RequestLog>(logPath);
    // The system's httplib listens with a queue of five: a client that opens several connections
    // at once (the player does, for its pictures) would have some of them dropped and retried a
    // second later. The socket is noted here, before it is bound, to listen again with a longer
    // queue once it is.
    server_.set_socket_options([this](socket_t socket) {
        httplib::default_socket_options(socket);
        listeningSocket_ = socket;
    });
    server_.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
        if (log_)
            log_->write(request.target, request.method, loggedHeaders(request));
        return httplib::Server::HandlerResponse::Unhandled;
    });
}

bool LoopbackService::bind(int port)
{
    if (port == 0)
        port_ = server_.bind_to_any_port("127.0.0.1");
    else
        port_ = server_.bind_to_port("127.0.0.1", port) ? port : -1;
    if (port_ > 0)
        ::listen(listeningSocket_, SOMAXCONN);
    return port_ > 0;
}

bool LoopbackService::adopt(int descriptor, std::string& failure)
{
    if (!server_.adopt(descriptor, failure))
        return false;
    port_ = server_.port();
    return true;
}

std::string LoopbackService::endpoint() const
{
    return "http://127.0.0.1:" + std::to_string(port_);
}

bool LoopbackService::serve(Handler handler)
{
    server_.Get(".*", [this, handler = std::move(handler)](const httplib::Request& request,
                                                           httplib::Response& response) {
        if (const auto reason = refusal_ ? refusal_(request) : std::nullopt) {
            response.status = Forbidden;
            setReasonPhrase(response, *reason);
            response.set_content(*reason + "\n", "text/plain; charset=utf-8");
        } else if (!answerShared(pathOf(request.target), response)) {
            handler(request, response);
        }
    });
    std::cout << "listening on " << endpoint() << std::endl;
    return server_.serveConnections(ServiceThreads);
}

void LoopbackService::refuseWhen(Refusal refusal)
{
    refusal_ = std::move(refusal);
}

bool LoopbackService::answerShared(std::string_view path, httplib::Response& response) const
{
    if (path == "/p.swf") {
        sendFile(response, library_ + "/placeholder.webm", "video/webm", "/p.swf");
        return true;
    }
    // The player asks for the maker's page with a trailing blank, which a browser may send.
    if (path == "/licensing/license3.html" || path == "/licensing/license3.html%20") {
        response.set_content(makerPage_, "text/html; charset=utf-8");
        return true;
    }
    return false;
}

std::string_view pathOf(std::string_view target)
{
    return target.substr(0, target.find('?'));
}

void notFound(httplib::Response& response, const std::string& what)
{
    response.status = 404;
    response.set_content(notFoundPage(what), "text/html; charset=utf-8");
}

void sendFile(httplib::Response& response, const std::string& path, const char* type,
              const std::string& what)
{
    if (const auto data = readFile(path))
        response.set_content(*data, type);
    else
        notFound(response, what);
}

} // namespace quorlin
