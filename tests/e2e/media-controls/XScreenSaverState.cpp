// Prints the X server's screensaver state as its MIT-SCREEN-SAVER extension reports it: "on"
// (the screen is saved), "off" or "disabled". Usage: x-screensaver-state (on $DISPLAY)
#include <cstdio>
#include <cstdlib>
#include <xcb/screensaver.h>
#include <xcb/xcb.h>

int main()
{
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "x-screensaver-state: no X server\n");
        return 1;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    xcb_screensaver_query_info_reply_t* info = xcb_screensaver_query_info_reply(
        connection, xcb_screensaver_query_info(connection, screens.data->root), nullptr);
    if (!info) {
        std::fprintf(stderr, "x-screensaver-state: no screensaver extension\n");
        return 1;
    }
    const char* const names[] = {"off", "on", "cycle", "disabled"};
    std::printf("%s\n", info->state < 4 ? names[info->state] : "unknown");
    std::free(info);
    xcb_disconnect(connection);
    return 0;
}
