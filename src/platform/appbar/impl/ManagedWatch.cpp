/*
 * Calls back when the window manager writes WM_STATE on one given window, by filtering the
 * application's native events; it keeps no record of the state itself.
 */
#include "ManagedWatch.h"

#include "XcbProperties.h"

#include <QCoreApplication>

namespace quorlin {

std::unique_ptr<ManagedWatch> ManagedWatch::forWindow(WId window, Managed managed)
{
    xcb_connection_t* connection = xcbprops::applicationConnection();
    if (!connection)
        return nullptr;
    return std::make_unique<ManagedWatch>(connection, window, std::move(managed));
}

ManagedWatch::ManagedWatch(xcb_connection_t* connection, WId window, Managed managed)
    : window_(static_cast<std::uint32_t>(window)),
      wmStateAtom_(xcbprops::atom(connection, "WM_STATE")), managed_(std::move(managed))
{
    // The toolkit already selects property changes on its own windows.
    QCoreApplication::instance()->installNativeEventFilter(this);
}

bool ManagedWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    const auto* notify = xcbprops::propertyNotify(eventType, message);
    // A deleted WM_STATE is ignored, but each new value passes without being read, so managed_ can
    // run more than once, for example when the window goes from normal to iconic.
    if (notify && notify->window == window_ && notify->atom == wmStateAtom_ &&
        notify->state == XCB_PROPERTY_NEW_VALUE && managed_)
        managed_();
    // The toolkit reads WM_STATE too.
    return false;
}

} // namespace quorlin
