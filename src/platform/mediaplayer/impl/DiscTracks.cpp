#include "DiscTracks.h"

#include "mpv/MpvNames.h"
#include "mpv/MpvPlayer.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <iterator>

namespace quorlin {

namespace {

// Qt names a language by its main country's variant ("American English", "español de
// España"): the languages discs carry most are named here as a disc's menu names them.
struct LanguageName
{
    const char* code;
    const char* name;
};
constexpr LanguageName DiscLanguages[] = {
    {"en", "English"},  {"de", "Deutsch"},    {"fr", "Français"},  {"es", "Español"},
    {"it", "Italiano"}, {"nl", "Nederlands"}, {"pt", "Português"}, {"sv", "Svenska"},
    {"da", "Dansk"},    {"no", "Norsk"},      {"fi", "Suomi"},     {"pl", "Polski"},
    {"cs", "Čeština"},  {"hu", "Magyar"},     {"ru", "Русский"},   {"tr", "Türkçe"},
    {"el", "Ελληνικά"}, {"ja", "日本語"},     {"zh", "中文"},      {"ko", "한국어"},
};

} // namespace

QString languageName(const QString& code)
{
    for (const LanguageName& known : DiscLanguages)
        if (code.compare(QLatin1String(known.code), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(known.name);
    const QLocale::Language language = QLocale::codeToLanguage(code);
    QString name =
        language == QLocale::AnyLanguage ? QString() : QLocale(language).nativeLanguageName();
    if (name.isEmpty())
        return code;
    name[0] = name[0].toUpper();
    return name;
}

QList<DiscTrack> discTracks(const MpvPlayer& player, DiscTrackKind kind)
{
    const QString type =
        kind == DiscTrackKind::Audio ? QStringLiteral("audio") : QStringLiteral("sub");
    // The observed track list, as mpv writes it: a JSON array of the tracks.
    const QJsonArray list =
        QJsonDocument::fromJson(player.text(mpvname::TrackList).toUtf8()).array();
    QList<DiscTrack> tracks;
    for (const QJsonValue& entry : list) {
        const QJsonObject track = entry.toObject();
        if (track.value(QLatin1String("type")).toString() != type)
            continue;
        const QString language = track.value(QLatin1String("lang")).toString();
        // A track the disc gives no language is named by its place among its kind.
        const QString name =
            language.isEmpty()
                ? QCoreApplication::translate("DiscTracks", "Track %1").arg(tracks.size() + 1)
                : languageName(language);
        tracks.push_back({track.value(QLatin1String("id")).toInt(), name,
                          track.value(QLatin1String("selected")).toBool()});
    }
    return tracks;
}

} // namespace quorlin
