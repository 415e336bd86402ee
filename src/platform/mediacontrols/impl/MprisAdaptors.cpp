#include "MprisAdaptors.h"

#include "FollowedPlayer.h"
#include "MprisState.h"
#include "playback/PlaybackControls.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <QMimeDatabase>
#include <QUrl>
#include <algorithm>

namespace quorlin {

namespace {

// The containers and streams libmpv plays that desktops name; a playlist is none of them, as
// it would open addresses nobody handed over.
const QStringList PlayedMimeTypes = {
    QStringLiteral("video/webm"),       QStringLiteral("video/mp4"),
    QStringLiteral("video/x-matroska"), QStringLiteral("video/ogg"),
    QStringLiteral("video/quicktime"),  QStringLiteral("video/x-msvideo"),
    QStringLiteral("video/mpeg"),       QStringLiteral("video/mp2t"),
    QStringLiteral("video/x-flv"),      QStringLiteral("video/3gpp"),
    QStringLiteral("video/x-ms-wmv"),   QStringLiteral("audio/mpeg"),
    QStringLiteral("audio/mp4"),        QStringLiteral("audio/ogg"),
    QStringLiteral("audio/flac"),       QStringLiteral("audio/x-wav"),
    QStringLiteral("audio/webm"),       QStringLiteral("audio/x-matroska"),
    QStringLiteral("audio/aac"),        QStringLiteral("audio/x-opus+ogg"),
    QStringLiteral("application/ogg"),
};

constexpr char UnsupportedSchemeText[] = "Only file, http and https addresses are opened";
constexpr char UnsupportedTypeText[] = "Not a video or sound file: ";

// Why uri is not for this player, or empty. A file's type is read from the file itself (its
// name can say anything); a web address's is known only once mpv asks the server.
QString unsupported(const QString& uri)
{
    const QUrl url(uri);
    if (!url.isValid() || !supportedUriSchemes().contains(url.scheme()))
        return QString::fromLatin1(UnsupportedSchemeText);
    if (url.scheme() != u"file")
        return {};
    const QMimeType type = QMimeDatabase().mimeTypeForFile(url.path());
    // A missing or unreadable file is the program's to name.
    if (type.isDefault())
        return {};
    for (const QString& played : PlayedMimeTypes)
        if (type.inherits(played))
            return {};
    return QString::fromLatin1(UnsupportedTypeText) + type.name();
}

} // namespace

QStringList supportedUriSchemes()
{
    return {QStringLiteral("file"), QStringLiteral("http"), QStringLiteral("https")};
}

QStringList supportedMimeTypes()
{
    return PlayedMimeTypes;
}

MprisRootAdaptor::MprisRootAdaptor(QObject* parent, MediaControlsHooks hooks)
    : QDBusAbstractAdaptor(parent), hooks_(std::move(hooks))
{
}

QString MprisRootAdaptor::identity() const
{
    return QGuiApplication::applicationDisplayName();
}

QString MprisRootAdaptor::desktopEntry() const
{
    return QGuiApplication::desktopFileName();
}

QStringList MprisRootAdaptor::supportedUriSchemes() const
{
    return hooks_.openUri ? quorlin::supportedUriSchemes() : QStringList();
}

QStringList MprisRootAdaptor::supportedMimeTypes() const
{
    return hooks_.openUri ? quorlin::supportedMimeTypes() : QStringList();
}

void MprisRootAdaptor::Raise()
{
    if (hooks_.raise)
        hooks_.raise();
}

void MprisRootAdaptor::Quit()
{
    if (hooks_.quit)
        hooks_.quit();
}

MprisPlayerAdaptor::MprisPlayerAdaptor(QObject* parent, const FollowedPlayer& player,
                                       std::function<QString(const QString&)> openUri)
    : QDBusAbstractAdaptor(parent), player_(player), openUri_(std::move(openUri))
{
}

void MprisPlayerAdaptor::OpenUri(const QString& Uri, const QDBusMessage& message)
{
    QString refusal = openUri_ ? unsupported(Uri) : QString::fromLatin1(UnsupportedSchemeText);
    if (refusal.isEmpty())
        refusal = openUri_(Uri);
    if (refusal.isEmpty())
        return;
    message.setDelayedReply(true);
    QDBusConnection::sessionBus().send(message.createErrorReply(QDBusError::NotSupported, refusal));
}

QString MprisPlayerAdaptor::playbackStatus() const
{
    return playbackStatusName(MprisPlayerState::of(player_).status);
}

QVariantMap MprisPlayerAdaptor::metadata() const
{
    return metadataMap(player_.track());
}

double MprisPlayerAdaptor::volume() const
{
    return desktopVolume(player_.playback());
}

void MprisPlayerAdaptor::setVolume(double volume)
{
    if (PlaybackControls* playback = player_.playback())
        setDesktopVolume(*playback, std::clamp(volume, 0.0, 1.0));
}

qlonglong MprisPlayerAdaptor::position() const
{
    return player_.track() ? microseconds(player_.playback()->position()) : 0;
}

bool MprisPlayerAdaptor::canPlay() const
{
    return MprisPlayerState::of(player_).canPlay();
}

bool MprisPlayerAdaptor::canPause() const
{
    return MprisPlayerState::of(player_).canPause();
}

bool MprisPlayerAdaptor::canSeek() const
{
    return MprisPlayerState::of(player_).canSeek;
}

bool MprisPlayerAdaptor::canGoNext() const
{
    return MprisPlayerState::of(player_).canGoNext;
}

bool MprisPlayerAdaptor::canGoPrevious() const
{
    return MprisPlayerState::of(player_).canGoPrevious;
}

// Without a next part the call does nothing, as the interface asks; a part implies a track.
void MprisPlayerAdaptor::Next()
{
    if (canGoNext())
        player_.playback()->next();
}

void MprisPlayerAdaptor::Previous()
{
    if (canGoPrevious())
        player_.playback()->previous();
}

void MprisPlayerAdaptor::Pause()
{
    if (PlaybackControls* playback = player_.playback())
        playback->pause();
}

// Only a track that plays pauses: a player without one is started again.
void MprisPlayerAdaptor::PlayPause()
{
    PlaybackControls* playback = player_.playback();
    if (!playback)
        return;
    if (MprisPlayerState::of(player_).status == PlaybackStatus::Playing)
        playback->pause();
    else
        playback->play();
}

void MprisPlayerAdaptor::Stop()
{
    if (PlaybackControls* playback = player_.playback())
        playback->stop();
}

void MprisPlayerAdaptor::Play()
{
    if (PlaybackControls* playback = player_.playback())
        playback->play();
}

// Seeking needs a track, and so a player.
void MprisPlayerAdaptor::Seek(qlonglong Offset)
{
    if (!canSeek())
        return;
    seekTo(std::max(0.0, player_.playback()->position() + Offset / 1e6));
}

// Only for the track on view: a request meant for an earlier track is dropped.
void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath& TrackId, qlonglong Position)
{
    const std::optional<TrackMetadata> track = player_.track();
    // canSeek() is false without a track, so the lines below may use track->.
    if (!canSeek() || TrackId != trackPath(track) || Position < 0)
        return;
    // A position past a known end is ignored, not shortened: with a length of 60 s, 61000000 does
    // nothing.
    if (track->lengthSeconds > 0 && Position > microseconds(track->lengthSeconds))
        return;
    seekTo(Position / 1e6);
}

void MprisPlayerAdaptor::seekTo(double seconds)
{
    const std::optional<TrackMetadata> track = player_.track();
    if (track && track->lengthSeconds > 0)
        seconds = std::min(seconds, track->lengthSeconds);
    // The player reports where the seek landed (FollowedPlayer::seeked).
    player_.playback()->seekTo(seconds);
}

} // namespace quorlin
