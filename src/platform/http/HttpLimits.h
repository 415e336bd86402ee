#pragma once

#include <chrono>
#include <cstddef>

namespace quorlin {

// The client's bounds: no answer, no wait and no number of connections is left to the peer.

// The largest answer body taken. A page of twenty feed entries is a few hundred kilobytes at
// most and a thumbnail some kilobytes; these leave room for any real feed and picture, while a
// server that streams without end is stopped before it fills memory.
inline constexpr std::size_t MaxFeedAnswerBytes = 16u << 20;
inline constexpr std::size_t MaxPictureAnswerBytes = 8u << 20;

// Connections to one host at once, and kept for the next page. A result page shows twenty
// pictures, usually all from one host, asked for all at once: twenty carry them in one round
// trip (ten took two). Browsers keep six to a host, which would take four rounds here; the
// first search opens them all at once anyway, and every later page finds them kept. A server that
// offers HTTP/2 over https takes them all on one connection instead.
inline constexpr long ConnectionsPerHost = 20;

// Connections open at once over all hosts (every transfer, idle ones included); the rest wait
// their turn. Keeps descriptors in bounds however many hosts a feed names: a page's twenty to
// one host, with room beside them for the feed's host to keep its connection (closed first
// otherwise, since idle ones make way) and a few more, still a small part of the usual
// 1,024 descriptors. Prefetches run at most this many ahead of the viewer.
inline constexpr long MaxConnections = 24;

// A transfer that moves less than this many bytes a second for a whole stall time (a host that
// accepts and never answers, or trickles a byte now and then) is ended as timed out.
inline constexpr long SlowestBytesPerSecond = 100;

struct HttpTimeLimits
{
    // For the connection to be made (TCP, and TLS on https).
    std::chrono::milliseconds connect = std::chrono::seconds(30);
    // For a transfer that makes no real progress (whole seconds).
    std::chrono::seconds stall = std::chrono::minutes(1);
};

} // namespace quorlin
