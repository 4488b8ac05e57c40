#include "X11/X11WindowManagerHints.h"

#include "X11/X11Connection.h"

#include <algorithm>

namespace glimmets {

bool X11WindowManagerHints::isSupported(xcb_connection_t* connection, xcb_atom_t hint) {
    const xcb_window_t root = X11Connection::rootWindow(connection);
    const xcb_atom_t supported = X11Atoms::atom(connection, "_NET_SUPPORTED");
    if (root == XCB_WINDOW_NONE || supported == XCB_ATOM_NONE || hint == XCB_ATOM_NONE) return false;
    // Window managers list a few hundred hints at most.
    constexpr std::uint32_t maxLongs = 4096;
    const X11Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, supported, XCB_ATOM_ATOM, 0, maxLongs), nullptr));
    if (!reply || reply->type != XCB_ATOM_ATOM || reply->format != 32) return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / static_cast<int>(sizeof(xcb_atom_t));
    return std::find(atoms, atoms + count, hint) != atoms + count;
}

}  // namespace glimmets
