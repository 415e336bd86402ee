#pragma once

#include <QRect>
#include <QWidget>
#include <cstdint>
#include <vector>

struct xcb_connection_t;

namespace quorlin {

// Reads what the X server and the window manager made of our windows, through the
// application's own X connection.
namespace xprobe {

// The application's own X connection, and an atom interned on it (for the tests' own windows).
xcb_connection_t* connection();
std::uint32_t atom(const char* name);

QRect workarea();
QSize rootSize();
// The outermost window the window manager put around window (its frame), in root coordinates.
QRect frameGeometry(const QWidget& window);
std::vector<std::uint32_t> cardinals(const QWidget& window, const char* property);
bool hasState(const QWidget& window, const char* stateAtom);
// Position of window in _NET_CLIENT_LIST_STACKING (bottom to top), -1 when absent.
int stackingIndex(const QWidget& window);

} // namespace xprobe

} // namespace quorlin
