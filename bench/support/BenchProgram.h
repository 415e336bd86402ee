#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace quorlin {

// The "--name value" pairs of a program benchmark's command line.
class BenchOptions
{
  public:
    BenchOptions(int argc, char** argv)
    {
        for (int i = 1; i + 1 < argc; i += 2)
            values_[argv[i]] = argv[i + 1];
    }

    // The value of `name` ("--service"), empty when it is not given.
    std::string text(const std::string& name) const
    {
        const auto found = values_.find(name);
        return found == values_.end() ? std::string() : found->second;
    }

    // "--runs": at least one, `fallback` when it is not given.
    int runs(int fallback) const
    {
        const std::string given = text("--runs");
        return given.empty() ? fallback : std::max(1, std::atoi(given.c_str()));
    }

  private:
    std::map<std::string, std::string> values_;
};

// One "name value unit" line, the form scripts/bench.sh reads; flushed, so that a figure
// survives a later crash of the benchmark.
inline void printFigure(const std::string& name, double value, const char* unit)
{
    std::printf("%s %.2f %s\n", name.c_str(), value, unit);
    std::fflush(stdout);
}

} // namespace quorlin
