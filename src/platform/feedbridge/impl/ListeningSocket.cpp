/*
 * Makes the loopback listening socket entirely in the constructor, reads back the port it was
 * given and holds the descriptor until destruction; a failing step raises an exception with the
 * system's error text.
 */
#include "ListeningSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace quorlin {

namespace {

[[noreturn]] void fail(const char* step)
{
    throw std::runtime_error(std::string("The video source has no address: ") + step + ": " +
                             std::strerror(errno));
}

} // namespace

ListeningSocket::ListeningSocket()
{
    descriptor_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor_ < 0)
        fail("socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(descriptor_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(descriptor_, SOMAXCONN) != 0 ||
        ::getsockname(descriptor_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // close() may overwrite errno, which fail() reads for its text. The destructor does not
        // run when the constructor throws, so the descriptor is closed here.
        const int error = errno;
        ::close(descriptor_);
        errno = error;
        fail("bind");
    }
    port_ = ntohs(address.sin_port);
}

ListeningSocket::~ListeningSocket()
{
    ::close(descriptor_);
}

} // namespace quorlin
