#include "RequestLog.h"

#include <stdexcept>

namespace quorlin {

RequestLog::RequestLog(const std::string& path) : file_(std::fopen(path.c_str(), "ab"))
{
    // Throwing here means the destructor doesn't run, so it never closes a null file.
    if (!file_)
        throw std::runtime_error("cannot open the log file " + path);
}

RequestLog::~RequestLog()
{
    std::fclose(file_);
}

void RequestLog::write(const std::string& target, const std::string& method,
                       const std::vector<std::pair<std::string, std::string>>& headers)
{
    std::string line = target + "\t" + method;
    for (const auto& [name, value] : headers) {
        std::string flat = value;
        for (char& c : flat) {
            if (c == '\t' || c == '\r' || c == '\n')
                c = ' ';
        }
        line += "\t" + name + ": " + flat;
    }
    line += "\n";
    // The line is built before locking, so threads wait only for the write and flush.
    const std::lock_guard lock(mutex_);
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fflush(file_);
}

} // namespace quorlin
