#pragma once

#include "http/HttpWaitHook.h"

#include <QObject>
#include <QTimer>
#include <curl/curl.h>
#include <functional>
#include <map>
#include <vector>

class QEventLoop;
class QSocketNotifier;

namespace quorlin {

// Drives the transfers of one libcurl multi handle. On the thread of a Qt application it runs
// them from the Qt event loop (socket notifiers and a timer), so that a wait keeps the windows
// alive: they repaint and show the cursor; the owner's wait hook runs that event loop and
// decides what the user's input does meanwhile. Without a Qt application it simply polls.
class CurlMultiLoop : public QObject
{
  public:
    // Told about each transfer that has finished, with its result.
    using DoneHandler = std::function<void(CURL* transfer, CURLcode result)>;

    CurlMultiLoop(CURLM* multi, DoneHandler onDone, HttpWaitHook duringWait);
    ~CurlMultiLoop() override;
    CurlMultiLoop(const CurlMultiLoop&) = delete;
    CurlMultiLoop& operator=(const CurlMultiLoop&) = delete;

    // Lets transfers just added start at once (connect, send) rather than at the next wait.
    void start();

    enum class WaitEnd {
        Finished,
        GivenUp, // by the wait hook: this wait and those around it end; later ones run as usual
        Ended,   // end(), or the application is quitting
    };

    // Runs transfers until finished() holds, or the wait is given up or ended; the wait hook
    // learns which. Waits may nest (something run by the event loop may wait too); each ends
    // as soon as its own condition holds.
    WaitEnd waitUntil(const std::function<bool()>& finished);

    // Ends the running waits, and every later one at once.
    void end();

  private:
    struct SocketWatch
    {
        QSocketNotifier* read = nullptr; // children of the loop
        QSocketNotifier* write = nullptr;
    };

    static int onSocket(CURL*, curl_socket_t socket, int what, void* loop, void*);
    static int onTimer(CURLM*, long milliseconds, void* loop);

    void watch(curl_socket_t socket, int what);
    void act(curl_socket_t socket, int events);
    void collectDone();
    bool pollUntil(const std::function<bool()>& finished);
    void quitFinishedWaits();
    void giveUpWaits();

    CURLM* multi_;
    DoneHandler onDone_;
    HttpWaitHook duringWait_;
    bool eventDriven_;
    std::map<curl_socket_t, SocketWatch> watches_;
    QTimer timer_;
    struct Wait
    {
        QEventLoop* loop;
        const std::function<bool()>* finished;
        bool givenUp = false;
    };
    std::vector<Wait> waits_; // the running waits, innermost last
    bool ended_ = false;
};

} // namespace quorlin
