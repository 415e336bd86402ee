#pragma once

#include <QByteArray>
#include <QStringList>

namespace quorlin {

// What a later copy sends to the first over the local socket: a "raise" line, then its
// arguments one per line. Line breaks inside an argument cannot be told apart; they are sent
// as they are, as the platform this came from did.
QByteArray encodeHandOver(const QStringList& arguments);

struct HandOverRequest
{
    bool raise = false;
    QStringList arguments;
};

HandOverRequest decodeHandOver(const QByteArray& message);

} // namespace quorlin
