#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace quorlin {

// Which host holds each video a search index listed, so that "Player" and "Browser" ask that
// host. Bounded: past `capacity` ids the oldest is forgotten (its video is then asked of the
// instance the bridge was pointed at). Safe to use from the server's threads.
class OriginHosts
{
  public:
    explicit OriginHosts(std::size_t capacity = 4096);

    void remember(const std::string& id, const std::string& origin);
    // The origin of a listed id, or `fallback` when none is known.
    std::string originOf(const std::string& id, const std::string& fallback) const;

  private:
    std::size_t capacity_;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, std::string> origins_;
    std::deque<std::string> order_; // oldest first
};

} // namespace quorlin
