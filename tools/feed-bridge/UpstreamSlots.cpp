/*
 * Limits how many requests to video hosts run at once: a Slot takes a place when built, waiting
 * for one if need be, and gives it back when destroyed.
 */
#include "UpstreamSlots.h"

#include "BridgeError.h"

#include <string>

namespace quorlin {

UpstreamSlots::UpstreamSlots(int inFlight, int waiting, std::chrono::seconds patience)
    : inFlight_(inFlight), waiting_(waiting), patience_(patience)
{
}

UpstreamSlots::Slot::Slot(UpstreamSlots& slots) : slots_(slots)
{
    std::unique_lock lock(slots.mutex_);
    if (slots.busy_ >= slots.inFlight_) {
        if (slots.waiters_ >= slots.waiting_)
            throw BridgeError(HttpStatus::ServiceUnavailable,
                              "The bridge is busy: " + std::to_string(slots.waiting_) +
                                  " requests to video hosts wait already");
        ++slots.waiters_;
        // The mutex is released during the wait, so that a destructor can lower busy_.
        const bool freed = slots.freed_.wait_for(lock, slots.patience_,
                                                 [&] { return slots.busy_ < slots.inFlight_; });
        // Lowered before the throw, so that a caller who gives up leaves the queue.
        --slots.waiters_;
        if (!freed)
            throw BridgeError(HttpStatus::ServiceUnavailable,
                              "The bridge is busy: no request to a video host could start within " +
                                  std::to_string(slots.patience_.count()) + " seconds");
    }
    // A constructor that threw never counts here, and its destructor does not run.
    ++slots.busy_;
}

UpstreamSlots::Slot::~Slot()
{
    {
        const std::lock_guard lock(slots_.mutex_);
        --slots_.busy_;
    }
    slots_.freed_.notify_one();
}

} // namespace quorlin
