#pragma once

#include <QString>

namespace quorlin {

// A play time as players show it: minutes and seconds ("3:07"), hours when there are any
// ("1:02:03"); negative or unknown times read as 0:00.
QString clockText(double seconds);

} // namespace quorlin
