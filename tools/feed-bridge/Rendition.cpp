/*
 * Chooses one rendition in a single pass: smallestFillingPane() keeps the best so far and has
 * better() compare each next one with it.
 */
#include "Rendition.h"

namespace {

// Without a width, a picture counts by its height alone.
long long pixels(const Rendition& rendition)
{
    // Widened before multiplying, so that large sizes do not overflow int.
    return static_cast<long long>(rendition.width > 0 ? rendition.width : 1) * rendition.height;
}

bool better(const Rendition& candidate, const Rendition& chosen)
{
    const bool candidateFills = fillsPane(candidate);
    const bool chosenFills = fillsPane(chosen);
    if (candidateFills != chosenFills)
        return candidateFills;
    // 640x360 (230400 pixels) and 426x240 (102240) both fill the pane, and the second wins.
    if (candidateFills)
        return pixels(candidate) < pixels(chosen);
    return pixels(candidate) > pixels(chosen); // neither fills: the one enlarged least
}

} // namespace

bool fillsPane(const Rendition& rendition)
{
    return rendition.height > 0 && (rendition.width >= PaneWidth || rendition.height >= PaneHeight);
}

const Rendition* smallestFillingPane(const std::vector<Rendition>& renditions)
{
    // Points into the caller's vector, so the result lasts only while that is unchanged. On a tie
    // the earlier entry stays.
    const Rendition* chosen = nullptr;
    for (const Rendition& rendition : renditions) {
        if (!chosen || better(rendition, *chosen))
            chosen = &rendition;
    }
    return chosen;
}
