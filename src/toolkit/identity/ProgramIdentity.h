#pragma once

namespace quorlin {

// What the program calls itself, for every part of it that says so. (The window's title and the
// error boxes' caption are the shell's ApplicationTitle.)

// The executable's name: also the application's and the desktop file's name, the first word of
// every message the program writes to stderr, and the name of its own folders.
inline constexpr char ProgramName[] = "quorlin-player";

// Each user's settings folder, in $XDG_CONFIG_HOME (or ~/.config).
inline constexpr const char* SettingsFolderName = ProgramName;

} // namespace quorlin
