#pragma once

#include <string>

namespace quorlin {

// The name a disc carries, for showing: the volume identifier of the ISO 9660 file system of
// a disc's device (or of an image file), trailing blanks taken off; for a folder standing in
// for a disc, the folder's own name. Empty when there is none or the target cannot be read.
std::string volumeName(const std::string& target);

} // namespace quorlin
