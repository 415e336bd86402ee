/*
 * Asks the video source for a movie's caption list, adds the usable entries to mpv as subtitle
 * tracks and keeps the chosen one selected. lookUp clears the old list before it sends a request,
 * and read fills captions_ from the reply. shown_ is an index into captions_, or -1 for none, and
 * apply turns it into an mpv track by comparing addresses. Because a track may turn up later than
 * the choice, tracksChanged runs apply again.
 */
#include "PaneCaptions.h"

#include "LoopbackSource.h"
#include "MovieView.h"
#include "mpv/MpvPlayer.h"
#include "mpv/MpvTracks.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QUrl>
#include <QUrlQuery>
#include <utility>

namespace quorlin {

namespace {

// Where both video services list a video's captions (tools/service-common/CaptionListing.h).
constexpr char CaptionsPath[] = "/captions";
constexpr int MaxCaptions = 100;
// A label longer than this would not fit the control strip's tool tip line.
constexpr int MaxLabelChars = 40;

// Strict parsing and a required host turn away relative addresses, local paths and other schemes
// before they reach mpv.
bool isHttpAddress(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https") &&
           !url.host().isEmpty();
}

} // namespace

PaneCaptions::PaneCaptions(MpvPlayer& player, PanePlayback& pane, QObject* parent)
    : QObject(parent), player_(player), pane_(pane), network_(new QNetworkAccessManager(this))
{
    // The source is on this machine: a proxy from the environment must not be asked.
    network_->setProxy(QNetworkProxy::NoProxy);
}

void PaneCaptions::clear()
{
    // abort emits finished at once while reply_ still points at this reply, so the error check in
    // lookUp's handler is what keeps a cancelled answer out of read.
    if (reply_)
        reply_->abort();
    const bool had = available();
    captions_.clear();
    shown_ = -1;
    if (had)
        emit changed();
}

void PaneCaptions::lookUp(const QString& movieAddress)
{
    clear();
    const QUrl movie(movieAddress);
    if (sourceVideoId(movie).isEmpty())
        return;
    QNetworkReply* reply = askSource(*network_, movie, QString::fromLatin1(CaptionsPath));
    reply_ = reply;
    // A reply that a later lookUp has replaced no longer equals reply_ and is deleted unread.
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        if (reply == reply_ && reply->error() == QNetworkReply::NoError)
            read(*reply);
    });
}

void PaneCaptions::read(QNetworkReply& reply)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(reply.readAll(), &error);
    // A document that is not an object gives an undefined value here, so the isArray check covers
    // a wrong top level too.
    const QJsonValue list = document.object().value(QLatin1String("captions"));
    if (error.error != QJsonParseError::NoError || !list.isArray()) {
        qWarning("The video source's captions are not a listing: %s",
                 qPrintable(reply.url().toString()));
        return;
    }
    const QString preferred = pane_.captionLanguage();
    for (const QJsonValue& entry : list.toArray()) {
        const QString language = entry[QLatin1String("language")].toString();
        QString label = entry[QLatin1String("label")].toString().simplified();
        const QString url = entry[QLatin1String("url")].toString();
        if (!isHttpAddress(url) || captions_.size() == MaxCaptions)
            continue;
        if (label.isEmpty())
            label = language;
        // A label of 50 characters keeps its first 39 and gains an ellipsis, which makes exactly
        // 40.
        if (label.size() > MaxLabelChars)
            label = label.left(MaxLabelChars - 1) + QChar(0x2026);
        if (addSubtitle(player_, url, label, language) < 0)
            continue;
        // The size before push_back is the index this entry is about to get; the first entry in
        // the preferred language wins.
        if (!preferred.isEmpty() && language == preferred && shown_ < 0)
            shown_ = int(captions_.size());
        captions_.push_back({language, label, url});
    }
    apply();
    emit changed();
}

void PaneCaptions::cycle()
{
    if (captions_.isEmpty())
        return;
    // With two captions, shown_ goes from -1 to 0, to 1 and back to -1.
    show(shown_ + 1 < captions_.size() ? shown_ + 1 : -1);
    pane_.setCaptionLanguage(shown_ < 0 ? QString() : captions_[shown_].language);
}

void PaneCaptions::show(int index)
{
    shown_ = index;
    apply();
    emit changed();
}

QString PaneCaptions::shownLabel() const
{
    return shown_ < 0 ? QString() : captions_[shown_].label;
}

void PaneCaptions::tracksChanged()
{
    if (shown_ >= 0)
        apply();
}

// A caption's track exists only once mpv has fetched its file; until then the choice waits.
void PaneCaptions::apply()
{
    if (shown_ < 0) {
        selectSubtitle(player_, 0);
        return;
    }
    for (const SubtitleTrack& track : subtitleTracks(player_)) {
        if (track.externalFile == captions_[shown_].url) {
            if (!track.selected)
                selectSubtitle(player_, track.id);
            return;
        }
    }
}

} // namespace quorlin
