#include "SettingsLocation.h"

#include "identity/ProgramIdentity.h"

#include <QDir>
#include <QFile>
#include <unistd.h>

namespace quorlin {

namespace {

// Asks the system, so that ownership, groups and read-only mounts all count for the real user.
bool userMayWrite(const QString& path)
{
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

QString userConfigHome()
{
    const QString configured = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative value is invalid and must be ignored.
    if (!configured.isEmpty() && QDir::isAbsolutePath(configured))
        return configured;
    return QDir::homePath() + QStringLiteral("/.config");
}

} // namespace

QString settingsDirectoryFor(const QString& executableDirectory)
{
    const QString beside = QDir(executableDirectory).absolutePath() + u'/';
    if (userMayWrite(beside + QLatin1String(SettingsFileName)) || userMayWrite(beside))
        return beside;
    return QDir::cleanPath(userConfigHome() + u'/' + QLatin1String(SettingsFolderName)) + u'/';
}

} // namespace quorlin
