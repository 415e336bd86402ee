/*
 * Times a new libmpv core from its creation until playback starts. Both public functions go
 * through one helper and differ only in the path they load and in whether a DVD device is set. The
 * helper configures and initializes the core, queues the load, then reads events on the calling
 * thread until playback starts, the file ends or the time runs out. Once created, the core is
 * destroyed before the helper returns or throws.
 */
#include "MpvFloor.h"

#include "MpvLibrary.h"

#include <chrono>
#include <stdexcept>

namespace quorlin {

namespace {

using Clock = std::chrono::steady_clock;

// Through the program's own loader: linked, libmpv would be in the benchmark's memory figures
// from the start, where the program has none.
double playUntilFirstFrame(const char* path, const std::string& dvdDevice)
{
    const MpvLibrary* api = MpvLibrary::load();
    if (!api)
        throw std::runtime_error("libmpv cannot be loaded");
    // Started after the library is loaded, so loading it is not counted, while creating and
    // initializing the core are.
    const auto start = Clock::now();
    mpv_handle* mpv = api->mpv_create();
    if (!mpv)
        throw std::runtime_error("mpv_create failed");
    // Set before mpv_initialize, because options such as config and load-scripts are read during
    // initialization.
    for (const auto& [name, value] : {std::pair{"vo", "null"},
                                      {"ao", "null"},
                                      {"ytdl", "no"},
                                      {"config", "no"},
                                      {"load-scripts", "no"},
                                      {"osc", "no"},
                                      {"terminal", "no"},
                                      {"idle", "yes"}})
        api->mpv_set_option_string(mpv, name, value);
    if (!dvdDevice.empty())
        api->mpv_set_option_string(mpv, "dvd-device", dvdDevice.c_str());
    if (api->mpv_initialize(mpv) < 0) {
        api->mpv_terminate_destroy(mpv);
        throw std::runtime_error("mpv_initialize failed");
    }
    const char* command[] = {"loadfile", path, nullptr};
    api->mpv_command_async(mpv, 0, command);
    const auto deadline = start + std::chrono::seconds(20);
    bool started = false;
    while (!started && Clock::now() < deadline) {
        // Waits at most one second, then yields an event of no interest, so the deadline is
        // checked again even when the core is silent. A wait begun at 19.9 s can therefore end
        // near 20.9 s.
        const mpv_event* event = api->mpv_wait_event(mpv, 1.0);
        if (event->event_id == MPV_EVENT_PLAYBACK_RESTART)
            started = true;
        else if (event->event_id == MPV_EVENT_END_FILE)
            break;
    }
    // Taken before the core is destroyed, to keep the teardown out of the figure.
    const double elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    api->mpv_terminate_destroy(mpv);
    if (!started)
        throw std::runtime_error(std::string("mpv did not play ") + path);
    return elapsed;
}

} // namespace

double mpvHeadlessFirstFrameMs(const std::string& address)
{
    return playUntilFirstFrame(address.c_str(), std::string());
}

double mpvHeadlessDvdFirstFrameMs(const std::string& folder)
{
    return playUntilFirstFrame("dvd://", folder);
}

} // namespace quorlin
