#pragma once

namespace quorlin {

// The application-wide cursor: busy while a search runs, then back to the default (not to
// whatever was set before).
void setBusyCursor();
void setDefaultCursor();

// Shows the busy cursor for its lifetime and leaves the default cursor on every path.
class BusyCursorScope
{
  public:
    BusyCursorScope() { setBusyCursor(); }
    ~BusyCursorScope() { setDefaultCursor(); }
    BusyCursorScope(const BusyCursorScope&) = delete;
    BusyCursorScope& operator=(const BusyCursorScope&) = delete;
};

} // namespace quorlin
