/*
 * Keeps a flag for whether another window is active and full screen, driven by X11 property
 * events. nativeEventFilter only recognises the two notifications that matter; refresh then reads
 * both properties anew, and the callback runs when the flag flips. active_ joins the two, as it
 * decides whose state changes are listened to.
 */
#include "FullScreenWatch.h"

#include "XcbProperties.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdlib>

namespace quorlin {

std::unique_ptr<FullScreenWatch> FullScreenWatch::forWindow(WId own, Changed changed)
{
    xcb_connection_t* connection = xcbprops::applicationConnection();
    if (!connection)
        return nullptr;
    return std::make_unique<FullScreenWatch>(connection, own, std::move(changed));
}

FullScreenWatch::FullScreenWatch(xcb_connection_t* connection, WId own, Changed changed)
    : connection_(connection),
      root_(xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root),
      own_(static_cast<std::uint32_t>(own)),
      activeAtom_(xcbprops::atom(connection, "_NET_ACTIVE_WINDOW")),
      stateAtom_(xcbprops::atom(connection, "_NET_WM_STATE")),
      fullScreenAtom_(xcbprops::atom(connection, "_NET_WM_STATE_FULLSCREEN")),
      changed_(std::move(changed))
{
    // Events are selected before the first read, so a change in between still arrives as an event.
    // The result of that first refresh is dropped, which keeps the starting state unreported.
    watchProperties(root_);
    QCoreApplication::instance()->installNativeEventFilter(this);
    refresh();
}

bool FullScreenWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    const auto* notify = xcbprops::propertyNotify(eventType, message);
    if (notify && ((notify->window == root_ && notify->atom == activeAtom_) ||
                   (notify->window == active_ && notify->atom == stateAtom_))) {
        if (refresh() && changed_)
            changed_(otherFullScreen_);
    }
    // The toolkit handles these events too.
    return false;
}

bool FullScreenWatch::refresh()
{
    const auto active = xcbprops::values32(connection_, root_, activeAtom_);
    const std::uint32_t window = active.empty() ? 0 : active.front();
    // Selected before its state is read below, for the same reason. Windows that were active
    // earlier may still send events, but the filter compares against active_ and ignores them.
    if (window != active_ && window != 0)
        watchProperties(window);
    active_ = window;

    bool fullScreen = false;
    // No active window, or our own, counts as not full screen.
    if (active_ != 0 && active_ != own_) {
        const auto states = xcbprops::values32(connection_, active_, stateAtom_);
        fullScreen = std::find(states.begin(), states.end(), fullScreenAtom_) != states.end();
    }
    const bool changed = fullScreen != otherFullScreen_;
    otherFullScreen_ = fullScreen;
    return changed;
}

void FullScreenWatch::watchProperties(std::uint32_t window)
{
    xcbprops::watchProperties(connection_, window);
}

} // namespace quorlin
