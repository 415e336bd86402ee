#pragma once

#include <QString>

namespace quorlin {

// The name shared by every copy started from one executable file (reached through any link),
// private to the current user: usable both as a local-server name and as a file-name stem.
QString instanceKey(const QString& executablePath);

} // namespace quorlin
