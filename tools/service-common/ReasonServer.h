#pragma once

#include <cstddef>
#include <httplib.h>
#include <string>
#include <string_view>

namespace quorlin {

// httplib's server with an accept loop and connection stream of our own, for two things
// httplib 0.11 cannot do: serving on a listening socket another process bound and handed over,
// and a status line whose reason phrase is the handler's (httplib always writes the standard
// phrase, and the player's error box shows the status line). Keep-alive, timeouts, Range answers
// and routing stay httplib's.
class ReasonServer : public httplib::Server
{
  public:
    // Serves on `descriptor`, a TCP socket bound to 127.0.0.1 and listening. False, with the
    // reason in `failure`, when it is none.
    bool adopt(int descriptor, std::string& failure);
    int port() const; // of the socket bound or adopted, from the system; -1 without one

    // Answers connections on `threads` threads, each taking the next connection as it is done
    // with the last (the others wait in the socket's queue). Returns false when the socket fails.
    bool serveConnections(std::size_t threads);

  private:
    void serveConnection(int connection);
};

// Makes `reason` the status line's reason phrase of this answer: printable ASCII only (other
// bytes become "?"), at most MaxReasonPhraseBytes. A reason that leaves nothing keeps the
// standard phrase.
void setReasonPhrase(httplib::Response& response, std::string_view reason);
inline constexpr std::size_t MaxReasonPhraseBytes = 200;

// An answer's head as httplib wrote it ("HTTP/1.1 502 Bad Gateway\r\n...\r\n\r\n") with the
// phrase setReasonPhrase left in it moved into the status line; other heads come back as they
// are.
std::string withReasonPhrase(std::string head);

} // namespace quorlin
