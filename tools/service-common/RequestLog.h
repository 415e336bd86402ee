#pragma once

#include <cstdio>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace quorlin {

// Appends one line per request to a file, written and flushed before the answer is sent:
//   TARGET <TAB> METHOD [<TAB> Name: value]...
// TARGET is the request target byte for byte as received (never decoded). The headers are
// those of Referer, User-Agent, Accept, Accept-Encoding and Cookie that the request carries,
// in that order; a tab, CR or LF inside a value is written as a blank.
class RequestLog
{
  public:
    static constexpr const char* headerNames[] = {"Referer", "User-Agent", "Accept",
                                                  "Accept-Encoding", "Cookie"};

    explicit RequestLog(const std::string& path);
    ~RequestLog();
    RequestLog(const RequestLog&) = delete;
    RequestLog& operator=(const RequestLog&) = delete;

    void write(const std::string& target, const std::string& method,
               const std::vector<std::pair<std::string, std::string>>& headers);

  private:
    std::FILE* file_;
    std::mutex mutex_; // the server answers on several threads
};

} // namespace quorlin
