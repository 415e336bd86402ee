#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quorlin {

// A DVD-Video disc's own files read through libdvdread, from a device node, an image or a
// folder holding VIDEO_TS alike. Free of the toolkit: the drive probe of the emulated-drive
// tests reads discs with it too.
struct DvdReadout
{
    std::vector<unsigned char> videoManager; // VIDEO_TS.IFO's bytes
    // Each title's length in seconds, in the disc's title order (mpv's dvd://0, dvd://1, ...).
    std::vector<double> titleSeconds;
    // The first video packets of the first title set carry PES scrambling bits (CSS).
    bool scrambled = false;
};

// Nothing when the disc cannot be read as DVD-Video (or claims a video manager file over
// 16 MiB).
std::optional<DvdReadout> readDvd(const std::string& device);

} // namespace quorlin
