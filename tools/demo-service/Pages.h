#pragma once

#include "Catalogue.h"

#include <string>

// HTML5 page of one video, playing the same movie address the player uses.
std::string watchPage(const Video& video);
// The maker's page shown in the side bar (270 pixels wide, dark).
std::string licencePage();
std::string notFoundPage(const std::string& what);
