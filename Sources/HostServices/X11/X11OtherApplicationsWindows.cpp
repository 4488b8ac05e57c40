#include "X11/X11OtherApplicationsWindows.h"

#include "X11/X11Connection.h"

#include <algorithm>
#include <cstdlib>

namespace glimmets {

namespace {

// An ICCCM window state of a client: iconic is what Hide Others asks for and looks for.
constexpr std::uint32_t iconicState = 3;

}  // namespace

X11OtherApplicationsWindows::X11OtherApplicationsWindows(xcb_connection_t* connection) : connection_(connection) {
    constexpr std::array<const char*, 7> names{"_NET_CLIENT_LIST",         "_NET_WM_WINDOW_TYPE",
                                               "_NET_WM_WINDOW_TYPE_DOCK", "_NET_WM_WINDOW_TYPE_DESKTOP",
                                               "WM_STATE",                 "WM_CHANGE_STATE",
                                               "_NET_ACTIVE_WINDOW"};
    std::array<xcb_atom_t*, names.size()> atoms{&clientList_, &windowType_,    &dockType_,    &desktopType_,
                                                &wmState_,    &wmChangeState_, &activeWindow_};
    for (std::size_t i = 0; i < names.size(); ++i) *atoms[i] = X11Atoms::atom(connection_, names[i]);
}

// The 32-bit items of a property; empty when the window or the property is missing.
std::vector<std::uint32_t> X11OtherApplicationsWindows::property32(xcb_window_t window, xcb_atom_t property) const {
    xcb_generic_error_t* error = nullptr;
    const X11Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1u << 16),
        &error));
    std::free(error);
    std::vector<std::uint32_t> values;
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
        values.assign(data, data + xcb_get_property_value_length(reply.get()) / 4);
    }
    return values;
}

bool X11OtherApplicationsWindows::isIconic(xcb_window_t window) const {
    const std::vector<std::uint32_t> state = property32(window, wmState_);
    return !state.empty() && state.front() == iconicState;
}

// A client message to the window manager about one of its clients, as the EWMH and ICCCM describe.
void X11OtherApplicationsWindows::sendToWindowManager(xcb_window_t root, xcb_window_t window, xcb_atom_t type,
                                                      std::array<std::uint32_t, 3> data) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    std::copy(data.begin(), data.end(), event.data.data32);
    xcb_send_event(connection_, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
}

std::vector<OtherApplicationsWindows::Window> X11OtherApplicationsWindows::iconifyOthers(
    const std::set<std::uint64_t>& own, const std::vector<Window>& skip) {
    std::vector<Window> asked;
    auto skipped = [&](xcb_window_t window) {
        return std::any_of(skip.begin(), skip.end(), [window](const Window& w) { return w.window == window; }) ||
               std::any_of(asked.begin(), asked.end(), [window](const Window& w) { return w.window == window; });
    };
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(connection_)); it.rem; xcb_screen_next(&it)) {
        const xcb_window_t root = it.data->root;
        for (xcb_window_t client : property32(root, clientList_)) {
            if (own.count(client) || skipped(client)) continue;
            const std::vector<std::uint32_t> types = property32(client, windowType_);
            const bool dockOrDesktop = std::any_of(types.begin(), types.end(), [&](std::uint32_t type) {
                return type == dockType_ || type == desktopType_;
            });
            // Windows the user iconified already are not Show All's to bring back.
            if (dockOrDesktop || isIconic(client)) continue;
            sendToWindowManager(root, client, wmChangeState_, {iconicState, 0, 0});
            asked.push_back({root, client});
        }
    }
    xcb_flush(connection_);
    return asked;
}

void X11OtherApplicationsWindows::restore(const std::vector<Window>& windows) {
    constexpr std::uint32_t requestedByUser = 2;  // the source of the request, as a pager's
    for (const Window& foreign : windows) {
        // One the user brought back meanwhile (or that is gone) is left alone.
        if (!isIconic(foreign.window)) continue;
        sendToWindowManager(foreign.root, foreign.window, activeWindow_, {requestedByUser, XCB_CURRENT_TIME, 0});
    }
    xcb_flush(connection_);
}

}  // namespace glimmets
