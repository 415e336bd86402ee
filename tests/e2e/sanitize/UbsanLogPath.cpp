// Linked into every program of the sanitized build. GCC's UBSan runtime is a library of its own
// beside ASan's, each with its own copy of the sanitizers' common code, and at start UBSan hands
// its log_path to the setter ASan's copy exports: UBSan's own reports would go to stderr, which
// the scenarios keep in folders they remove. This gives UBSan's copy the log path itself.
#include <cstdlib>
#include <dlfcn.h>
#include <string>

namespace {

using SetReportPath = void (*)(const char*);

__attribute__((constructor)) void sendUbsanReportsToItsLog()
{
    const char* options = std::getenv("UBSAN_OPTIONS");
    void* ubsan = dlopen("libubsan.so.1", RTLD_LAZY | RTLD_NOLOAD);
    if (!options || !ubsan)
        return;
    // Looked up in UBSan's library itself, not in the order the program resolves names.
    const auto set = reinterpret_cast<SetReportPath>(dlsym(ubsan, "__sanitizer_set_report_path"));
    const std::string all = std::string(":") + options;
    const std::size_t at = all.find(":log_path=");
    if (set && at != std::string::npos) {
        const std::size_t start = at + std::string(":log_path=").size();
        set(all.substr(start, all.find(':', start) - start).c_str());
    }
}

} // namespace
