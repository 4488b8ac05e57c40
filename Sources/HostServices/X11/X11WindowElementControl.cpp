/*
 * Finds a process's top-level windows by taking the window manager's stacking order and, for every
 * window, sending requests for its PID, frame extents, state, workspace, attributes, geometry and
 * root position in one batch. The replies are then read back in the same order. Windows whose
 * _NET_WM_PID matches become TopLevel records, with their frame and on-screen state worked out by
 * X11WindowListSource's helpers. activateApplication brings every on-screen window forward, and
 * raise brings one. bringForward either sends a _NET_ACTIVE_WINDOW message or falls back to a
 * configure request plus focus, and leaves the flush to its caller.
 */
#include "X11/X11WindowElementControl.h"

#include "X11/X11Connection.h"
#include "X11/X11WindowListSource.h"
#include "X11/X11WindowManagerHints.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace glimmets {

namespace {

using PropertyReply = X11Reply<xcb_get_property_reply_t>;

// The source indication of a pager: the request stands for the user's own choice.
constexpr std::uint32_t sourcePager = 2;

// True only for a reply made of 32-bit ATOM values that contains the atom. The byte length divided
// by 4 gives the number of atoms.
bool hasAtom(const PropertyReply& reply, xcb_atom_t atom) {
    if (!reply || reply->type != XCB_ATOM_ATOM || reply->format != 32) return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::find(atoms, atoms + count, atom) != atoms + count;
}

}  // namespace

// The root is fixed here. When it comes back as XCB_WINDOW_NONE, isProcessTrusted rejects every
// later call.
X11WindowElementControl::X11WindowElementControl(xcb_connection_t* connection)
    : connection_(connection), root_(X11Connection::rootWindow(connection)) {}

bool X11WindowElementControl::isProcessTrusted() const {
    return connection_ && root_ != XCB_WINDOW_NONE && !xcb_connection_has_error(connection_);
}

// A process ID of zero or below gives an empty result without asking the server anything. The
// result keeps the order that stackingOrder returns.
std::vector<X11WindowElementControl::TopLevel> X11WindowElementControl::topLevelsOf(std::int32_t processID) {
    std::vector<TopLevel> result;
    if (!isProcessTrusted() || processID <= 0) return result;
    xcb_connection_t* c = connection_;
    const std::vector<xcb_window_t> order = X11WindowManagerHints::stackingOrder(c, root_, maximumWindows);
    const xcb_atom_t pid = X11Atoms::atom(c, "_NET_WM_PID");
    const xcb_atom_t frameExtents = X11Atoms::atom(c, "_NET_FRAME_EXTENTS");
    const xcb_atom_t gtkFrameExtents = X11Atoms::atom(c, "_GTK_FRAME_EXTENTS");
    const xcb_atom_t state = X11Atoms::atom(c, "_NET_WM_STATE");
    const xcb_atom_t hidden = X11Atoms::atom(c, "_NET_WM_STATE_HIDDEN");
    const xcb_atom_t desktop = X11Atoms::atom(c, "_NET_WM_DESKTOP");
    // The current-desktop request goes out ahead of the per-window batch, and its reply is read
    // first.
    const auto currentCookie =
        xcb_get_property(c, 0, root_, X11Atoms::atom(c, "_NET_CURRENT_DESKTOP"), XCB_ATOM_CARDINAL, 0, 1);
    struct Requests {
        xcb_get_property_cookie_t pid, frameExtents, gtkFrameExtents, state, desktop;
        xcb_get_window_attributes_cookie_t attributes;
        xcb_get_geometry_cookie_t geometry;
        xcb_translate_coordinates_cookie_t position;
    };
    std::vector<Requests> requests;
    requests.reserve(order.size());
    // Every request is sent before any reply is awaited, so a list of N windows costs about one
    // round trip instead of N.
    for (const xcb_window_t w : order) {
        requests.push_back({xcb_get_property(c, 0, w, pid, XCB_ATOM_CARDINAL, 0, 1),
                            xcb_get_property(c, 0, w, frameExtents, XCB_ATOM_CARDINAL, 0, 4),
                            xcb_get_property(c, 0, w, gtkFrameExtents, XCB_ATOM_CARDINAL, 0, 4),
                            xcb_get_property(c, 0, w, state, XCB_ATOM_ATOM, 0, 32),
                            xcb_get_property(c, 0, w, desktop, XCB_ATOM_CARDINAL, 0, 1), xcb_get_window_attributes(c, w),
                            xcb_get_geometry(c, w), xcb_translate_coordinates(c, w, root_, 0, 0)});
    }
    const PropertyReply currentReply(xcb_get_property_reply(c, currentCookie, nullptr));
    const auto currentDesktop = X11WindowListSource::firstCardinal(currentReply.get(), XCB_ATOM_CARDINAL);
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Every reply is taken, also of windows of other processes, so that none is left waiting.
        const Requests& r = requests[i];
        const PropertyReply owner(xcb_get_property_reply(c, r.pid, nullptr));
        const PropertyReply managerFrame(xcb_get_property_reply(c, r.frameExtents, nullptr));
        const PropertyReply clientShadow(xcb_get_property_reply(c, r.gtkFrameExtents, nullptr));
        const PropertyReply states(xcb_get_property_reply(c, r.state, nullptr));
        const PropertyReply windowDesktop(xcb_get_property_reply(c, r.desktop, nullptr));
        const X11Reply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(c, r.attributes, nullptr));
        const X11Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, r.geometry, nullptr));
        const X11Reply<xcb_translate_coordinates_reply_t> position(xcb_translate_coordinates_reply(c, r.position, nullptr));
        // A missing or malformed _NET_WM_PID gives no value, which never equals the positive
        // processID, so such windows are skipped.
        if (X11WindowListSource::firstCardinal(owner.get(), XCB_ATOM_CARDINAL) != static_cast<std::uint32_t>(processID)) {
            continue;
        }
        if (!attributes || !geometry || !position) continue;  // gone meanwhile
        // For example, position (100, 50), size 800x600, no border and manager extents left 2,
        // right 2, top 30, bottom 2 give the frame (98, 20, 804, 632).
        const auto f = X11WindowListSource::frame(position->dst_x, position->dst_y, geometry->width, geometry->height,
                                                  geometry->border_width, X11WindowListSource::extentsOf(managerFrame.get()),
                                                  X11WindowListSource::extentsOf(clientShadow.get()));
        TopLevel window;
        window.id = order[i];
        window.frame = {f[0], f[1], f[2], f[3]};
        // Kept apart from onScreen because bringForward gives the input focus only to viewable
        // windows.
        window.viewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        window.onScreen = X11WindowListSource::onScreen(
            window.viewable, hasAtom(states, hidden),
            X11WindowListSource::firstCardinal(windowDesktop.get(), XCB_ATOM_CARDINAL), currentDesktop);
        result.push_back(window);
    }
    return result;
}

