#pragma once

#include <QString>

namespace quorlin {

// Where the player's own feed bridge takes its videos from: the whole PeerTube federation
// through a search index, the bundled demo library, or an instance or index the user names.
// The choice is kept in a file of its own beside config.xml (whose bytes stay as they are);
// the environment variable wins over it.
inline constexpr char SourceVariable[] = "QUORLIN_SOURCE";
inline constexpr char FederationSource[] = "federation";
inline constexpr char DemoSource[] = "demo";
inline constexpr char SourceFileName[] = "video-source";

// "federation", "demo", or an http(s) address with a host.
bool isValidSource(const QString& source);
bool isSourceAddress(const QString& source);

// The saved choice in settingsDirectory (with its trailing separator); the federation when
// there is none or it is not a valid source.
QString savedSource(const QString& settingsDirectory);
// Writes the choice; on failure returns false with the reason in failure.
bool saveSource(const QString& settingsDirectory, const QString& source, QString* failure);
// The environment's choice when it names a valid source, else the saved one. An invalid
// environment value is said once on stderr.
QString startingSource(const QString& settingsDirectory);

} // namespace quorlin
