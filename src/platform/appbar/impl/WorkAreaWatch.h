#pragma once

#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <functional>
#include <memory>

struct xcb_connection_t;

// Tells when the struts of other windows may have changed: a panel appeared or went (the window
// manager's _NET_CLIENT_LIST), or the work area the window manager computes from every strut
// changed (_NET_WORKAREA). Our own strut changes the work area too, so a listener compares
// before it acts. Exists only when the application runs on X11.
class WorkAreaWatch final : public QAbstractNativeEventFilter
{
  public:
    using Changed = std::function<void()>;

    // Null when the application does not run on X11.
    static std::unique_ptr<WorkAreaWatch> create(Changed changed);

    WorkAreaWatch(xcb_connection_t* connection, Changed changed);
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    std::uint32_t root_;
    std::uint32_t clientListAtom_;
    std::uint32_t workAreaAtom_;
    Changed changed_;
};
