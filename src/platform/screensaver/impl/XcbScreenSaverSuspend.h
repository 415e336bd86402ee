#pragma once

namespace quorlin {

// Suspends the X server's screensaver (and its display power saving) for this client through
// the MIT-SCREEN-SAVER extension. The server ends the suspension itself when the client's
// connection closes, so a program that dies holds nothing. Does nothing off X11.
class XcbScreenSaverSuspend
{
  public:
    XcbScreenSaverSuspend() = default;
    ~XcbScreenSaverSuspend() { setSuspended(false); }
    XcbScreenSaverSuspend(const XcbScreenSaverSuspend&) = delete;
    XcbScreenSaverSuspend& operator=(const XcbScreenSaverSuspend&) = delete;

    void setSuspended(bool suspended);

  private:
    bool suspended_ = false;
};

} // namespace quorlin
