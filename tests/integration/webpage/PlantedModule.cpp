// Stands for code someone put where the program might look for its web page module: loading it
// is enough to run it, so it leaves a mark the moment it is mapped.
#include <cstdio>
#include <cstdlib>

namespace {

[[gnu::constructor]] void leaveMark()
{
    if (const char* marker = std::getenv("QUORLIN_PLANTED_MARKER"))
        if (std::FILE* file = std::fopen(marker, "w"))
            std::fclose(file);
}

} // namespace

extern "C" void* quorlin_create_web_engine_page()
{
    return nullptr;
}
