#include "FollowedPlayer.h"
#include "MprisAdaptors.h"
#include "MprisState.h"
#include "mediacontrols/MediaControls.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>

namespace quorlin {

namespace {

constexpr char ObjectPath[] = "/org/mpris/MediaPlayer2";
constexpr char ServiceName[] = "org.mpris.MediaPlayer2.quorlin_player";
constexpr char PlayerInterface[] = "org.mpris.MediaPlayer2.Player";
constexpr char PropertiesInterface[] = "org.freedesktop.DBus.Properties";

// MPRIS 2 on the session bus. Without a bus (or when the bus refuses the object) it stays
// unregistered and tells the desktop nothing.
class DBusMediaControls : public MediaControls
{
  public:
    DBusMediaControls(std::vector<DesktopPlayer> players, MediaControlsHooks hooks)
        : player_(std::move(players)), bus_(QDBusConnection::sessionBus())
    {
        if (!bus_.isConnected())
            return;
        auto openUri = hooks.openUri;
        new MprisRootAdaptor(&object_, std::move(hooks));
        playerAdaptor_ = new MprisPlayerAdaptor(&object_, player_, std::move(openUri));
        if (!bus_.registerObject(QLatin1String(ObjectPath), &object_))
            return;
        registered_ = registerName();
        if (!registered_)
            return;
        published_ = MprisPlayerState::of(player_);
        QObject::connect(&player_, &FollowedPlayer::changed, &object_, [this] { refresh(); });
        QObject::connect(&player_, &FollowedPlayer::seeked, playerAdaptor_, [this](double seconds) {
            emit playerAdaptor_->Seeked(microseconds(seconds));
        });
    }

    ~DBusMediaControls() override
    {
        if (!registered_)
            return;
        bus_.unregisterService(serviceName_);
        bus_.unregisterObject(QLatin1String(ObjectPath));
    }

  private:
    // The player's state, track or volume may have changed: the desktop is told what did.
    void refresh()
    {
        const MprisPlayerState now = MprisPlayerState::of(player_);
        const QVariantMap changed = changedProperties(published_, now);
        published_ = now;
        if (!changed.isEmpty())
            sendPropertiesChanged(changed);
    }

    // A second copy of the program (started from another file) takes a name of its own, as
    // the media player naming rules ask.
    bool registerName()
    {
        serviceName_ = QLatin1String(ServiceName);
        if (bus_.registerService(serviceName_))
            return true;
        // The process id tells running copies apart: process 4242 asks for the plain name with
        // .instance4242 added.
        serviceName_ += QStringLiteral(".instance%1").arg(QCoreApplication::applicationPid());
        return bus_.registerService(serviceName_);
    }

    void sendPropertiesChanged(const QVariantMap& changed)
    {
        QDBusMessage signal = QDBusMessage::createSignal(QLatin1String(ObjectPath),
                                                         QLatin1String(PropertiesInterface),
                                                         QStringLiteral("PropertiesChanged"));
        // The signal's three arguments: the interface, the changed properties with their new
        // values, and the names of properties changed without a value sent, of which there are
        // none here.
        signal << QLatin1String(PlayerInterface) << changed << QStringList();
        bus_.send(signal);
    }

    FollowedPlayer player_;
    QDBusConnection bus_;
    QObject object_;
    MprisPlayerAdaptor* playerAdaptor_ = nullptr; // child of object_
    QString serviceName_;
    bool registered_ = false;
    MprisPlayerState published_;
};

} // namespace

std::unique_ptr<MediaControls> createMediaControls(std::vector<DesktopPlayer> players,
                                                   MediaControlsHooks hooks)
{
    return std::make_unique<DBusMediaControls>(std::move(players), std::move(hooks));
}

} // namespace quorlin
