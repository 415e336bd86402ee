/*
 * Lists, adds and selects subtitle tracks through a player's properties and commands.
 */
#include "mpv/MpvTracks.h"

#include "mpv/MpvNames.h"
#include "mpv/MpvPlayer.h"

namespace quorlin {

QList<SubtitleTrack> subtitleTracks(const MpvPlayer& player)
{
    QList<SubtitleTrack> tracks;
    // An empty answer converts to 0, which gives an empty list.
    const int count = player.currentText(mpvname::TrackCount).toInt();
    for (int i = 0; i < count; ++i) {
        // For i = 2 the type is read from "track-list/2/type". The index counts tracks of every
        // kind, whereas the id selects a subtitle.
        const QByteArray at = "track-list/" + QByteArray::number(i) + "/";
        const auto text = [&](const char* field) {
            return player.currentText(QByteArray(at + field).constData());
        };
        if (text("type") != u"sub")
            continue;
        tracks.push_back({text("id").toInt(), text("title"), text("lang"),
                          text("external-filename"), text("selected") == u"yes"});
    }
    return tracks;
}

int addSubtitle(MpvPlayer& player, const QString& address, const QString& title,
                const QString& language)
{
    return player.command(
        {mpvname::SubAdd, address.toUtf8(), "auto", title.toUtf8(), language.toUtf8()});
}

int selectSubtitle(MpvPlayer& player, int id)
{
    // Ids start at 1, so 0 or a negative id turns subtitles off.
    return player.setProperty(mpvname::Sid, id > 0 ? QByteArray::number(id) : QByteArray("no"));
}

} // namespace quorlin
