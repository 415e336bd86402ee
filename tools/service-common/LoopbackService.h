#pragma once

#include "NamedOptions.h"
#include "ReasonServer.h"
#include "RequestLog.h"

#include <functional>
#include <httplib.h>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quorlin {

// What both loopback services share: the request log, the placeholder movie "/p.swf" and the
// maker's page, and listening on 127.0.0.1 (or on a socket handed over) with the chosen address
// printed once it listens. An answer's phrase set with setReasonPhrase reaches its status line.
class LoopbackService
{
  public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;
    // Why a request is refused (403, the reason its phrase), or nullopt to answer it.
    using Refusal = std::function<std::optional<std::string>(const httplib::Request&)>;

    // library: the folder made by make-library.sh, which holds the placeholder movie.
    // logPath: the request log, none when empty. makerPage: the page's HTML.
    LoopbackService(std::string library, const std::string& logPath, std::string makerPage);

    // 127.0.0.1 and the port, 0 for any free one; false when the port cannot be had.
    bool bind(int port);
    // Serves on a bound and listening socket inherited from the parent, which keeps it across
    // restarts of the service; false, with the reason, when it is none.
    bool adopt(int descriptor, std::string& failure);
    std::string endpoint() const; // "http://127.0.0.1:PORT" once bound or adopted

    // Prints "listening on ENDPOINT" and answers until the process ends. The shared routes are
    // answered here, every other GET by handler. False when the server could not run.
    bool serve(Handler handler);
    // Refuses the requests `refusal` names before any route, the shared ones too.
    void refuseWhen(Refusal refusal);

  private:
    bool answerShared(std::string_view path, httplib::Response& response) const;

    ReasonServer server_;
    std::string library_;
    std::unique_ptr<RequestLog> log_;
    std::string makerPage_;
    Refusal refusal_;
    int port_ = -1;
    socket_t listeningSocket_ = INVALID_SOCKET;
};

// The request target's path: everything before the first "?".
std::string_view pathOf(std::string_view target);
void notFound(httplib::Response& response, const std::string& what);
// Sends a file; httplib answers Range requests on it with 206 (mpv seeks that way).
void sendFile(httplib::Response& response, const std::string& path, const char* type,
              const std::string& what);

} // namespace quorlin
