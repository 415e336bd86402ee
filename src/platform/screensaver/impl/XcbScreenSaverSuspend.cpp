/*
 * Passes a suspend request to the X server only when it changes the state and both an X11
 * connection and the extension are there.
 */
#include "XcbScreenSaverSuspend.h"

#include <QGuiApplication>
#include <xcb/screensaver.h>
#include <xcb/xcb.h>

namespace quorlin {

namespace {

xcb_connection_t* x11Connection()
{
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

} // namespace

void XcbScreenSaverSuspend::setSuspended(bool suspended)
{
    if (suspended == suspended_)
        return;
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return;
    const xcb_query_extension_reply_t* extension =
        xcb_get_extension_data(connection, &xcb_screensaver_id);
    if (!extension || !extension->present)
        return;
    xcb_screensaver_suspend(connection, suspended ? 1 : 0);
    xcb_flush(connection);
    // Recorded only after the request went out, so a call that returned early above is tried again
    // next time.
    suspended_ = suspended;
}

} // namespace quorlin
