/*
 * Asks the X server what became of a window, rather than trusting Qt's own record of it. Property
 * queries share values32, while frameGeometry climbs the window tree. Those queries wait for a
 * fresh reply each time, so they can be polled until the window manager settles. The application
 * must already be running on X11, since its connection is used.
 */
#include "XProbe.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace quorlin {

namespace xprobe {

xcb_connection_t* connection()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

std::uint32_t atom(const char* name)
{
    auto* reply = xcb_intern_atom_reply(
        connection(),
        xcb_intern_atom(connection(), 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t result = reply->atom;
    std::free(reply);
    return result;
}

namespace {

xcb_window_t root()
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
}

// A property that is not set comes back with format 0 and gives an empty vector. The value length
// is in bytes: four cardinals are 16 bytes, and 16 / 4 gives four values.
std::vector<std::uint32_t> values32(xcb_window_t window, const char* property)
{
    std::vector<std::uint32_t> values;
    auto* reply = xcb_get_property_reply(connection(),
                                         xcb_get_property(connection(), 0, window, atom(property),
                                                          XCB_GET_PROPERTY_TYPE_ANY, 0, 4096),
                                         nullptr);
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

xcb_window_t id(const QWidget& window)
{
    // Asked anew on each call, so a replaced native window is followed.
    return static_cast<xcb_window_t>(window.winId());
}

} // namespace

QRect workarea()
{
    const auto area = values32(root(), "_NET_WORKAREA");
    if (area.size() < 4)
        return {};
    return QRect(int(area[0]), int(area[1]), int(area[2]), int(area[3]));
}

QSize rootSize()
{
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection())).data;
    return QSize(screen->width_in_pixels, screen->height_in_pixels);
}

// A window manager may wrap the window in a frame, and X positions are relative to the parent. The
// climb therefore stops at the child of the root, whose position is in screen coordinates. A
// failed tree query counts as having reached the root, which ends the loop.
QRect frameGeometry(const QWidget& window)
{
    xcb_window_t frame = id(window);
    for (;;) {
        auto* tree =
            xcb_query_tree_reply(connection(), xcb_query_tree(connection(), frame), nullptr);
        const xcb_window_t parent = tree ? tree->parent : root();
        std::free(tree);
        if (parent == root() || parent == XCB_WINDOW_NONE)
            break;
        frame = parent;
    }
    auto* geometry =
        xcb_get_geometry_reply(connection(), xcb_get_geometry(connection(), frame), nullptr);
    const QRect rect(geometry->x, geometry->y, geometry->width, geometry->height);
    std::free(geometry);
    return rect;
}

std::vector<std::uint32_t> cardinals(const QWidget& window, const char* property)
{
    return values32(id(window), property);
}

bool hasState(const QWidget& window, const char* stateAtom)
{
    const auto states = values32(id(window), "_NET_WM_STATE");
    return std::find(states.begin(), states.end(), atom(stateAtom)) != states.end();
}

// The list runs from bottom to top, so a larger index is nearer the viewer; -1 means the window is
// not listed.
int stackingIndex(const QWidget& window)
{
    const auto clients = values32(root(), "_NET_CLIENT_LIST_STACKING");
    const auto found = std::find(clients.begin(), clients.end(), id(window));
    return found == clients.end() ? -1 : int(found - clients.begin());
}

} // namespace xprobe

} // namespace quorlin