// Each window's X id becomes the element's number, and its frame is passed on unchanged.
std::vector<WindowElement> X11WindowElementControl::windows(std::int32_t processID) {
    std::vector<WindowElement> result;
    for (const TopLevel& window : topLevelsOf(processID)) {
        result.push_back({static_cast<std::uint32_t>(window.id), window.frame});
    }
    return result;
}

// Answered again on each call from the manager's supported list, so a change of window manager is
// picked up.
bool X11WindowElementControl::managerActivates() {
    return X11WindowManagerHints::isSupported(connection_, X11Atoms::atom(connection_, "_NET_ACTIVE_WINDOW"));
}

void X11WindowElementControl::bringForward(xcb_window_t window, bool viewable, bool managerActivates) {
    xcb_connection_t* c = connection_;
    if (managerActivates) {
        // Value-initialised, so the fields not set below, including data32[3] and data32[4], go
        // out as zero.
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = X11Atoms::atom(c, "_NET_ACTIVE_WINDOW");
        message.data.data32[0] = sourcePager;
        message.data.data32[1] = XCB_CURRENT_TIME;
        message.data.data32[2] = XCB_WINDOW_NONE;  // no window of ours is active
        // Sent to the root with substructure masks and no propagation, which is where a window
        // manager takes such requests. The window manager, not the server, decides whether the
        // window gets activated.
        xcb_send_event(c, 0, root_, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
        return;
    }
    // No manager stands between: the server stacks and focuses the window itself. A window that vanished
    // meanwhile answers with an error, taken here rather than left for the toolkit to report.
    const std::uint32_t above = XCB_STACK_MODE_ABOVE;
    // Each checked request waits for the server's answer, so every window costs a round trip here.
    // Any error is freed without being read.
    std::free(xcb_request_check(c, xcb_configure_window_checked(c, window, XCB_CONFIG_WINDOW_STACK_MODE, &above)));
    // The X server refuses to give the input focus to a window that is not viewable, so only
    // viewable windows ask for it.
    if (viewable) {
        std::free(xcb_request_check(c, xcb_set_input_focus_checked(c, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME)));
    }
}

// Returns false only when none of the process's windows is on screen. Once some are, it returns
// true even if the server or the manager turns the requests down.
bool X11WindowElementControl::activateApplication(std::int32_t processID) {
    std::vector<TopLevel> shown = topLevelsOf(processID);
    std::erase_if(shown, [](const TopLevel& w) { return !w.onScreen; });
    if (shown.empty()) return false;
    const bool activates = managerActivates();
    // Back to front, so that they keep their order among themselves and the frontmost ends focused.
    for (auto w = shown.rbegin(); w != shown.rend(); ++w) bringForward(w->id, w->viewable, activates);
    // With the manager path nothing has been sent yet, since the client messages wait in xcb's
    // buffer until this flush.
    xcb_flush(connection_);
    return true;
}

void X11WindowElementControl::raise(const WindowElement& window) {
    // Elements without a number, or whose number is XCB_WINDOW_NONE, are ignored.
    if (!isProcessTrusted() || !window.number || *window.number == XCB_WINDOW_NONE) return;
    const xcb_window_t id = *window.number;
    // One blocking round trip to learn whether the window still exists and whether it is viewable.
    const X11Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, id), nullptr));
    if (!attributes) return;  // gone
    bringForward(id, attributes->map_state == XCB_MAP_STATE_VIEWABLE, managerActivates());
    xcb_flush(connection_);
}

WindowElementControl& applicationWindowElementControl() {
    // Built on the first call, and every later call returns the same object, so a connection that
    // appears later is never used.
    static const std::shared_ptr<WindowElementControl> control = []() -> std::shared_ptr<WindowElementControl> {
        if (xcb_connection_t* connection = X11Connection::application()) {
            return std::make_shared<X11WindowElementControl>(connection);
        }
        return WindowElementControl::unavailable();
    }();
    return *control;
}

}  // namespace glimmets
