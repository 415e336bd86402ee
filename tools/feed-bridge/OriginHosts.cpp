/*
 * Keeps a map of origins and a queue of their ids under one mutex. Each id is queued once, so
 * dropping the front removes exactly one map entry.
 */
#include "OriginHosts.h"

namespace quorlin {

OriginHosts::OriginHosts(std::size_t capacity) : capacity_(capacity) {}

void OriginHosts::remember(const std::string& id, const std::string& origin)
{
    const std::lock_guard lock(mutex_);
    const auto [entry, added] = origins_.insert_or_assign(id, origin);
    // A known id gets the new origin but keeps its age.
    if (!added)
        return;
    order_.push_back(id);
    while (order_.size() > capacity_) {
        origins_.erase(order_.front());
        order_.pop_front();
    }
}

std::string OriginHosts::originOf(const std::string& id, const std::string& fallback) const
{
    const std::lock_guard lock(mutex_);
    const auto found = origins_.find(id);
    return found == origins_.end() ? fallback : found->second;
}

} // namespace quorlin
