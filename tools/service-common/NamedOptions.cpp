/*
 * Reads the command line into a name-to-value map, ending the process itself on help, version or a
 * usage error.
 */
#include "NamedOptions.h"

#include <cstdlib>
#include <iostream>

namespace quorlin {

NamedOptions::NamedOptions(int argc, char** argv, std::initializer_list<std::string_view> names,
                           std::string_view usage, std::string_view help)
{
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--help") {
            std::cout << "usage: " << usage << "\n" << help;
            std::exit(0);
        }
        if (name == "--version") {
            std::cout << usage.substr(0, usage.find(' ')) << " " << QUORLIN_VERSION << "\n";
            std::exit(0);
        }
        bool known = false;
        for (std::string_view candidate : names)
            known = known || name == candidate;
        // A known name in last place has no value to take, so it is refused like an unknown one.
        if (!known || i + 1 >= argc) {
            std::cerr << "usage: " << usage << "\n";
            std::exit(2);
        }
        // The next argument is taken whatever it looks like, even "--help"; a repeated option
        // keeps its last value.
        values_[name] = argv[++i];
    }
}

std::string NamedOptions::value(const std::string& name, const std::string& fallback) const
{
    const auto found = values_.find(name);
    // An option given with an empty value returns that, not the fallback.
    return found == values_.end() ? fallback : found->second;
}

} // namespace quorlin
