#include "MpvLibrary.h"

#include "identity/ProgramIdentity.h"

#include <QByteArray>
#include <cstddef>
#include <cstdio>
#include <dlfcn.h>
#include <optional>
#include <string>

namespace quorlin {

namespace {

constexpr char LibraryName[] = "libmpv.so.2";

// Later minor versions only add to the API; another major version breaks it.
constexpr unsigned long apiMajor(unsigned long version)
{
    return version >> 16;
}

std::string versionText(unsigned long version)
{
    return std::to_string(apiMajor(version)) + "." + std::to_string(version & 0xffff);
}

template <typename Function>
void resolve(void* library, const char* name, Function& function, std::string& error)
{
    if (!error.empty())
        return;
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (!function) {
        const char* why = dlerror();
        error = why ? why : std::string(name) + " is missing";
    }
}

// A member written beside the list, not in it, would never be looked up.
#define QUORLIN_COUNT(function) +1
constexpr std::size_t ListedFunctions = 0 QUORLIN_MPV_FUNCTIONS(QUORLIN_COUNT);
#undef QUORLIN_COUNT
static_assert(sizeof(MpvLibrary) == ListedFunctions * sizeof(void (*)()),
              "every member of MpvLibrary comes from QUORLIN_MPV_FUNCTIONS");

// Fills api from the library; answers why it cannot, or nothing.
std::string open(MpvLibrary& api)
{
    QByteArray name = qgetenv("QUORLIN_LIBMPV");
    if (name.isEmpty())
        name = LibraryName;
    void* library = dlopen(name.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return dlerror();

    std::string error;
    // The function's own name and member, so the two can never differ.
#define QUORLIN_RESOLVE(function) resolve(library, #function, api.function, error);
    // The version first: a library of another major version may lack or change the others.
    QUORLIN_RESOLVE(mpv_client_api_version)
    if (!error.empty())
        return error;
    const unsigned long version = api.mpv_client_api_version();
    if (apiMajor(version) != apiMajor(MPV_CLIENT_API_VERSION))
        return name.toStdString() + " has client API " + versionText(version) +
               ", this program needs " + std::to_string(apiMajor(MPV_CLIENT_API_VERSION)) + ".x";
    QUORLIN_MPV_FUNCTIONS(QUORLIN_RESOLVE)
#undef QUORLIN_RESOLVE
    return error;
}

} // namespace

const MpvLibrary* MpvLibrary::load()
{
    static const std::optional<MpvLibrary> library = []() -> std::optional<MpvLibrary> {
        MpvLibrary api{};
        const std::string error = open(api);
        if (error.empty())
            return api;
        std::fprintf(stderr, "%s: videos cannot play, libmpv cannot be loaded: %s\n", ProgramName,
                     error.c_str());
        return std::nullopt;
    }();
    return library ? &*library : nullptr;
}

} // namespace quorlin
