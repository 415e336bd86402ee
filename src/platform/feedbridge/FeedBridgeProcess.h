#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace quorlin {

// The video service the installed player runs itself: the feed bridge, started as the player's
// child on a loopback socket the player bound and keeps for its whole run. The endpoint stays
// the same across restarts of the bridge, and requests made while no bridge runs wait in the
// socket's queue until one does, so no other program can answer in its place.
//
// Threads: GUI thread only. Lifetime: destroying it ends the bridge; the bridge also ends when
// the player is killed (it is told of its parent's death).
class FeedBridgeProcess
{
  public:
    virtual ~FeedBridgeProcess() = default;

    // "http://127.0.0.1:PORT": the feed, the web addresses and the maker's page.
    virtual std::string endpoint() const = 0;

    // No bridge starts before the window's first paint (start-up stays as quick); from then on
    // ensureRunning() starts one whenever none runs.
    virtual void startAfterFirstPaint(QWidget* window) = 0;
    // Starts the bridge when none runs (the first one, or after it died). Returns at once; the
    // requests that follow wait for it in the socket's queue. Before the first paint it does
    // nothing. Raises std::runtime_error with a text for the user when it cannot be started.
    virtual void ensureRunning() = 0;

    // The source the bridge answers from: "federation", "demo" or an http(s) address.
    virtual QString source() const = 0;
    // Ends the running bridge; the next request starts one with this source.
    virtual void setSource(const QString& source) = 0;

    // Asks, without blocking, whether an address answers as a PeerTube instance or search index
    // does. done gets an empty text when it does, else one line saying why not.
    using CheckDone = std::function<void(const QString& failure)>;
    virtual void checkSource(const QString& address, CheckDone done) = 0;
};

// The bridge program beside the player's own executable, answering from source. Raises
// std::runtime_error when no loopback socket can be had.
std::unique_ptr<FeedBridgeProcess> createFeedBridgeProcess(const QString& program,
                                                           const QString& source);

} // namespace quorlin
