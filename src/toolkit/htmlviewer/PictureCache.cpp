/*
 * Keeps heldBytes_ equal to the summed image sizes of the entries, adjusting it wherever one is
 * added, replaced or erased. One counter ages entries by load, the other ranks them by use.
 */
#include "htmlviewer/PictureCache.h"

#include <algorithm>

namespace quorlin {

QString PictureCache::keyOf(const QString& name)
{
    return name.trimmed().toLower();
}

void PictureCache::endLoad(int keepLoads)
{
    entries_.removeIf([&](const auto& entry) {
        // With keepLoads 5 and load_ at 9, a picture last used in load 3 goes (6 > 5) and one from
        // load 4 stays.
        const bool drop = load_ - entry.value().lastUsedLoad > keepLoads;
        if (drop)
            heldBytes_ -= entry.value().picture.image.sizeInBytes();
        return drop;
    });
}

DecodedPicture PictureCache::use(const QString& name)
{
    const auto found = entries_.find(keyOf(name));
    if (found == entries_.end())
        return {};
    found->lastUsedLoad = load_;
    found->lastUse = ++uses_;
    return found->picture;
}

void PictureCache::insert(const QString& name, const DecodedPicture& picture)
{
    const qsizetype bytes = picture.image.sizeInBytes();
    if (bytes > maxBytes_)
        return;
    const QString key = keyOf(name);
    if (const auto old = entries_.constFind(key); old != entries_.constEnd())
        heldBytes_ -= old->picture.image.sizeInBytes();
    // The newest use number makes this entry the last to be evicted, and as it fits alone the loop
    // below ends before reaching it.
    entries_.insert(key, Entry{picture, load_, ++uses_});
    heldBytes_ += bytes;
    while (heldBytes_ > maxBytes_)
        dropLeastRecentlyUsed();
}

void PictureCache::dropLeastRecentlyUsed()
{
    const auto oldest =
        std::min_element(entries_.begin(), entries_.end(),
                         [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
    heldBytes_ -= oldest->picture.image.sizeInBytes();
    entries_.erase(oldest);
}

} // namespace quorlin
