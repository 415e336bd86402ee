#include "InstanceKey.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <unistd.h>

namespace quorlin {

QString instanceKey(const QString& executablePath)
{
    // The identity is the executable file: its canonical path, links resolved, compared as the
    // file system compares names (on Linux letter case tells two files apart). A path that names
    // no file keeps its cleaned absolute form. The hash keeps the name short and free of path
    // separators.
    const QFileInfo file(executablePath);
    QString identity = file.canonicalFilePath();
    if (identity.isEmpty())
        identity = QDir::cleanPath(file.absoluteFilePath());
    const QByteArray hash =
        QCryptographicHash::hash(identity.toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    return QStringLiteral("quorlin-%1-%2").arg(geteuid()).arg(QString::fromLatin1(hash));
}

} // namespace quorlin
