#include "MpvFloor.h"

#include <chrono>
#include <mpv/client.h>
#include <stdexcept>

namespace {

using Clock = std::chrono::steady_clock;

double playUntilFirstFrame(const char* path, const std::string& dvdDevice)
{
    const auto start = Clock::now();
    mpv_handle* mpv = mpv_create();
    if (!mpv)
        throw std::runtime_error("mpv_create failed");
    for (const auto& [name, value] : {std::pair{"vo", "null"},
                                      {"ao", "null"},
                                      {"ytdl", "no"},
                                      {"config", "no"},
                                      {"load-scripts", "no"},
                                      {"osc", "no"},
                                      {"terminal", "no"},
                                      {"idle", "yes"}})
        mpv_set_option_string(mpv, name, value);
    if (!dvdDevice.empty())
        mpv_set_option_string(mpv, "dvd-device", dvdDevice.c_str());
    if (mpv_initialize(mpv) < 0) {
        mpv_terminate_destroy(mpv);
        throw std::runtime_error("mpv_initialize failed");
    }
    const char* command[] = {"loadfile", path, nullptr};
    mpv_command(mpv, command);
    const auto deadline = start + std::chrono::seconds(20);
    bool started = false;
    while (!started && Clock::now() < deadline) {
        const mpv_event* event = mpv_wait_event(mpv, 1.0);
        if (event->event_id == MPV_EVENT_PLAYBACK_RESTART)
            started = true;
        else if (event->event_id == MPV_EVENT_END_FILE)
            break;
    }
    const double elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    mpv_terminate_destroy(mpv);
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
