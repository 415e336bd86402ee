#pragma once

#include <mpv/client.h>
#include <mpv/render.h>

// The libmpv functions this program calls, resolved from the shared library when the first
// player core is made instead of linked: libmpv pulls in some 160 libraries (codecs, renderers)
// that a program showing no video yet should not map and relocate before its first paint.
// Each member has the type of the function of the same name in libmpv's own headers.
struct MpvLibrary
{
    decltype(&::mpv_client_api_version) mpv_client_api_version;
    decltype(&::mpv_error_string) mpv_error_string;
    decltype(&::mpv_create) mpv_create;
    decltype(&::mpv_initialize) mpv_initialize;
    decltype(&::mpv_terminate_destroy) mpv_terminate_destroy;
    decltype(&::mpv_set_option_string) mpv_set_option_string;
    decltype(&::mpv_command_async) mpv_command_async;
    decltype(&::mpv_set_property_async) mpv_set_property_async;
    decltype(&::mpv_observe_property) mpv_observe_property;
    decltype(&::mpv_set_wakeup_callback) mpv_set_wakeup_callback;
    decltype(&::mpv_wait_event) mpv_wait_event;
    decltype(&::mpv_render_context_create) mpv_render_context_create;
    decltype(&::mpv_render_context_free) mpv_render_context_free;
    decltype(&::mpv_render_context_get_info) mpv_render_context_get_info;
    decltype(&::mpv_render_context_render) mpv_render_context_render;
    decltype(&::mpv_render_context_set_update_callback) mpv_render_context_set_update_callback;
    decltype(&::mpv_render_context_update) mpv_render_context_update;

    // Opens libmpv.so.2 (or the file named by QUORLIN_LIBMPV) at the first call, once per
    // process. Null when the library cannot be opened, lacks one of the functions or speaks
    // another major client API version; why is said once on stderr. The library is never
    // closed: mpv's threads may outlive any one player.
    static const MpvLibrary* load();
};
