#pragma once

#include "mediacontrols/MediaControls.h"

#include <QDBusAbstractAdaptor>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QStringList>
#include <QVariantMap>

namespace quorlin {

class FollowedPlayer;

// org.mpris.MediaPlayer2: the program as a whole.
class MprisRootAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ canQuit)
    Q_PROPERTY(bool CanRaise READ canRaise)
    Q_PROPERTY(bool HasTrackList READ hasTrackList)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ supportedUriSchemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ supportedMimeTypes)

  public:
    // The parent must be the object registered on the bus; it also owns the adaptor.
    MprisRootAdaptor(QObject* parent, MediaControlsHooks hooks);

    bool canQuit() const { return bool(hooks_.quit); }
    bool canRaise() const { return bool(hooks_.raise); }
    bool hasTrackList() const { return false; }
    QString identity() const;
    QString desktopEntry() const;
    // Local files and web addresses, of the kinds libmpv plays; none without an openUri hook.
    QStringList supportedUriSchemes() const;
    QStringList supportedMimeTypes() const;

  public slots:
    void Raise();
    void Quit();

  private:
    MediaControlsHooks hooks_;
};

// org.mpris.MediaPlayer2.Player: the player the user last started, its playback asked and
// driven directly. With none followed yet, the commands do nothing.
class MprisPlayerAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(double Rate READ rate WRITE setRate)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(double Volume READ volume WRITE setVolume)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(double MinimumRate READ rate)
    Q_PROPERTY(double MaximumRate READ rate)
    Q_PROPERTY(bool CanGoNext READ canGoNext)
    Q_PROPERTY(bool CanGoPrevious READ canGoPrevious)
    Q_PROPERTY(bool CanPlay READ canPlay)
    Q_PROPERTY(bool CanPause READ canPause)
    Q_PROPERTY(bool CanSeek READ canSeek)
    Q_PROPERTY(bool CanControl READ yes)

  public:
    MprisPlayerAdaptor(QObject* parent, const FollowedPlayer& player,
                       std::function<QString(const QString&)> openUri);

    QString playbackStatus() const;
    double rate() const { return 1.0; } // one speed only
    void setRate(double) {}
    QVariantMap metadata() const;
    double volume() const;
    void setVolume(double volume);
    qlonglong position() const;
    bool canPlay() const;
    bool canPause() const;
    bool canSeek() const;
    bool canGoNext() const;
    bool canGoPrevious() const;
    bool yes() const { return true; }

  public slots:
    void Next();
    void Previous();
    void Pause();
    void PlayPause();
    void Stop();
    void Play();
    void Seek(qlonglong Offset);
    void SetPosition(const QDBusObjectPath& TrackId, qlonglong Position);
    // Refused with an error reply when the scheme, a file's type or the program says no.
    void OpenUri(const QString& Uri, const QDBusMessage& message);

  signals:
    // Sent when the followed player's seek lands.
    void Seeked(qlonglong Position);

  private:
    void seekTo(double seconds);

    const FollowedPlayer& player_;
    std::function<QString(const QString&)> openUri_;
};

// What OpenUri takes, as the root interface announces it.
QStringList supportedUriSchemes();
QStringList supportedMimeTypes();

} // namespace quorlin
