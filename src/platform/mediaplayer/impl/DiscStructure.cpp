/*
 * Turns the raw readout of a DVD into the player's own structure, hashing the video manager's
 * bytes into a hex id, and tests separately whether a CSS library can be loaded.
 */
#include "DiscStructure.h"

#include "DvdRead.h"

#include <QCryptographicHash>
#include <algorithm>
#include <cstdlib>
#include <dlfcn.h>

namespace quorlin {

namespace {

// The name libdvdread opens: Debian's libdvd-pkg builds and installs it.
constexpr char CssLibrary[] = "libdvdcss.so.2";

} // namespace

int DiscStructure::longestTitle() const
{
    // max_element returns the first of equal maxima: lengths 60, 5400, 5400 give title 1. An empty
    // list gives 0.
    const auto longest = std::max_element(titleSeconds.begin(), titleSeconds.end());
    return longest == titleSeconds.end() ? 0 : int(longest - titleSeconds.begin());
}

std::optional<DiscStructure> readDiscStructure(const std::string& device)
{
    std::optional<DvdReadout> read = readDvd(device);
    if (!read)
        return std::nullopt;
    const QByteArray videoManager(reinterpret_cast<const char*>(read->videoManager.data()),
                                  qsizetype(read->videoManager.size()));
    return DiscStructure{QCryptographicHash::hash(videoManager, QCryptographicHash::Sha256).toHex(),
                         std::move(read->titleSeconds), read->scrambled};
}

bool cssLibraryLoads()
{
    const char* chosen = std::getenv("QUORLIN_LIBDVDCSS");
    // The library is loaded only to learn whether it can be, and is closed again at once.
    void* library = ::dlopen(chosen ? chosen : CssLibrary, RTLD_LAZY | RTLD_LOCAL);
    if (!library)
        return false;
    ::dlclose(library);
    return true;
}

} // namespace quorlin
