#include "XcbScreenSaverSuspend.h"
#include "screensaver/ScreenSaverInhibitor.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QObject>
#include <optional>

namespace quorlin {

namespace {

constexpr char Service[] = "org.freedesktop.ScreenSaver";
constexpr char Path[] = "/org/freedesktop/ScreenSaver";
constexpr char Interface[] = "org.freedesktop.ScreenSaver";
// Long enough for a busy desktop; a service that takes longer counts as none.
constexpr int ReleaseTimeoutMs = 2000;

// Asks the desktop's screensaver service; the answer (a cookie) arrives later, so a release
// asked for meanwhile is sent once it is there. A bus without the service, or no bus, falls
// back to the X server's own screensaver.
class DBusScreenSaverInhibitor : public ScreenSaverInhibitor
{
  public:
    DBusScreenSaverInhibitor(QString applicationName, QString reason)
        : bus_(QDBusConnection::sessionBus()), applicationName_(std::move(applicationName)),
          reason_(std::move(reason)), withoutService_(!bus_.isConnected())
    {
    }

    ~DBusScreenSaverInhibitor() override
    {
        // Sent and waited for: the program may be about to end.
        if (cookie_)
            bus_.call(method("UnInhibit") << *cookie_, QDBus::Block, ReleaseTimeoutMs);
    }

    void setInhibited(bool inhibited) override
    {
        wanted_ = inhibited;
        apply();
    }

  private:
    void apply()
    {
        if (withoutService_) {
            x11_.setSuspended(wanted_);
            return;
        }
        if (pending_)
            return; // decided when the answer is in
        if (wanted_ && !cookie_)
            inhibit();
        else if (!wanted_ && cookie_)
            bus_.send(method("UnInhibit") << *std::exchange(cookie_, std::nullopt));
    }

    void inhibit()
    {
        pending_ = true;
        auto* watcher = new QDBusPendingCallWatcher(
            bus_.asyncCall(method("Inhibit") << applicationName_ << reason_), &context_);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &context_,
                         [this](QDBusPendingCallWatcher* call) {
                             call->deleteLater();
                             pending_ = false;
                             const QDBusPendingReply<uint> reply = *call;
                             if (reply.isError())
                                 withoutService_ = true;
                             else
                                 cookie_ = reply.value();
                             apply();
                         });
    }

    QDBusMessage method(const char* name) const
    {
        return QDBusMessage::createMethodCall(QLatin1String(Service), QLatin1String(Path),
                                              QLatin1String(Interface), QLatin1String(name));
    }

    QDBusConnection bus_;
    QString applicationName_;
    QString reason_;
    bool withoutService_;
    bool wanted_ = false;
    bool pending_ = false;
    std::optional<uint> cookie_;
    XcbScreenSaverSuspend x11_;
    QObject context_; // owns the calls under way; they end with it
};

} // namespace

std::unique_ptr<ScreenSaverInhibitor> createScreenSaverInhibitor(const QString& applicationName,
                                                                 const QString& reason)
{
    return std::make_unique<DBusScreenSaverInhibitor>(applicationName, reason);
}

} // namespace quorlin
