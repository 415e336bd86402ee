#include "FullScreenRendition.h"

#include "LoopbackSource.h"
#include "mpv/MpvNames.h"
#include "mpv/MpvPlayer.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>

namespace quorlin {

namespace {

// Where the feed bridge names the rendition for a screen (tools/feed-bridge/BridgeRoutes.cpp).
constexpr char RenditionPath[] = "/rendition";

bool isHttpAddress(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https") &&
           !url.host().isEmpty();
}

} // namespace

FullScreenRendition::FullScreenRendition(MpvPlayer& player, QObject* parent)
    : QObject(parent), player_(player), network_(new QNetworkAccessManager(this))
{
    network_->setProxy(QNetworkProxy::NoProxy); // the source is on this machine
}

void FullScreenRendition::enter(const QString& movieAddress, QSize pixels)
{
    forget();
    const QUrl movie(movieAddress);
    if (sourceVideoId(movie).isEmpty() || pixels.isEmpty())
        return;
    QNetworkReply* reply =
        askSource(*network_, movie, QString::fromLatin1(RenditionPath),
                  QStringLiteral("width=%1&height=%2").arg(pixels.width()).arg(pixels.height()));
    reply_ = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        if (reply != reply_ || reply->error() != QNetworkReply::NoError)
            return;
        const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
        const QString url = answer.value(QLatin1String("url")).toString();
        const QString pane = answer.value(QLatin1String("pane")).toString();
        if (!isHttpAddress(url) || url == pane)
            return;
        switched_ = true;
        reload(url);
    });
}

void FullScreenRendition::leave(const QString& movieAddress)
{
    const bool switched = switched_;
    forget();
    if (switched)
        reload(movieAddress);
}

void FullScreenRendition::forget()
{
    if (reply_)
        reply_->abort();
    switched_ = false;
}

// The start option holds for every later file: it is for this one alone. mpv reads it after it
// reports the file loaded, so it stays until the playback has begun.
void FullScreenRendition::playbackRestarted()
{
    if (std::exchange(startSet_, false))
        player_.setProperty(mpvname::Start, "none");
}

void FullScreenRendition::reload(const QString& address)
{
    if (!player_.available(mpvname::TimePos))
        return;
    player_.setProperty(mpvname::Start,
                        QByteArray::number(player_.number(mpvname::TimePos), 'f', 3));
    startSet_ = true;
    player_.command({mpvname::LoadFile, address.toUtf8(), "replace"});
}

} // namespace quorlin
