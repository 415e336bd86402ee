#pragma once

#include <httplib.h>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quorlin {

// The maker's site on loopback: serves a few fixed pages on its own thread and records the
// path of every request.
class PageServer
{
  public:
    PageServer();
    ~PageServer();

    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<std::string> paths() const;
    int hits(const std::string& path) const;

  private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<std::string> paths_;
};

} // namespace quorlin
