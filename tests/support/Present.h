#pragma once

#include <stdexcept>
#include <string>

namespace quorlin {

// The part a test goes on with, or a failure of that test where there is none (an exception,
// which the test runner reports as the test's failure): never a crash. For the parts a player
// may lack, such as its mpv core or the widget mpv draws in.
template <typename Part> Part& present(Part* part, const char* what)
{
    if (!part)
        throw std::runtime_error(std::string("there is no ") + what);
    return *part;
}

} // namespace quorlin
