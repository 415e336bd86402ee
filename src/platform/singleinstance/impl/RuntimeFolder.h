#pragma once

#include <QString>

namespace quorlin {

// A folder only the current user can enter, for the lock and the socket that tell copies of the
// program about each other: $XDG_RUNTIME_DIR when it is such a folder, otherwise one named after
// the program (ProgramName) in the user's cache folder, made with mode 0700. In a folder others can
// write (such as /tmp) another user could hold the lock or the socket's name and keep the program
// from starting. Empty when neither can be had.
QString privateRuntimeFolder();

} // namespace quorlin
