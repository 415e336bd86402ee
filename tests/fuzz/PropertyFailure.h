#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace quorlin {

// A broken property: names it, shows the value (NUL bytes included) and stops the fuzzer, which
// keeps the input that did it.
[[noreturn]] inline void fail(const char* what, std::string_view value)
{
    std::fprintf(stderr, "%s: [", what);
    std::fwrite(value.data(), 1, value.size(), stderr);
    std::fputs("]\n", stderr);
    std::abort();
}

} // namespace quorlin
