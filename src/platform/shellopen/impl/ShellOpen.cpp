#include "shellopen/ShellOpen.h"

#include "ProgramEnvironment.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

namespace quorlin {

namespace {

constexpr char DesktopOpener[] = "xdg-open";

QUrl browserUrl(const QString& address)
{
    return QUrl(address.trimmed(), QUrl::TolerantMode);
}

// What QDesktopServices does on a desktop without a portal (it starts xdg-open), but with the
// user's environment instead of the one this program changed for itself.
bool openWithDesktopOpener(const QUrl& url)
{
    const QString opener = QStandardPaths::findExecutable(QLatin1String(DesktopOpener));
    if (opener.isEmpty())
        return QDesktopServices::openUrl(url);
    QProcess process;
    process.setProgram(opener);
    // The encoded address is a single argument and passes through no shell, so characters such as
    // & keep their plain meaning.
    process.setArguments({QString::fromUtf8(url.toEncoded())});
    process.setProcessEnvironment(
        environmentForPrograms(environmentAtStart(), QProcessEnvironment::systemEnvironment()));
    process.setStandardInputFile(QProcess::nullDevice());
    // True means that the opener was started, not that a page was shown; the detached process
    // outlives the local QProcess.
    return process.startDetached();
}

} // namespace

bool isBrowserAddress(const QString& address)
{
    const QUrl url = browserUrl(address);
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool openInBrowser(const QString& address, const UrlOpener& open)
{
    if (!isBrowserAddress(address))
        return false;
    // Parsed by the same function as in the check, so what is opened is what was checked.
    const QUrl url = browserUrl(address);
    return open ? open(url) : openWithDesktopOpener(url);
}

} // namespace quorlin
