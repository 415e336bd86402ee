/*
 * Cuts the time to whole seconds and pads each field but the first to two digits.
 */
#include "playback/ClockText.h"

namespace quorlin {

QString clockText(double seconds)
{
    // NaN also fails the comparison and so gives 0.
    const int whole = seconds > 0 ? int(seconds) : 0;
    const QString secondsText = QStringLiteral("%1").arg(whole % 60, 2, 10, QLatin1Char('0'));
    if (whole < 3600)
        return QStringLiteral("%1:%2").arg(whole / 60).arg(secondsText);
    return QStringLiteral("%1:%2:%3")
        .arg(whole / 3600)
        .arg((whole / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(secondsText);
}

} // namespace quorlin
