// A stand-in for the desktop's screensaver service on the session bus, for the end-to-end
// tests: org.freedesktop.ScreenSaver at /org/freedesktop/ScreenSaver with the two calls the
// idle inhibition interface has (Inhibit with the application's name and a reason, answering a
// cookie; UnInhibit with that cookie), shaped as the desktops' services answer them. Like them
// it also drops the inhibitions of a caller that leaves the bus. Every event is written as one
// line to the log file: "inhibit COOKIE APP REASON", "uninhibit COOKIE", "gone COOKIE",
// "refused COOKIE" for a cookie it never gave. Usage: screensaver-stand-in LOG_FILE
#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QFile>
#include <QMap>
#include <cstdio>

class ScreenSaver : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

  public:
    explicit ScreenSaver(const QString& logPath) : log_(logPath)
    {
        log_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
        watcher_.setConnection(QDBusConnection::sessionBus());
        watcher_.setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
        connect(&watcher_, &QDBusServiceWatcher::serviceUnregistered, this,
                &ScreenSaver::callerLeft);
    }

  public slots:
    uint Inhibit(const QString& application, const QString& reason)
    {
        const uint cookie = ++lastCookie_;
        holders_.insert(cookie, message().service());
        watcher_.addWatchedService(message().service());
        write(QStringLiteral("inhibit %1 %2 %3").arg(cookie).arg(application, reason));
        return cookie;
    }

    void UnInhibit(uint cookie)
    {
        if (holders_.remove(cookie) == 0) {
            write(QStringLiteral("refused %1").arg(cookie));
            sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("Unknown cookie"));
            return;
        }
        write(QStringLiteral("uninhibit %1").arg(cookie));
    }

  private:
    void callerLeft(const QString& caller)
    {
        for (auto it = holders_.begin(); it != holders_.end();) {
            if (it.value() == caller) {
                write(QStringLiteral("gone %1").arg(it.key()));
                it = holders_.erase(it);
            } else {
                ++it;
            }
        }
    }

    void write(const QString& line) { log_.write((line + u'\n').toUtf8()); }

    QFile log_;
    QDBusServiceWatcher watcher_;
    QMap<uint, QString> holders_;
    uint lastCookie_ = 0;
};

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: screensaver-stand-in LOG_FILE\n");
        return 2;
    }
    ScreenSaver service{QString::fromLocal8Bit(argv[1])};
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &service,
                            QDBusConnection::ExportAllSlots) ||
        !bus.registerService(QStringLiteral("org.freedesktop.ScreenSaver"))) {
        std::fprintf(stderr, "screensaver-stand-in: the session bus refused the service\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

#include "ScreenSaverStandIn.moc"
