#include "X11Dock.h"

#include "XcbProperties.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <initializer_list>
#include <optional>
#include <vector>
#include <xcb/xcb.h>

namespace quorlin {

namespace {

constexpr std::uint32_t NetWmStateRemove = 0;
constexpr std::uint32_t NetWmStateAdd = 1;
constexpr std::uint32_t SourceApplication = 1;
constexpr std::uint32_t AllDesktops = 0xFFFFFFFF;
constexpr std::uint32_t IconicState = 3;
constexpr std::uint32_t WithdrawnState = 0;

class XcbDock final : public X11Dock
{
  public:
    explicit XcbDock(xcb_connection_t* connection)
        : connection_(connection),
          screen_(xcb_setup_roots_iterator(xcb_get_setup(connection)).data),
          clientListAtom_(atom("_NET_CLIENT_LIST")),
          strutPartialAtom_(atom("_NET_WM_STRUT_PARTIAL")), strutAtom_(atom("_NET_WM_STRUT"))
    {
    }

    QSize rootSize() const override
    {
        return QSize(screen_->width_in_pixels, screen_->height_in_pixels);
    }

    std::vector<WindowStrut> struts() const override
    {
        std::vector<WindowStrut> struts;
        const auto clients = xcbprops::values32(connection_, screen_->root, clientListAtom_);
        // A window that closes after the list was read yields empty values and is left out. Each
        // client costs one or two round trips, depending on whether its twelve-value property is
        // there.
        for (const std::uint32_t client : clients) {
            if (const auto strut = strutOf(client))
                struts.push_back({client, *strut});
        }
        return struts;
    }

    void setStrut(WId window, const StrutValues& strut) override
    {
        const auto id = static_cast<xcb_window_t>(window);
        // The values are the left, right, top and bottom widths, then a start and an end for each
        // edge. The older property takes just the first four, so both writes share one array: {0,
        // 0, 40, 0, 0, 0, 0, 0, 0, 1919, 0, 0} reserves 40 pixels at the top from x 0 to 1919, and
        // _NET_WM_STRUT gets {0, 0, 40, 0}.
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, id, strutPartialAtom_,
                            XCB_ATOM_CARDINAL, 32, 12, strut.data());
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, id, strutAtom_, XCB_ATOM_CARDINAL,
                            32, 4, strut.data());
        xcb_flush(connection_);
    }

    void setState(WId window, const char* stateAtom, bool on) override
    {
        const auto id = static_cast<xcb_window_t>(window);
        const xcb_atom_t state = atom(stateAtom);
        if (isManaged(id))
            askWindowManager(id, state, on);
        else
            writeStateProperty(id, state, on);
        xcb_flush(connection_);
    }

    bool reservesStrips() const override
    {
        const auto check =
            xcbprops::values32(connection_, screen_->root, atom("_NET_SUPPORTING_WM_CHECK"));
        if (check.empty())
            return true;
        const auto supported =
            xcbprops::values32(connection_, screen_->root, atom("_NET_SUPPORTED"));
        return std::ranges::find(supported, strutPartialAtom_) != supported.end() ||
               std::ranges::find(supported, strutAtom_) != supported.end();
    }

