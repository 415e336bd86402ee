#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

namespace quorlin {

class MpvPlayer;

// Full screen in the quality the screen can show: the movie address gives the rendition that
// fits the pane, so going full screen asks the loopback source (the feed bridge) for the one
// that fills the screen and, where it is another, plays that from the same moment; back in the
// pane, the movie address again. A source with one size (the demo service) changes nothing.
class FullScreenRendition : public QObject
{
    Q_OBJECT

  public:
    FullScreenRendition(MpvPlayer& player, QObject* parent);

    // The user's video at `movieAddress` went full screen on a screen of `pixels`.
    void enter(const QString& movieAddress, QSize pixels);
    void leave(const QString& movieAddress);
    // Another movie is loaded: nothing is to be switched back.
    void forget();
    // Playback of the file loaded last has begun (its start seek done).
    void playbackRestarted();

  private:
    void reload(const QString& address);

    MpvPlayer& player_;
    QNetworkAccessManager* network_;
    QPointer<QNetworkReply> reply_;
    bool switched_ = false;
    bool startSet_ = false;
};

} // namespace quorlin
