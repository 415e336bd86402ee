/*
 * Lets an address through to the given opener, or to QDesktopServices when none is given, only
 * after checking its scheme and host.
 */
#include "shellopen/ShellOpen.h"

#include <QDesktopServices>

namespace {

QUrl browserUrl(const QString& address)
{
    return QUrl(address.trimmed(), QUrl::TolerantMode);
}

} // namespace

bool isBrowserAddress(const QString& address)
{
    const QUrl url = browserUrl(address);
    // An address without a scheme, such as "example.org", is relative and refused here.
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool openInBrowser(const QString& address, const UrlOpener& open)
{
    if (!isBrowserAddress(address))
        return false;
    const QUrl url = browserUrl(address);
    return open ? open(url) : QDesktopServices::openUrl(url);
}
