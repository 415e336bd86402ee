#pragma once

#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace quorlin {

// The video source on this machine (the feed bridge or the demo service) answers a few requests
// of the pane's own beside the movie address the program gives, which stays as it is.
// The id of a movie address of such a source ("http://127.0.0.1:P/v/<id>&autoplay=1"); empty
// for any other address, whose host is never asked anything more.
QString sourceVideoId(const QUrl& movie);
// GET path?v=<id>[&query] of the source of `movie`, which must have an id; bounded in size and
// time, never redirected.
QNetworkReply* askSource(QNetworkAccessManager& network, const QUrl& movie, const QString& path,
                         const QString& query = {});

} // namespace quorlin
