/*
 * Recognises movie addresses served from this machine and sends their source small extra requests.
 * sourceVideoId must first find an id; askSource then keeps the movie's scheme, host and port,
 * replaces path and query, and returns the running reply.
 */
#include "LoopbackSource.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>

namespace quorlin {

namespace {

// The source's answers to the pane are a few hundred bytes an entry, a hundred entries at most.
constexpr qint64 MaxAnswerBytes = 256 * 1024;
constexpr int AnswerTimeoutMs = 10000;

} // namespace

QString sourceVideoId(const QUrl& movie)
{
    // QHostAddress parses only numeric addresses, so the name localhost is compared as text.
    const QHostAddress host(movie.host());
    const bool loopback = movie.host() == u"localhost" || host.isLoopback();
    if (movie.scheme() != u"http" || !loopback || !movie.path().startsWith(u"/v/"))
        return {};
    // Options follow the id inside the path, with no question mark: /v/abc&autoplay=1 gives abc,
    // /v/abc/x gives nothing.
    static const QRegularExpression id(QStringLiteral("^/v/([A-Za-z0-9_-]{1,64})(?:&|$)"));
    const QRegularExpressionMatch match = id.match(movie.path());
    return match.hasMatch() ? match.captured(1) : QString();
}

QNetworkReply* askSource(QNetworkAccessManager& network, const QUrl& movie, const QString& path,
                         const QString& query)
{
    QUrl address = movie.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment);
    address.setPath(path);
    address.setQuery(QStringLiteral("v=") + sourceVideoId(movie) +
                     (query.isEmpty() ? QString() : u'&' + query));
    QNetworkRequest request(address);
    request.setTransferTimeout(AnswerTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = network.get(request);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply](qint64 received, qint64) {
                         // An aborted reply finishes with an error, so a caller that checks for
                         // one never parses a cut-off answer.
                         if (received > MaxAnswerBytes)
                             reply->abort();
                     });
    return reply;
}

} // namespace quorlin
