#pragma once

#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>

struct xcb_connection_t;

namespace quorlin {

// Tells when the struts of other windows may have changed: a panel appeared or went (the window
// manager's _NET_CLIENT_LIST), another client's window changed its strut, or the work area the
// window manager computes from every strut changed (_NET_WORKAREA). The work area alone is not
// enough: a bar that moves onto a strip another bar already reserves leaves it as it was. Our own
// strut changes the work area too, so a listener compares before it acts. Exists only when the
// application runs on X11.
class WorkAreaWatch final : public QAbstractNativeEventFilter
{
  public:
    using Changed = std::function<void()>;

    // Null when the application does not run on X11.
    static std::unique_ptr<WorkAreaWatch> create(Changed changed);

    WorkAreaWatch(xcb_connection_t* connection, Changed changed);
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    void watchNewClients();
    bool isOurs(std::uint32_t window) const;

    xcb_connection_t* connection_;
    std::uint32_t root_;
    std::uint32_t clientListAtom_;
    std::uint32_t workAreaAtom_;
    std::uint32_t strutPartialAtom_;
    std::uint32_t strutAtom_;
    std::uint32_t ownIdBase_; // the ids the server hands this connection
    std::uint32_t ownIdMask_;
    std::set<std::uint32_t> watched_; // other clients' windows whose properties we hear of
    Changed changed_;
};

} // namespace quorlin
