#pragma once

#include <string>

namespace quorlin {

// The media library a service serves when --library is not given: the one installed beside the
// program (share/quorlin-player/demo-library under the prefix its executable lives in), else
// "demo-library" beside the executable (a build folder's), else "demo-library" in the working
// folder.
std::string defaultLibrary();

} // namespace quorlin
