/*
 * Stamps each picture with the load that last inserted or used it, so that endLoad can drop stale
 * ones.
 */
#include "htmlviewer/PictureCache.h"

QString PictureCache::keyOf(const QString& name)
{
    return name.trimmed().toLower();
}

void PictureCache::endLoad(int keepLoads)
{
    // With keepLoads 5, a picture last used in load 3 outlives load 8 and goes at 9.
    entries_.removeIf(
        [&](const auto& entry) { return load_ - entry.value().lastUsedLoad > keepLoads; });
}

QImage PictureCache::use(const QString& name)
{
    const auto found = entries_.find(keyOf(name));
    if (found == entries_.end())
        return {};
    found->lastUsedLoad = load_;
    return found->picture;
}

void PictureCache::insert(const QString& name, const QImage& picture)
{
    entries_.insert(keyOf(name), Entry{picture, load_});
}
