#pragma once

#include <arpa/inet.h>
#include <cstdint>
#include <cstdlib>
#include <dirent.h>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <vector>

namespace quorlin {

// The descriptors of this process's TCP connections to the given loopback port (the client's
// ends: a server's own sockets lead to the client's ports). Throws when the descriptors cannot
// be listed (none is left to list them with).
inline std::vector<int> connectionsTo(std::uint16_t port)
{
    std::vector<int> found;
    DIR* fds = opendir("/proc/self/fd");
    if (!fds)
        throw std::runtime_error("cannot list this process's descriptors");
    while (dirent* entry = readdir(fds)) {
        const int fd = std::atoi(entry->d_name);
        sockaddr_in peer{};
        socklen_t length = sizeof peer;
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) == 0 &&
            peer.sin_family == AF_INET && ntohs(peer.sin_port) == port)
            found.push_back(fd);
    }
    closedir(fds);
    return found;
}

} // namespace quorlin
