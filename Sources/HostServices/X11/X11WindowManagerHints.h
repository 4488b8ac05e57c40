#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <vector>

namespace glimmets {

// What the running window manager says it understands: the hints listed in the root window's
// _NET_SUPPORTED. Asked with one round trip; callers keep the answer and ask again when that property
// changes (a window manager that starts, stops or is replaced rewrites it).
namespace X11WindowManagerHints {

// False without a connection, a root window, the property or the hint in it.
bool isSupported(xcb_connection_t* connection, xcb_atom_t hint);

// The top-level windows of the desktop, front first, at most `maximum`: the manager's stacking list
// when a manager proves it runs (its check window names itself; a stale root property from a manager
// that left does not), else the root window's viewable children. Sends all its requests before it
// waits for any reply.
std::vector<xcb_window_t> stackingOrder(xcb_connection_t* connection, xcb_window_t root, std::uint32_t maximum);

}  // namespace X11WindowManagerHints

}  // namespace glimmets
