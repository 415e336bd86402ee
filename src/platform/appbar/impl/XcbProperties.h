#pragma once

#include <QByteArray>
#include <cstdint>
#include <vector>
#include <xcb/xcb.h>

namespace quorlin {

// Small synchronous reads of atoms and window properties over one X connection, and the
// property-change events of a window.
namespace xcbprops {

// The application's own X connection; null when it does not run on X11.
xcb_connection_t* applicationConnection();
xcb_atom_t atom(xcb_connection_t* connection, const char* name);
// The 32-bit values of property on window (of any type); empty when it is absent or the window
// is gone.
std::vector<std::uint32_t> values32(xcb_connection_t* connection, xcb_window_t window,
                                    xcb_atom_t property);
// Adds property changes to whatever this connection already selects on window (the toolkit
// selects events on its own windows and on the root).
void watchProperties(xcb_connection_t* connection, xcb_window_t window);
// The property change that a native event from the toolkit reports; null for any other event.
const xcb_property_notify_event_t* propertyNotify(const QByteArray& eventType, void* message);

} // namespace xcbprops

} // namespace quorlin
