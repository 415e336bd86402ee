#pragma once

#include <QList>
#include <QString>

namespace quorlin {

class MpvPlayer;

// One audio or subtitle track of the disc mpv has open, named for the user by its language.
struct DiscTrack
{
    int id = 0; // mpv's track id
    QString name;
    bool selected = false;
};

enum class DiscTrackKind { Audio, Subtitle };

// Each track is named by its language; one without is "Track N", N its place among its kind.
QList<DiscTrack> discTracks(const MpvPlayer& player, DiscTrackKind kind);

// A disc's language code ("en", "de") as its speakers write the language ("English",
// "Deutsch"); the code itself where the language is not known.
QString languageName(const QString& code);

} // namespace quorlin
