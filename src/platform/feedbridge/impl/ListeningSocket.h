#pragma once

namespace quorlin {

// A TCP socket listening on 127.0.0.1 at a port the kernel picks when it is bound. Held by the
// player for its whole run and handed to each bridge it starts, so that the address is the
// player's alone from the first moment: no other program can take it or answer on it.
class ListeningSocket
{
  public:
    ListeningSocket(); // raises std::runtime_error when no socket can be had
    ~ListeningSocket();
    ListeningSocket(const ListeningSocket&) = delete;
    ListeningSocket& operator=(const ListeningSocket&) = delete;

    int descriptor() const { return descriptor_; } // closed on exec unless the child keeps it
    int port() const { return port_; }

  private:
    int descriptor_ = -1;
    int port_ = 0;
};

} // namespace quorlin
