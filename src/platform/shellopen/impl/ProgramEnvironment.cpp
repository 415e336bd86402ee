/*
 * Works out a started program's environment from the current variables and the ones the kernel
 * recorded at start.
 */
#include "ProgramEnvironment.h"

#include <QFile>

namespace quorlin {

QProcessEnvironment environmentForPrograms(const QProcessEnvironment& atStart,
                                           const QProcessEnvironment& now)
{
    QProcessEnvironment result = now;
    // Walking only the current names keeps removed variables out: with A=1, B=2 at start and A=9,
    // C=3 now, the result is just A=1.
    for (const QString& name : now.keys()) {
        if (!atStart.contains(name))
            result.remove(name);
        else
            result.insert(name, atStart.value(name));
    }
    return result;
}

QProcessEnvironment environmentAtStart()
{
    QProcessEnvironment environment;
    QFile file(QStringLiteral("/proc/self/environ"));
    if (!file.open(QIODevice::ReadOnly))
        return QProcessEnvironment::systemEnvironment();
    for (const QByteArray& entry : file.readAll().split('\0')) {
        const qsizetype equals = entry.indexOf('=');
        // Skips the empty piece after the last NUL; a value may itself contain equals signs.
        if (equals > 0)
            environment.insert(QString::fromLocal8Bit(entry.left(equals)),
                               QString::fromLocal8Bit(entry.mid(equals + 1)));
    }
    return environment;
}

} // namespace quorlin
