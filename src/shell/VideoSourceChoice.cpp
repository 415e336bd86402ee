/*
 * Checks, stores and reloads the choice of video source as one line of text in the settings
 * folder. startingSource() tries the environment first and falls back to savedSource(), which
 * tests the file's content with the same isValidSource(). saveSource() does not validate, so its
 * callers must.
 */
#include "VideoSourceChoice.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QUrl>
#include <cstdio>

namespace quorlin {

namespace {

// A line is plenty; anything longer is not a choice this program wrote.
constexpr qint64 LongestSourceBytes = 2048;

QString filePath(const QString& settingsDirectory)
{
    return settingsDirectory + QLatin1String(SourceFileName);
}

} // namespace

bool isSourceAddress(const QString& source)
{
    const QUrl url(source, QUrl::StrictMode);
    return url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https") &&
           !url.host().isEmpty() && url.userInfo().isEmpty() && !source.contains(u' ');
}

bool isValidSource(const QString& source)
{
    // The two names must match exactly; "Demo" is refused.
    return source == QLatin1String(FederationSource) || source == QLatin1String(DemoSource) ||
           isSourceAddress(source);
}

QString savedSource(const QString& settingsDirectory)
{
    QFile file(filePath(settingsDirectory));
    if (file.open(QIODevice::ReadOnly)) {
        // Trimming removes the line end that saveSource() writes.
        const QString saved = QString::fromUtf8(file.read(LongestSourceBytes)).trimmed();
        if (isValidSource(saved))
            return saved;
    }
    return QLatin1String(FederationSource);
}

bool saveSource(const QString& settingsDirectory, const QString& source, QString* failure)
{
    // The result is not tested here: if the folder is missing, the open below fails and gives the
    // reason.
    QDir().mkpath(settingsDirectory);
    QSaveFile file(filePath(settingsDirectory));
    // QSaveFile replaces the old file only on commit, so a failed write leaves the earlier choice
    // in place.
    if (file.open(QIODevice::WriteOnly) && file.write(source.toUtf8() + '\n') >= 0 && file.commit())
        return true;
    if (failure)
        *failure = file.errorString();
    return false;
}

QString startingSource(const QString& settingsDirectory)
{
    const QString chosen = qEnvironmentVariable(SourceVariable);
    // An empty value is not valid either, but passes on to the saved choice without a message.
    if (isValidSource(chosen))
        return chosen;
    if (!chosen.isEmpty())
        std::fprintf(stderr, "%s is not federation, demo or an http(s) address: %s\n",
                     SourceVariable, qPrintable(chosen));
    return savedSource(settingsDirectory);
}

} // namespace quorlin
