#include "X11/X11Connection.h"

#include <QGuiApplication>

#include <charconv>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace glimmets {

namespace X11Connection {

xcb_connection_t* application() {
    auto* app = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return app ? app->connection() : nullptr;
}

xcb_window_t rootWindow(xcb_connection_t* connection) {
    if (!connection) return XCB_WINDOW_NONE;
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    return screens.rem > 0 ? screens.data->root : xcb_window_t{XCB_WINDOW_NONE};
}

int screenNumber(std::string_view displayName) {
    const auto colon = displayName.rfind(':');
    const auto dot = displayName.find('.', colon == std::string_view::npos ? 0 : colon);
    if (dot == std::string_view::npos) return 0;
    int number = 0;
    const char* last = displayName.data() + displayName.size();
    const auto [end, error] = std::from_chars(displayName.data() + dot + 1, last, number);
    return error == std::errc{} && number >= 0 ? number : 0;
}

bool compositingManagerRuns(xcb_connection_t* connection) {
    if (!connection) return false;
    const char* display = std::getenv("DISPLAY");
    const std::string selection = "_NET_WM_CM_S" + std::to_string(screenNumber(display ? display : ""));
    const xcb_atom_t atom = X11Atoms::atom(connection, selection);
    if (atom == XCB_ATOM_NONE) return false;
    const X11Reply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom), nullptr));
    return owner && owner->owner != XCB_NONE;
}

}  // namespace X11Connection

namespace X11Atoms {

xcb_atom_t atom(xcb_connection_t* connection, std::string_view name) {
    if (!connection) return XCB_ATOM_NONE;
    static std::mutex mutex;
    static std::map<std::pair<xcb_connection_t*, std::string>, xcb_atom_t, std::less<>> interned;
    std::lock_guard lock(mutex);
    auto key = std::make_pair(connection, std::string(name));
    if (auto found = interned.find(key); found != interned.end()) return found->second;
    const X11Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()), nullptr));
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    // A failed lookup is not remembered, so a later one may still succeed.
    if (atom != XCB_ATOM_NONE) interned.emplace(std::move(key), atom);
    return atom;
}

}  // namespace X11Atoms

}  // namespace glimmets
