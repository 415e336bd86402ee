#pragma once

#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

// The real quorlin-demo-service on a free loopback port, with a request log; stopped on
// destruction.
class DemoServiceProcess
{
  public:
    DemoServiceProcess();
    ~DemoServiceProcess();
    DemoServiceProcess(const DemoServiceProcess&) = delete;
    DemoServiceProcess& operator=(const DemoServiceProcess&) = delete;

    const std::string& endpoint() const { return endpoint_; } // "http://127.0.0.1:PORT"
    const std::string& logPath() const { return logPath_; }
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

// One GET whose request target is sent exactly as given (no encoding by the client).
Answer fetch(const std::string& endpoint, const std::string& target,
             const std::vector<std::string>& extraHeaders = {});
