#pragma once

#include <QAbstractNativeEventFilter>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

struct xcb_connection_t;

namespace quorlin {

// Watches whether the active window is full screen and is not ours, from the window manager's
// _NET_ACTIVE_WINDOW on the root window and _NET_WM_STATE of the active window. Exists only
// when the application runs on X11.
class FullScreenWatch final : public QAbstractNativeEventFilter
{
  public:
    using Changed = std::function<void(bool otherFullScreen)>;

    // Null when the application does not run on X11. changed is called on every change of
    // otherFullScreen(), never for the state found at the start.
    static std::unique_ptr<FullScreenWatch> forWindow(WId own, Changed changed);

    FullScreenWatch(xcb_connection_t* connection, WId own, Changed changed);
    bool otherFullScreen() const { return otherFullScreen_; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    // Reads the active window and its state again; true when otherFullScreen() changed.
    bool refresh();
    void watchProperties(std::uint32_t window);

    xcb_connection_t* connection_;
    std::uint32_t root_;
    std::uint32_t own_;
    std::uint32_t activeAtom_;
    std::uint32_t stateAtom_;
    std::uint32_t fullScreenAtom_;
    std::uint32_t active_ = 0;
    bool otherFullScreen_ = false;
    Changed changed_;
};

} // namespace quorlin
