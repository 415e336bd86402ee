#pragma once

#include <QHash>
#include <QImage>
#include <QString>

// Decoded pictures by name across documents. A name is found regardless of letter case and of
// blanks at either end. Each document load is one tick: a picture that no load has used for more
// than `keepLoads` loads in a row is dropped.
class PictureCache
{
  public:
    static QString keyOf(const QString& name);

    void beginLoad() { ++load_; }
    // A load that ended before its document was shown is no tick.
    void cancelLoad() { --load_; }
    void endLoad(int keepLoads);

    // The cached picture, marked as used by the current load; a null image when not cached.
    QImage use(const QString& name);
    void insert(const QString& name, const QImage& picture);
    bool contains(const QString& name) const { return entries_.contains(keyOf(name)); }

  private:
    struct Entry
    {
        QImage picture;
        long long lastUsedLoad = 0;
    };
    QHash<QString, Entry> entries_;
    long long load_ = 0;
};
