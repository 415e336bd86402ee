#include "singleinstance/SingleInstance.h"

#include "HandOverProtocol.h"
#include "InstanceKey.h"
#include "RuntimeFolder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QThread>
#include <QWidget>

namespace quorlin {

namespace {

// How long a later copy keeps trying to reach a first copy that holds the lock but is not
// listening yet (it is between taking the lock and opening its server).
constexpr int HandOverPatienceMs = 3000;
constexpr int ConnectAttemptMs = 250;

class LocalSingleInstance final : public QObject, public SingleInstance
{
  public:
    // The lock and the server's socket lie in the user's private folder. Without one there is
    // no safe place to meet other copies, and this copy runs as if it were the only one.
    LocalSingleInstance(const QString& executablePath, const QString& folder)
        : serverName_(QDir(folder).filePath(instanceKey(executablePath))),
          lock_(serverName_ + QStringLiteral(".lock")), hasFolder_(!folder.isEmpty())
    {
        // Only a dead holder makes the lock stale, never its age: the first copy may run for days.
        lock_.setStaleLockTime(0);
    }

    bool claim(const QStringList& arguments) override
    {
        if (!hasFolder_)
            return true;
        const QDeadlineTimer deadline(HandOverPatienceMs);
        for (;;) {
            if (lock_.tryLock(0)) {
                listen();
                return true;
            }
            // Without a lock file we cannot know about other copies: run rather than refuse.
            if (lock_.error() != QLockFile::LockFailedError)
                return true;
            if (handOver(arguments) || deadline.hasExpired())
                return false;
            QThread::msleep(50);
        }
    }

    void setWindow(QWidget* window) override { window_ = window; }
    void setOnHandOver(HandOver handler) override { onHandOver_ = std::move(handler); }

  private:
    void listen()
    {
        // A copy that crashed leaves its socket file behind; the lock proves it is not in use.
        QLocalServer::removeServer(serverName_);
        server_.setSocketOptions(QLocalServer::UserAccessOption);
        // Without a server this copy runs on alone: later copies find the lock taken, cannot
        // hand over, and end after HandOverPatienceMs without a window and without raising it.
        if (!server_.listen(serverName_))
            return;
        connect(&server_, &QLocalServer::newConnection, this, &LocalSingleInstance::accept);
    }

    bool handOver(const QStringList& arguments) const
    {
        QLocalSocket socket;
        socket.connectToServer(serverName_);
        if (!socket.waitForConnected(ConnectAttemptMs))
            return false;
        socket.write(encodeHandOver(arguments));
        socket.flush();
        socket.disconnectFromServer();
        if (socket.state() != QLocalSocket::UnconnectedState)
            socket.waitForDisconnected(ConnectAttemptMs);
        return true;
    }

    void accept()
    {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            // The message is complete when the later copy hangs up.
            connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
                socket->deleteLater();
                act(decodeHandOver(socket->property("message").toByteArray() + socket->readAll()));
            });
            connect(socket, &QLocalSocket::readyRead, socket, [socket] {
                socket->setProperty("message",
                                    socket->property("message").toByteArray() + socket->readAll());
            });
        }
    }

    void act(const HandOverRequest& request)
    {
        if (!request.raise)
            return;
        raiseWindow();
        if (onHandOver_)
            onHandOver_(request.arguments);
    }

    void raiseWindow()
    {
        if (!window_)
            return;
        if (window_->isMinimized())
            window_->showNormal();
        else if (!window_->isVisible())
            window_->show();
        window_->raise();
        window_->activateWindow();
    }

    QString serverName_; // a full path: the socket lies in the private folder, not in /tmp
    QLockFile lock_;
    bool hasFolder_;
    QLocalServer server_;
    QPointer<QWidget> window_;
    HandOver onHandOver_;
};

} // namespace

std::unique_ptr<SingleInstance> createSingleInstance(const QString& executablePath)
{
    return std::make_unique<LocalSingleInstance>(executablePath, privateRuntimeFolder());
}

} // namespace quorlin
