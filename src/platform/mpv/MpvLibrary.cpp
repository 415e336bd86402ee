/*
 * Loads libmpv at run time and fills a table with the addresses of its functions. load() does this
 * once and gives every caller the same table, or null. Below it, open() chooses the library and
 * checks its API version before looking up the other functions, and one error string carries the
 * outcome through all steps: empty means success.
 */
#include "mpv/MpvLibrary.h"

#include <QByteArray>
#include <cstdio>
#include <dlfcn.h>
#include <optional>
#include <string>

namespace {

constexpr char LibraryName[] = "libmpv.so.2";

// Later minor versions only add to the API; another major version breaks it.
constexpr unsigned long apiMajor(unsigned long version)
{
    // The major number sits above the low 16 bits: 0x20003 has major 2, and versionText() gives
    // "2.3".
    return version >> 16;
}

std::string versionText(unsigned long version)
{
    return std::to_string(apiMajor(version)) + "." + std::to_string(version & 0xffff);
}

template <typename Function>
void resolve(void* library, const char* name, Function& function, std::string& error)
{
    // The first failure sticks and later lookups do nothing, so open() can run its whole list and
    // test the error once at the end.
    if (!error.empty())
        return;
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (!function) {
        const char* why = dlerror();
        error = why ? why : std::string(name) + " is missing";
    }
}

// Fills api from the library; answers why it cannot, or nothing.
std::string open(MpvLibrary& api)
{
    QByteArray name = qgetenv("QUORLIN_LIBMPV");
    if (name.isEmpty())
        name = LibraryName;
    // RTLD_NOW makes unresolved symbols fail here instead of at a later call; RTLD_LOCAL keeps
    // mpv's symbols out of the lookups of libraries loaded afterwards.
    void* library = dlopen(name.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return dlerror();

    std::string error;
    // The function's own name and member, so the two can never differ.
#define QUORLIN_RESOLVE(function) resolve(library, #function, api.function, error)
    // Checked on its own because the pointer is called just below and would be null after a
    // failure.
    QUORLIN_RESOLVE(mpv_client_api_version);
    if (!error.empty())
        return error;
    const unsigned long version = api.mpv_client_api_version();
    // Only the major numbers must match: built against 2.1, the program accepts 2.3 but refuses
    // 1.9.
    if (apiMajor(version) != apiMajor(MPV_CLIENT_API_VERSION))
        return name.toStdString() + " has client API " + versionText(version) +
               ", this program needs " + std::to_string(apiMajor(MPV_CLIENT_API_VERSION)) + ".x";
    QUORLIN_RESOLVE(mpv_error_string);
    QUORLIN_RESOLVE(mpv_create);
    QUORLIN_RESOLVE(mpv_initialize);
    QUORLIN_RESOLVE(mpv_terminate_destroy);
    QUORLIN_RESOLVE(mpv_set_option_string);
    QUORLIN_RESOLVE(mpv_command_async);
    QUORLIN_RESOLVE(mpv_set_property_async);
    QUORLIN_RESOLVE(mpv_observe_property);
    QUORLIN_RESOLVE(mpv_set_wakeup_callback);
    QUORLIN_RESOLVE(mpv_wait_event);
    QUORLIN_RESOLVE(mpv_render_context_create);
    QUORLIN_RESOLVE(mpv_render_context_free);
    QUORLIN_RESOLVE(mpv_render_context_get_info);
    QUORLIN_RESOLVE(mpv_render_context_render);
    QUORLIN_RESOLVE(mpv_render_context_set_update_callback);
    QUORLIN_RESOLVE(mpv_render_context_update);
#undef QUORLIN_RESOLVE
    return error;
}

} // namespace

const MpvLibrary* MpvLibrary::load()
{
    // A failure is kept like a success, so later calls neither retry nor read the environment
    // again.
    static const std::optional<MpvLibrary> library = []() -> std::optional<MpvLibrary> {
        MpvLibrary api{};
        const std::string error = open(api);
        if (error.empty())
            return api;
        std::fprintf(stderr, "quorlin-player: videos cannot play, libmpv cannot be loaded: %s\n",
                     error.c_str());
        return std::nullopt;
    }();
    // The table has static storage, so callers may keep the pointer but must not delete it.
    return library ? &*library : nullptr;
}
