/*
 * Puts a bare dock window on the X server with raw xcb requests and tells the window manager which
 * strip it takes. The constructor and setHeight both go through reserveTop, so the window's height
 * and its reserved strip change together. xcb only queues requests, so each public operation ends
 * with a flush.
 */
#include "TopPanel.h"

#include "XProbe.h"

#include <array>
#include <xcb/xcb.h>

namespace quorlin {

namespace {

using xprobe::atom;
using xprobe::connection;

xcb_screen_t* screen()
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection())).data;
}

void reserveTop(xcb_window_t window, int height)
{
    const auto rows = static_cast<std::uint32_t>(height);
    const std::uint32_t lastX = screen()->width_in_pixels - 1u;
    // Order: left, right, top, bottom, then a start and end for each side. Height 30 on a
    // 1280-pixel-wide screen gives top 30 over columns 0 to 1279.
    const std::array<std::uint32_t, 12> strut{0, 0, rows, 0, 0, 0, 0, 0, 0, lastX, 0, 0};
    xcb_change_property(connection(), XCB_PROP_MODE_REPLACE, window, atom("_NET_WM_STRUT_PARTIAL"),
                        XCB_ATOM_CARDINAL, 32, 12, strut.data());
}

} // namespace

TopPanel::TopPanel(int height) : window_(xcb_generate_id(connection()))
{
    xcb_create_window(connection(), XCB_COPY_FROM_PARENT, window_, screen()->root, 0, 0,
                      screen()->width_in_pixels, static_cast<std::uint16_t>(height), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen()->root_visual, 0, nullptr);
    const xcb_atom_t dock = atom("_NET_WM_WINDOW_TYPE_DOCK");
    xcb_change_property(connection(), XCB_PROP_MODE_REPLACE, window_, atom("_NET_WM_WINDOW_TYPE"),
                        XCB_ATOM_ATOM, 32, 1, &dock);
    // Set before mapping, so the window manager finds it when it first manages the window.
    reserveTop(window_, height);
    xcb_map_window(connection(), window_);
    xcb_flush(connection());
}

TopPanel::~TopPanel()
{
    xcb_destroy_window(connection(), window_);
    xcb_flush(connection());
}

void TopPanel::setHeight(int height)
{
    const std::uint32_t size = static_cast<std::uint32_t>(height);
    xcb_configure_window(connection(), window_, XCB_CONFIG_WINDOW_HEIGHT, &size);
    reserveTop(window_, height);
    xcb_flush(connection());
}

} // namespace quorlin
