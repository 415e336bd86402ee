/*
 * Reports possible strut changes of other clients by listening to properties on the root and on
 * each foreign window in the client list. watchNewClients keeps watched_ in step with that list,
 * and nativeEventFilter uses the set to decide which strut events count. The callback carries no
 * data, so the listener reads the struts itself.
 */
#include "WorkAreaWatch.h"

#include "XcbProperties.h"

#include <QCoreApplication>
#include <vector>

namespace quorlin {

std::unique_ptr<WorkAreaWatch> WorkAreaWatch::create(Changed changed)
{
    xcb_connection_t* connection = xcbprops::applicationConnection();
    if (!connection)
        return nullptr;
    return std::make_unique<WorkAreaWatch>(connection, std::move(changed));
}

WorkAreaWatch::WorkAreaWatch(xcb_connection_t* connection, Changed changed)
    : connection_(connection),
      root_(xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root),
      clientListAtom_(xcbprops::atom(connection, "_NET_CLIENT_LIST")),
      workAreaAtom_(xcbprops::atom(connection, "_NET_WORKAREA")),
      strutPartialAtom_(xcbprops::atom(connection, "_NET_WM_STRUT_PARTIAL")),
      strutAtom_(xcbprops::atom(connection, "_NET_WM_STRUT")),
      ownIdBase_(xcb_get_setup(connection)->resource_id_base),
      ownIdMask_(xcb_get_setup(connection)->resource_id_mask), changed_(std::move(changed))
{
    // The root is selected before the list is read, so a client added in between still brings an
    // event.
    xcbprops::watchProperties(connection, root_);
    watchNewClients();
    QCoreApplication::instance()->installNativeEventFilter(this);
}

// Our own windows are left alone: their event masks are the toolkit's, and we know our strut.
bool WorkAreaWatch::isOurs(std::uint32_t window) const
{
    // The mask covers the bits a client picks for itself: with base 0x04000000 and mask
    // 0x001FFFFF, 0x04000007 is ours and 0x04200007 is not.
    return (window & ~ownIdMask_) == ownIdBase_;
}

void WorkAreaWatch::watchNewClients()
{
    const std::vector<std::uint32_t> clients =
        xcbprops::values32(connection_, root_, clientListAtom_);
    const std::set<std::uint32_t> listed(clients.begin(), clients.end());
    // The server can reuse the id of a closed window. Left in the set, it would make the new
    // window look watched already, and its events would never be selected.
    std::erase_if(watched_, [&](std::uint32_t window) { return !listed.contains(window); });
    for (const std::uint32_t client : clients) {
        // insert reports true only for an id not yet in the set, so each listed window is selected
        // once.
        if (!isOurs(client) && watched_.insert(client).second)
            xcbprops::watchProperties(connection_, client);
    }
}

bool WorkAreaWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    const auto* notify = xcbprops::propertyNotify(eventType, message);
    if (!notify || !changed_)
        return false;
    const bool onRoot = notify->window == root_ &&
                        (notify->atom == clientListAtom_ || notify->atom == workAreaAtom_);
    const bool otherStrut = (notify->atom == strutPartialAtom_ || notify->atom == strutAtom_) &&
                            watched_.contains(notify->window);
    // Done before the callback, so new panels are already watched when the listener reads their
    // struts and a later change is not missed.
    if (onRoot && notify->atom == clientListAtom_)
        watchNewClients();
    if (onRoot || otherStrut)
        changed_();
    // The toolkit handles these events too.
    return false;
}

} // namespace quorlin
