/*
 * Answers two questions from root window properties: whether a hint is listed in _NET_SUPPORTED,
 * and the front-first order of top-level windows. isSupported makes one property request on the
 * root and searches the returned atom array. stackingOrder sends the check-window, stacking-list
 * and tree requests together, then proves a live manager by asking its check window to name
 * itself. Only a proven manager's stacking list is used, reversed to put the front first;
 * otherwise the root's viewable children are walked, again front first.
 */
#include "X11/X11WindowManagerHints.h"

#include "X11/X11Connection.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace glimmets {

bool X11WindowManagerHints::isSupported(xcb_connection_t* connection, xcb_atom_t hint) {
    const xcb_window_t root = X11Connection::rootWindow(connection);
    const xcb_atom_t supported = X11Atoms::atom(connection, "_NET_SUPPORTED");
    // Any missing piece gives false rather than an error.
    if (root == XCB_WINDOW_NONE || supported == XCB_ATOM_NONE || hint == XCB_ATOM_NONE) return false;
    // Window managers list a few hundred hints at most.
    constexpr std::uint32_t maxLongs = 4096;
    const X11Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, supported, XCB_ATOM_ATOM, 0, maxLongs), nullptr));
    // An absent property or one of another type or format leaves nothing to search.
    if (!reply || reply->type != XCB_ATOM_ATOM || reply->format != 32) return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes, so 40 bytes are 10 atoms.
    const int count = xcb_get_property_value_length(reply.get()) / static_cast<int>(sizeof(xcb_atom_t));
    return std::find(atoms, atoms + count, hint) != atoms + count;
}

std::vector<xcb_window_t> X11WindowManagerHints::stackingOrder(xcb_connection_t* c, xcb_window_t root,
                                                               std::uint32_t maximum) {
    std::vector<xcb_window_t> order;
    if (!c || root == XCB_WINDOW_NONE) return order;
    const xcb_atom_t supportingWMCheck = X11Atoms::atom(c, "_NET_SUPPORTING_WM_CHECK");
    const xcb_atom_t clientListStacking = X11Atoms::atom(c, "_NET_CLIENT_LIST_STACKING");
    // All three requests leave before any reply is awaited, so they share one round trip; the tree
    // is asked for even when the stacking list wins.
    const auto checkCookie = xcb_get_property(c, 0, root, supportingWMCheck, XCB_ATOM_WINDOW, 0, 1);
    const auto stackingCookie = xcb_get_property(c, 0, root, clientListStacking, XCB_ATOM_WINDOW, 0, maximum);
    const auto treeCookie = xcb_query_tree(c, root);
    using PropertyReply = X11Reply<xcb_get_property_reply_t>;
    const PropertyReply check(xcb_get_property_reply(c, checkCookie, nullptr));
    const PropertyReply stacking(xcb_get_property_reply(c, stackingCookie, nullptr));
    const X11Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, treeCookie, nullptr));

    const auto windowOf = [](const PropertyReply& reply) -> std::optional<xcb_window_t> {
        // Fewer than 4 bytes cannot hold one window id.
        if (!reply || reply->type != XCB_ATOM_WINDOW || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4) {
            return std::nullopt;
        }
        return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    };
    const auto managerWindow = windowOf(check);
    const bool listed = stacking && stacking->type == XCB_ATOM_WINDOW && stacking->format == 32;
    bool managed = false;
    // The second round trip is made only when both a check window and a stacking list exist.
    if (managerWindow && listed) {
        const PropertyReply own(xcb_get_property_reply(
            c, xcb_get_property(c, 0, *managerWindow, supportingWMCheck, XCB_ATOM_WINDOW, 0, 1), nullptr));
        // The check window must point to itself. A root property left by a manager that exited
        // names a window that no longer does, so `managed` stays false.
        managed = windowOf(own) == managerWindow;
    }
    if (managed) {
        const auto* windows = static_cast<const xcb_window_t*>(xcb_get_property_value(stacking.get()));
        // Bytes over 4 gives the window count. The request asked for at most `maximum` longs, so
        // the count never exceeds it.
        const int count = xcb_get_property_value_length(stacking.get()) / 4;
        // The list runs bottom to top; reversing [A, B, C] gives [C, B, A], front first.
        order.assign(std::make_reverse_iterator(windows + count), std::make_reverse_iterator(windows));
        return order;
    }
    if (!tree) return order;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    // Only the viewable children count; one batch of attribute requests decides.
    std::vector<xcb_get_window_attributes_cookie_t> cookies;
    cookies.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) cookies.push_back(xcb_get_window_attributes(c, children[i]));
    // The tree lists children bottom to top, so walking from the end yields front first.
    for (int i = count - 1; i >= 0; --i) {
        // Every reply is taken, so that none is left waiting in the connection.
        const X11Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(c, cookies[static_cast<std::size_t>(i)], nullptr));
        // The cap is tested per reply instead of ending the loop, so later replies are still
        // collected.
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE && order.size() < maximum) {
            order.push_back(children[i]);
        }
    }
    return order;
}

}  // namespace glimmets
