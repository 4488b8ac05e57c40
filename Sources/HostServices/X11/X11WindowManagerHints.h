#pragma once

#include <xcb/xcb.h>

namespace glimmets {

// What the running window manager says it understands: the hints listed in the root window's
// _NET_SUPPORTED. Asked with one round trip; callers keep the answer and ask again when that property
// changes (a window manager that starts, stops or is replaced rewrites it).
namespace X11WindowManagerHints {

// False without a connection, a root window, the property or the hint in it.
bool isSupported(xcb_connection_t* connection, xcb_atom_t hint);

}  // namespace X11WindowManagerHints

}  // namespace glimmets
