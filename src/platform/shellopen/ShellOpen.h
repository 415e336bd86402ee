#pragma once

#include <QString>
#include <QUrl>
#include <functional>

namespace quorlin {

// Hands a web address to the user's default browser. Addresses can come from the network, so
// only absolute http and https addresses are handed over: nothing else may start a local
// program or open a local file.
using UrlOpener = std::function<bool(const QUrl&)>;

// True when address is an absolute http or https address with a host.
bool isBrowserAddress(const QString& address);

// Returns false and does nothing unless isBrowserAddress(address); otherwise returns what open
// returned. open defaults to the desktop's opener (xdg-open, as QDesktopServices::openUrl
// starts it) run in the user's environment (see ProgramEnvironment.h); tests pass their own.
bool openInBrowser(const QString& address, const UrlOpener& open = {});

} // namespace quorlin
