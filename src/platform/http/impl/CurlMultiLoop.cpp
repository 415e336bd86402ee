/*
 * Runs a libcurl multi handle's transfers in one of two ways, chosen at construction. On the Qt
 * application's thread, libcurl reports the sockets and time-out it wants watched; notifiers and a
 * timer feed their events back through act(), which hands finished transfers to the owner and then
 * quits the waits whose condition now holds. Elsewhere, waitUntil() blocks in a perform-and-poll
 * loop and bypasses the wait hook. Nested waits share one stack, through which end() and giving up
 * reach them all.
 */
#include "CurlMultiLoop.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QThread>

namespace quorlin {

namespace {

bool onApplicationThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application && application->thread() == QThread::currentThread();
}

} // namespace

CurlMultiLoop::CurlMultiLoop(CURLM* multi, DoneHandler onDone, HttpWaitHook duringWait)
    : multi_(multi), onDone_(std::move(onDone)), duringWait_(std::move(duringWait)),
      eventDriven_(onApplicationThread())
{
    // The choice is made once, so the QCoreApplication must exist before this object does.
    if (!eventDriven_)
        return;
    // One shot is enough: libcurl asks through onTimer for each further time-out.
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { act(CURL_SOCKET_TIMEOUT, 0); });
    curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, onSocket);
    curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, onTimer);
    curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, this);
}

CurlMultiLoop::~CurlMultiLoop()
{
    if (!eventDriven_)
        return;
    // The multi handle may outlive us: it must not call back into a destroyed loop.
    curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, nullptr);
    curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, nullptr);
}

void CurlMultiLoop::start()
{
    if (eventDriven_) {
        act(CURL_SOCKET_TIMEOUT, 0);
    } else {
        int running = 0;
        curl_multi_perform(multi_, &running);
        collectDone();
    }
}

CurlMultiLoop::WaitEnd CurlMultiLoop::waitUntil(const std::function<bool()>& finished)
{
    if (!eventDriven_)
        return pollUntil(finished) ? WaitEnd::Finished : WaitEnd::Ended;
    if (ended_)
        return WaitEnd::Ended;
    // A transfer may already have finished in start(); quitting a loop before its exec() has no
    // effect, so it must not be entered.
    if (finished())
        return WaitEnd::Finished;
    QEventLoop loop;
    waits_.push_back({&loop, &finished});
    // A hook that never runs the loop has not waited.
    WaitEnd end = WaitEnd::Ended;
    const auto runEventLoop = [&] {
        // Nested waits have popped their entries by the time this returns, so back() is this wait
        // again.
        loop.exec();
        // exec() also returns when the application quits.
        const bool givenUp = waits_.back().givenUp;
        end = WaitEnd::Finished;
        // end() outranks giving up, and giving up outranks an answer. With neither flag set and
        // finished() still false, the application is quitting.
        if (ended_ || (!givenUp && !finished()))
            end = WaitEnd::Ended;
        else if (givenUp)
            end = WaitEnd::GivenUp;
        return end == WaitEnd::Finished;
    };
    duringWait_(runEventLoop, [this] { giveUpWaits(); });
    waits_.pop_back();
    return end;
}

void CurlMultiLoop::end()
{
    ended_ = true;
    for (const Wait& wait : waits_)
        wait.loop->quit();
}

void CurlMultiLoop::giveUpWaits()
{
    // The flag marks only waits now on the stack, whereas ended_ also stops later ones.
    for (Wait& wait : waits_) {
        wait.givenUp = true;
        wait.loop->quit();
    }
}

// An outer wait quit while an inner one runs ends as soon as control gets back to it.
void CurlMultiLoop::quitFinishedWaits()
{
    for (const Wait& wait : waits_)
        if ((*wait.finished)())
            wait.loop->quit();
}

bool CurlMultiLoop::pollUntil(const std::function<bool()>& finished)
{
    while (!finished()) {
        if (ended_)
            return false;
        int running = 0;
        curl_multi_perform(multi_, &running);
        collectDone();
        // Checked again because collectDone() may just have met the condition; polling then could
        // sleep up to 1000 ms for nothing.
        if (!finished())
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    return true;
}

int CurlMultiLoop::onSocket(CURL*, curl_socket_t socket, int what, void* loop, void*)
{
    static_cast<CurlMultiLoop*>(loop)->watch(socket, what);
    return 0;
}

int CurlMultiLoop::onTimer(CURLM*, long milliseconds, void* loop)
{
    // curl may not be called back into from here: a zero time-out runs from the event loop.
    auto* self = static_cast<CurlMultiLoop*>(loop);
    if (milliseconds < 0)
        self->timer_.stop();
    else
        self->timer_.start(static_cast<int>(milliseconds));
    return 0;
}

void CurlMultiLoop::watch(curl_socket_t socket, int what)
{
    if (what == CURL_POLL_REMOVE) {
        const auto found = watches_.find(socket);
        if (found == watches_.end())
            return;
        // We may be inside one of these notifiers' signals: let the event loop delete them.
        for (QSocketNotifier* notifier : {found->second.read, found->second.write}) {
            // Deletion is deferred, so switch off now: libcurl may close the descriptor and its
            // number may be reused.
            notifier->setEnabled(false);
            notifier->deleteLater();
        }
        watches_.erase(found);
        return;
    }
    SocketWatch& socketWatch = watches_[socket];
    if (!socketWatch.read) {
        socketWatch.read = new QSocketNotifier(socket, QSocketNotifier::Read, this);
        socketWatch.write = new QSocketNotifier(socket, QSocketNotifier::Write, this);
        connect(socketWatch.read, &QSocketNotifier::activated, this,
                [this, socket] { act(socket, CURL_CSELECT_IN); });
        connect(socketWatch.write, &QSocketNotifier::activated, this,
                [this, socket] { act(socket, CURL_CSELECT_OUT); });
    }
    // New notifiers start enabled. For CURL_POLL_IN, write goes off; otherwise an idle writable
    // socket would keep firing.
    socketWatch.read->setEnabled(what == CURL_POLL_IN || what == CURL_POLL_INOUT);
    socketWatch.write->setEnabled(what == CURL_POLL_OUT || what == CURL_POLL_INOUT);
}

void CurlMultiLoop::act(curl_socket_t socket, int events)
{
    int running = 0;
    curl_multi_socket_action(multi_, socket, events, &running);
    // Must precede the quit check, since onDone_ is what marks transfers as done.
    collectDone();
    quitFinishedWaits();
}

void CurlMultiLoop::collectDone()
{
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left))
        if (message->msg == CURLMSG_DONE)
            onDone_(message->easy_handle, message->data.result);
}

} // namespace quorlin
