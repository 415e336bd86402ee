/*
 * Turns property changes on the root window into calls of one callback. The constructor needs its
 * atoms and root_ before it joins the application's native event filters, because from then on
 * nativeEventFilter sees the native events the toolkit receives and compares them with these
 * values.
 */
#include "WorkAreaWatch.h"

#include "XcbProperties.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

std::unique_ptr<WorkAreaWatch> WorkAreaWatch::create(Changed changed)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return nullptr;
    return std::make_unique<WorkAreaWatch>(x11->connection(), std::move(changed));
}

WorkAreaWatch::WorkAreaWatch(xcb_connection_t* connection, Changed changed)
    : root_(xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root),
      clientListAtom_(xcbprops::atom(connection, "_NET_CLIENT_LIST")),
      workAreaAtom_(xcbprops::atom(connection, "_NET_WORKAREA")), changed_(std::move(changed))
{
    xcbprops::watchProperties(connection, root_);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

bool WorkAreaWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    const auto* notify = xcbprops::propertyNotify(eventType, message);
    // Other windows' property changes come through the same filter, so the window is compared as
    // well as the atom.
    if (notify && notify->window == root_ &&
        (notify->atom == clientListAtom_ || notify->atom == workAreaAtom_) && changed_)
        changed_();
    // The toolkit handles these events too.
    return false;
}
