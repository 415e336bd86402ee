#include "RuntimeFolder.h"

#include "identity/ProgramIdentity.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <sys/stat.h>
#include <unistd.h>

namespace quorlin {

namespace {

// A real folder (not a link to one), the current user's, closed to everyone else.
bool isPrivateFolder(const QString& path)
{
    struct stat status = {};
    return !path.isEmpty() && QDir::isAbsolutePath(path) &&
           lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == geteuid() && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

} // namespace

QString privateRuntimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (isPrivateFolder(runtime))
        return runtime;
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty() || !QDir().mkpath(cache))
        return {};
    const QString folder = QDir(cache).filePath(QLatin1String(ProgramName));
    // mkdir leaves an existing folder as it is; the check below decides whether it will do.
    mkdir(QFile::encodeName(folder).constData(), S_IRWXU);
    return isPrivateFolder(folder) ? folder : QString();
}

} // namespace quorlin
