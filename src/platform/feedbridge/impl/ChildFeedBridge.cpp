#include "ListeningSocket.h"
#include "feedbridge/FeedBridgeProcess.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <QWidget>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <unistd.h>

namespace quorlin {

namespace {

// A bridge that died is started again at once, but one that dies twice in a row this soon after
// its start waits for the next request, so that a bridge that cannot run is not restarted in a
// loop.
constexpr qint64 SteadyRunMs = 1000;
constexpr int QuickDeathsRestarted = 1;
constexpr int StartWaitMs = 5000;
constexpr int EndWaitMs = 2000;
constexpr char CannotStart[] = "The video source cannot be started: ";

class ChildFeedBridge : public QObject, public FeedBridgeProcess
{
  public:
    ChildFeedBridge(QString program, QString source)
        : program_(std::move(program)), source_(std::move(source))
    {
        process_.setProgram(program_);
        // The bridge's complaints reach the terminal the player was started from; its one line
        // of output (the address) is the player's to know already.
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.setStandardOutputFile(QProcess::nullDevice());
        process_.setChildProcessModifier([descriptor = socket_.descriptor(), parent = ::getpid()] {
            // Only in the child: the socket outlives the exec there, and nowhere else.
            ::fcntl(descriptor, F_SETFD, 0);
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (::getppid() != parent)
                ::_exit(0);
        });
        connect(&process_, &QProcess::finished, this, [this] { restartIfSteady(); });
    }

    ~ChildFeedBridge() override { end(); }

    std::string endpoint() const override
    {
        return "http://127.0.0.1:" + std::to_string(socket_.port());
    }

    void startAfterFirstPaint(QWidget* window) override
    {
        window_ = window;
        window->installEventFilter(this);
    }

    void ensureRunning() override
    {
        if (!mayStart_ || process_.state() != QProcess::NotRunning)
            return;
        ending_ = false;
        process_.setArguments({QStringLiteral("--source"), source_, QStringLiteral("--listen-fd"),
                               QString::number(socket_.descriptor())});
        process_.start();
        if (!process_.waitForStarted(StartWaitMs))
            throw std::runtime_error(CannotStart + process_.errorString().toStdString());
        running_.start();
    }

    QString source() const override { return source_; }

    void setSource(const QString& source) override
    {
        if (source == source_)
            return;
        source_ = source;
        end();
    }

    void checkSource(const QString& address, CheckDone done) override
    {
        auto* check = new QProcess(this); // deleted once it has answered
        check->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // A program that cannot start reports an error and never finishes: one answer either way.
        const auto answer = [check, done = std::move(done)](const QString& failure) {
            check->disconnect();
            check->deleteLater();
            done(failure);
        };
        connect(check, &QProcess::finished, this,
                [check, answer](int code, QProcess::ExitStatus status) {
                    const QString said =
                        QString::fromUtf8(check->readAllStandardOutput()).trimmed();
                    if (status == QProcess::NormalExit && code == 0)
                        answer(QString());
                    else
                        answer(said.isEmpty() ? QStringLiteral("The address could not be checked.")
                                              : said);
                });
        connect(check, &QProcess::errorOccurred, this,
                [check, answer](QProcess::ProcessError error) {
                    if (error == QProcess::FailedToStart)
                        answer(QString::fromLatin1(CannotStart) + check->errorString());
                });
        check->start(program_, {QStringLiteral("--source"), address, QStringLiteral("--check")});
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::Paint) {
            window_->removeEventFilter(this);
            // After the paint has reached the screen, not inside it.
            QTimer::singleShot(0, this, [this] {
                mayStart_ = true;
                startQuietly();
            });
        }
        return false;
    }

  private:
    void startQuietly()
    {
        try {
            ensureRunning();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s\n", error.what()); // the next search shows it in the box
        }
    }

    void restartIfSteady()
    {
        if (ending_)
            return;
        quickDeaths_ = running_.elapsed() < SteadyRunMs ? quickDeaths_ + 1 : 0;
        if (quickDeaths_ <= QuickDeathsRestarted)
            startQuietly();
    }

    void end()
    {
        ending_ = true;
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.terminate();
        if (!process_.waitForFinished(EndWaitMs)) {
            process_.kill();
            process_.waitForFinished(EndWaitMs);
        }
    }

    ListeningSocket socket_;
    QString program_;
    QString source_;
    QProcess process_;
    QElapsedTimer running_;
    QPointer<QWidget> window_;
    bool mayStart_ = false;
    bool ending_ = false;
    int quickDeaths_ = 0;
};

} // namespace

std::unique_ptr<FeedBridgeProcess> createFeedBridgeProcess(const QString& program,
                                                           const QString& source)
{
    return std::make_unique<ChildFeedBridge>(program, source);
}

} // namespace quorlin
