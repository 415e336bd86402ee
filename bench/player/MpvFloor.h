#pragma once

#include <string>

namespace quorlin {

// The floor of a first frame: libmpv alone, headless (no video or audio output), with the
// options the program's player sets, from creation until the first frame is out after loading.
// Answers milliseconds; throws when the file does not play within 20 seconds.
double mpvHeadlessFirstFrameMs(const std::string& address);

// The same for a DVD-Video folder opened as the disc player opens it (dvd-device + dvd://).
double mpvHeadlessDvdFirstFrameMs(const std::string& folder);

} // namespace quorlin
