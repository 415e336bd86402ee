#pragma once

#include "Catalogue.h"

#include <string>

namespace quorlin {

// HTML5 page of one video, playing the same movie address the player uses.
std::string watchPage(const Video& video);

} // namespace quorlin
