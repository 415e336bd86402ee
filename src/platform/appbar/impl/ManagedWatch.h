#pragma once

#include <QAbstractNativeEventFilter>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

struct xcb_connection_t;

namespace quorlin {

// Tells when the window manager has taken a window in: it sets the window's WM_STATE once it
// manages it. What a client sets through the window manager's messages before that is lost,
// and a window manager clears _NET_WM_DESKTOP and _NET_WM_STATE when a window is withdrawn,
// possibly after the client has written them for its next mapping. Exists only on X11.
class ManagedWatch final : public QAbstractNativeEventFilter
{
  public:
    using Managed = std::function<void()>;

    // Null when the application does not run on X11.
    static std::unique_ptr<ManagedWatch> forWindow(WId window, Managed managed);

    ManagedWatch(xcb_connection_t* connection, WId window, Managed managed);
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    std::uint32_t window_;
    std::uint32_t wmStateAtom_;
    Managed managed_;
};

} // namespace quorlin
