#pragma once

#include <QString>

namespace quorlin {

inline constexpr char SettingsFileName[] = "config.xml";

// The folder that holds the settings file, with a trailing separator. The executable's own
// folder where settings can be kept there: a settings file there that the user may write, or a
// folder the user may write (a portable copy keeps its settings with it). Otherwise, as for a
// program installed for everyone, the user's own settings folder: $XDG_CONFIG_HOME, or
// ~/.config when that is unset or not absolute, then SettingsFolderName. That folder may not
// exist yet; whoever writes the file makes it.
QString settingsDirectoryFor(const QString& executableDirectory);

} // namespace quorlin
