/*
 * Picks the encoding to play in one pass that keeps the better of two: one that fills the area
 * beats one that does not, whatever their sizes.
 */
#include "Rendition.h"

namespace quorlin {

namespace {

// Without a width, a picture counts by its height alone.
long long pixels(const Rendition& rendition)
{
    // Widened before multiplying, so that large sizes from a server do not overflow int.
    return static_cast<long long>(rendition.width > 0 ? rendition.width : 1) * rendition.height;
}

bool better(const Rendition& candidate, const Rendition& chosen, DrawArea area)
{
    const bool candidateFills = fills(candidate, area);
    const bool chosenFills = fills(chosen, area);
    if (candidateFills != chosenFills)
        return candidateFills;
    if (candidateFills)
        return pixels(candidate) < pixels(chosen);
    // Sound only has height 0 and so 0 pixels, which loses to a picture here.
    return pixels(candidate) > pixels(chosen); // neither fills: the one enlarged least
}

} // namespace

bool fills(const Rendition& rendition, DrawArea area)
{
    return rendition.height > 0 &&
           (rendition.width >= area.width || rendition.height >= area.height);
}

const Rendition* smallestFilling(const std::vector<Rendition>& renditions, DrawArea area)
{
    const Rendition* chosen = nullptr;
    for (const Rendition& rendition : renditions) {
        // Equals keep the earlier one. The result points into the caller's vector.
        if (!chosen || better(rendition, *chosen, area))
            chosen = &rendition;
    }
    return chosen;
}

} // namespace quorlin