    void setWindowType(WId window, bool dock) override
    {
        const xcb_atom_t type =
            atom(dock ? "_NET_WM_WINDOW_TYPE_DOCK" : "_NET_WM_WINDOW_TYPE_NORMAL");
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window),
                            atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1, &type);
        xcb_flush(connection_);
    }

    void putOnAllDesktops(WId window) override
    {
        const auto id = static_cast<xcb_window_t>(window);
        const xcb_atom_t desktop = atom("_NET_WM_DESKTOP");
        if (isManaged(id)) {
            sendToWindowManager(id, desktop, {AllDesktops, SourceApplication});
            askWindowManager(id, atom("_NET_WM_STATE_STICKY"), true);
        } else {
            xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, id, desktop, XCB_ATOM_CARDINAL,
                                32, 1, &AllDesktops);
            writeStateProperty(id, atom("_NET_WM_STATE_STICKY"), true);
        }
        xcb_flush(connection_);
    }

    void requestFocus(WId window, std::uint32_t time) override
    {
        const auto id = static_cast<xcb_window_t>(window);
        sendToWindowManager(id, atom("_NET_ACTIVE_WINDOW"), {SourceApplication, time});
        // KWin gives a dock no focus even when asked: the window takes it itself, at the time
        // of the click (a focus change with an older time is refused by the server).
        xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_PARENT, id, time);
        xcb_flush(connection_);
    }

    void iconify(WId window) override
    {
        sendToWindowManager(static_cast<xcb_window_t>(window), atom("WM_CHANGE_STATE"),
                            {IconicState});
        xcb_flush(connection_);
    }

  private:
    xcb_atom_t atom(const char* name) const { return xcbprops::atom(connection_, name); }

    // _NET_WM_STRUT_PARTIAL when the window has it, otherwise _NET_WM_STRUT.
    std::optional<StrutValues> strutOf(xcb_window_t window) const
    {
        const auto partial = xcbprops::values32(connection_, window, strutPartialAtom_);
        // A shorter value counts as absent and the older property is tried; anything past twelve
        // is ignored.
        if (partial.size() >= 12) {
            StrutValues strut;
            std::copy_n(partial.begin(), strut.size(), strut.begin());
            return strut;
        }
        const auto legacy = xcbprops::values32(connection_, window, strutAtom_);
        if (legacy.size() >= 4)
            return strutFromLegacy({legacy[0], legacy[1], legacy[2], legacy[3]}, rootSize());
        return std::nullopt;
    }

    // Whether the window manager holds the window (its WM_STATE is Normal or Iconic): then the
    // window's desktop and state are the manager's properties, which a client writing them
    // would race; a withdrawn window's are its own.
    bool isManaged(xcb_window_t window) const
    {
        const auto state = xcbprops::values32(connection_, window, atom("WM_STATE"));
        return !state.empty() && state.front() != WithdrawnState;
    }

    // A withdrawn window's state is its own property, which the toolkit merges its own flags
    // into when it maps the window.
    void writeStateProperty(xcb_window_t window, xcb_atom_t state, bool on)
    {
        const xcb_atom_t property = atom("_NET_WM_STATE");
        std::vector<xcb_atom_t> states = xcbprops::values32(connection_, window, property);
        // Erasing first keeps the atom from being listed twice and leaves the others in place:
        // adding A to {A, B} writes {B, A}, removing it writes {B}.
        std::erase(states, state);
        if (on)
            states.push_back(state);
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, property, XCB_ATOM_ATOM, 32,
                            static_cast<std::uint32_t>(states.size()), states.data());
    }

    // A mapped window's state belongs to the window manager: ask it (EWMH client message).
    void askWindowManager(xcb_window_t window, xcb_atom_t state, bool on)
    {
        sendToWindowManager(window, atom("_NET_WM_STATE"),
                            {on ? NetWmStateAdd : NetWmStateRemove, state, 0, SourceApplication});
    }

    // An EWMH client message about window, to the root window where the window manager hears it.
    void sendToWindowManager(xcb_window_t window, xcb_atom_t type,
                             std::initializer_list<std::uint32_t> data)
    {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = type;
        std::copy(data.begin(), data.end(), event.data.data32);
        xcb_send_event(connection_, 0, screen_->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&event));
    }

    // Must stay above the atoms: atom() reads it while they are being initialized.
    xcb_connection_t* connection_;
    xcb_screen_t* screen_;
    // Interned once: the work area reads every other client's struts on each change.
    xcb_atom_t clientListAtom_;
    xcb_atom_t strutPartialAtom_;
    xcb_atom_t strutAtom_;
};

} // namespace

std::unique_ptr<X11Dock> X11Dock::forApplication()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return nullptr;
    return std::make_unique<XcbDock>(x11->connection());
}

} // namespace quorlin
