#pragma once

#include <string>

// The media library a service serves when --library is not given: the one installed beside the
// program (share/quorlin-player/demo-library under the prefix its executable lives in), else
// "demo-library" in the working folder, where the build scripts make it.
std::string defaultLibrary();
