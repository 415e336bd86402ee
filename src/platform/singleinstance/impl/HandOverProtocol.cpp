/*
 * Writes and reads the hand-over message as newline-ended lines, the first of which must match
 * RaiseLine.
 */
#include "HandOverProtocol.h"

namespace quorlin {

namespace {
const QByteArray RaiseLine = "raise";
}

QByteArray encodeHandOver(const QStringList& arguments)
{
    QByteArray message = RaiseLine + '\n';
    for (const QString& argument : arguments)
        message += argument.toUtf8() + '\n';
    return message;
}

HandOverRequest decodeHandOver(const QByteArray& message)
{
    HandOverRequest request;
    QList<QByteArray> lines = message.split('\n');
    // Drops only the piece split leaves after the final newline, so "raise\n\n" still yields one
    // empty argument.
    if (message.endsWith('\n'))
        lines.removeLast();
    if (lines.isEmpty() || lines.first() != RaiseLine)
        return request;
    request.raise = true;
    for (qsizetype i = 1; i < lines.size(); ++i)
        request.arguments << QString::fromUtf8(lines[i]);
    return request;
}

} // namespace quorlin
