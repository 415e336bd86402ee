#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace quorlin {

// The requests to video hosts in flight at once, each holding its answer and what is parsed from
// it: a few at a time, so that the bridge's memory is bounded in all and not by its 64 server
// threads. A request waits for a slot up to `patience`; past `waiting` waiters, or that long,
// it is refused with 503 and a reason.
class UpstreamSlots
{
  public:
    UpstreamSlots(int inFlight, int waiting, std::chrono::seconds patience);

    // Held for as long as one request to a host and its reading last.
    class Slot
    {
      public:
        explicit Slot(UpstreamSlots& slots); // throws BridgeError (503)
        ~Slot();
        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;

      private:
        UpstreamSlots& slots_;
    };

  private:
    int inFlight_;
    int waiting_;
    std::chrono::seconds patience_;
    std::mutex mutex_;
    std::condition_variable freed_;
    int busy_ = 0;
    int waiters_ = 0;
};

} // namespace quorlin
