#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace quorlin {

// A loopback service (the demo service, the feed bridge, a fake instance) run as a child
// process on a free port with a request log: "--port 0 --log FILE" follow the given arguments,
// and the first line of its output names its address ("listening on http://127.0.0.1:PORT").
// Stopped on destruction.
class ServiceProcess
{
  public:
    ServiceProcess(const std::string& binary, const std::vector<std::string>& arguments);
    ~ServiceProcess();
    ServiceProcess(const ServiceProcess&) = delete;
    ServiceProcess& operator=(const ServiceProcess&) = delete;

    const std::string& endpoint() const { return endpoint_; } // "http://127.0.0.1:PORT"
    const std::string& logPath() const { return logPath_; }
    pid_t pid() const { return pid_; } // to read the service's memory from /proc
    std::vector<std::string> logLines() const;

  private:
    pid_t pid_ = -1;
    std::string endpoint_;
    std::string logPath_;
};

struct Answer
{
    long status = 0;
    std::string contentType;
    std::string headers; // raw header block
    std::string body;
};

// One GET whose request target is sent exactly as given (no encoding by the client); redirects
// are not followed.
Answer fetch(const std::string& endpoint, const std::string& target,
             const std::vector<std::string>& extraHeaders = {});

// The whole of a file, empty when it cannot be read.
std::string fileBytes(const std::string& path);

} // namespace quorlin
