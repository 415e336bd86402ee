#pragma once

#include <mpv/client.h>
#include <mpv/render.h>

namespace quorlin {

// The libmpv functions this program calls, resolved from the shared library when the first
// player core is made instead of linked: libmpv pulls in some 160 libraries (codecs, renderers)
// that a program showing no video yet should not map and relocate before its first paint.
// This one list makes both the members and their look-ups, so a member cannot go unresolved.
#define QUORLIN_MPV_FUNCTIONS(X)                                                                   \
    X(mpv_client_api_version)                                                                      \
    X(mpv_error_string)                                                                            \
    X(mpv_create)                                                                                  \
    X(mpv_initialize)                                                                              \
    X(mpv_terminate_destroy)                                                                       \
    X(mpv_set_option_string)                                                                       \
    X(mpv_command_async)                                                                           \
    X(mpv_set_property_async)                                                                      \
    X(mpv_get_property_string)                                                                     \
    X(mpv_free)                                                                                    \
    X(mpv_observe_property)                                                                        \
    X(mpv_request_log_messages)                                                                    \
    X(mpv_set_wakeup_callback)                                                                     \
    X(mpv_wait_event)                                                                              \
    X(mpv_render_context_create)                                                                   \
    X(mpv_render_context_free)                                                                     \
    X(mpv_render_context_get_info)                                                                 \
    X(mpv_render_context_render)                                                                   \
    X(mpv_render_context_set_update_callback)                                                      \
    X(mpv_render_context_update)

// Each member has the type of the function of the same name in libmpv's own headers.
struct MpvLibrary
{
#define QUORLIN_MPV_MEMBER(function) decltype(&::function) function;
    QUORLIN_MPV_FUNCTIONS(QUORLIN_MPV_MEMBER)
#undef QUORLIN_MPV_MEMBER

    // Opens libmpv.so.2 (or the file named by QUORLIN_LIBMPV) at the first call, once per
    // process. Null when the library cannot be opened, lacks one of the functions or speaks
    // another major client API version; why is said once on stderr. The library is never
    // closed: mpv's threads may outlive any one player.
    static const MpvLibrary* load();
};

} // namespace quorlin
