#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

namespace quorlin {

// Command-line options given as "--name value" pairs. --help prints the usage line and the help
// text, --version the program's name (the usage's first word) and version; both end the
// process with status 0. An unknown name or a name without a value prints the usage line on
// stderr and ends the process with status 2.
class NamedOptions
{
  public:
    NamedOptions(int argc, char** argv, std::initializer_list<std::string_view> names,
                 std::string_view usage, std::string_view help = {});
    std::string value(const std::string& name, const std::string& fallback = {}) const;

  private:
    std::map<std::string, std::string> values_;
};

} // namespace quorlin
