#pragma once

#include <QList>
#include <QString>

namespace quorlin {

class MpvPlayer;

// The subtitle tracks of the file a player has open, as mpv's track-list names them.
struct SubtitleTrack
{
    int id = 0;
    QString title;
    QString language;
    QString externalFile; // the address it was added from; empty for the file's own
    bool selected = false;
};

QList<SubtitleTrack> subtitleTracks(const MpvPlayer& player);

// Adds a subtitle file (a path or an address mpv opens itself) to the open file without
// showing it; mpv fetches it in the background. mpv's error code (negative: refused at once).
int addSubtitle(MpvPlayer& player, const QString& address, const QString& title,
                const QString& language);
// Shows the track of that id, or none with 0.
int selectSubtitle(MpvPlayer& player, int id);

} // namespace quorlin
