#include "singleinstance/InstanceKey.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <unistd.h>

QString instanceKey(const QString& executablePath)
{
    // The identity is the full path upper-cased, as on the platform the program came from; the
    // hash keeps the name short and free of path separators.
    const QString identity = QFileInfo(executablePath).absoluteFilePath().toUpper();
    const QByteArray hash =
        QCryptographicHash::hash(identity.toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    return QStringLiteral("quorlin-%1-%2").arg(geteuid()).arg(QString::fromLatin1(hash));
}
