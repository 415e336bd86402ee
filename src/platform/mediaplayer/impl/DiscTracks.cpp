#include "DiscTracks.h"

#include "mpv/MpvPlayer.h"

#include <QCoreApplication>
#include <QLocale>
#include <iterator>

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
    QList<DiscTrack> tracks;
    const int count = player.currentText("track-list/count").toInt();
    for (int i = 0; i < count; ++i) {
        const QByteArray at = "track-list/" + QByteArray::number(i) + "/";
        const auto text = [&](const char* field) {
            return player.currentText(QByteArray(at + field).constData());
        };
        if (text("type") != type)
            continue;
        const QString language = text("lang");
        // A track the disc gives no language is named by its place among its kind.
        const QString name =
            language.isEmpty()
                ? QCoreApplication::translate("DiscTracks", "Track %1").arg(tracks.size() + 1)
                : languageName(language);
        tracks.push_back({text("id").toInt(), name, text("selected") == u"yes"});
    }
    return tracks;
}
