#pragma once

#include "htmlviewer/PictureBoxes.h"

#include <QHash>
#include <QString>

namespace quorlin {

// What the cache may hold of decoded pictures. A page's twenty thumbnails at their shown size
// take about 300 KB, so five loads of them stay far below it; pictures shown large (a document's
// own boxes, a backdrop) are what it bounds.
inline constexpr qsizetype MaxCachedPictureBytes = qsizetype(32) << 20;

// Decoded pictures by name across documents. A name is found regardless of letter case and of
// blanks at either end. Each document load is one tick: a picture that no load has used for more
// than `keepLoads` loads in a row is dropped. The pictures held take at most `maxBytes`: past
// that, the one used longest ago goes first, and a picture larger than that alone is not kept.
class PictureCache
{
  public:
    explicit PictureCache(qsizetype maxBytes = MaxCachedPictureBytes) : maxBytes_(maxBytes) {}

    static QString keyOf(const QString& name);

    void beginLoad() { ++load_; }
    // A load that ended before its document was shown is no tick.
    void cancelLoad() { --load_; }
    void endLoad(int keepLoads);

    // The cached picture, marked as used by the current load; a null picture when not cached.
    DecodedPicture use(const QString& name);
    void insert(const QString& name, const DecodedPicture& picture);
    bool contains(const QString& name) const { return entries_.contains(keyOf(name)); }
    // The bytes of the decoded pictures held.
    qsizetype heldBytes() const { return heldBytes_; }

  private:
    struct Entry
    {
        DecodedPicture picture;
        long long lastUsedLoad = 0;
        long long lastUse = 0; // orders the uses within a load
    };
    void dropLeastRecentlyUsed();

    QHash<QString, Entry> entries_;
    qsizetype maxBytes_;
    qsizetype heldBytes_ = 0;
    long long load_ = 0;
    long long uses_ = 0;
};

} // namespace quorlin
