#pragma once

#include <QByteArray>
#include <optional>
#include <string>
#include <vector>

namespace quorlin {

// What the player reads of a DVD-Video disc itself, before mpv opens it, through libdvdread
// (from a device node or a folder holding VIDEO_TS alike).
struct DiscStructure
{
    // Names the disc: a hash of its video manager file's contents (VIDEO_TS.IFO), the same in
    // every drive and folder it is read from.
    QByteArray id;
    // Each title's length in seconds, in the disc's title order (mpv's dvd://0, dvd://1, ...).
    std::vector<double> titleSeconds;
    // The first video packets of the first title set carry PES scrambling bits: the sectors are
    // encrypted (CSS), and without a library to decrypt them they play as noise.
    bool scrambled = false;

    // The title mpv plays for a bare dvd://: the longest, the first of equals.
    int longestTitle() const;
};

// Nothing when the disc cannot be read as DVD-Video.
std::optional<DiscStructure> readDiscStructure(const std::string& device);

// Whether a library that decrypts CSS sectors can be loaded, as libdvdread looks for it
// (libdvdcss.so.2; the environment's QUORLIN_LIBDVDCSS names another file, for tests).
bool cssLibraryLoads();

} // namespace quorlin
