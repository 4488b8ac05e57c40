#include "GlimmetApplicationHiding.h"

#include "X11/X11Connection.h"
#include "GlimmetChromeWindows.h"

#include "Foundation/Log.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>

namespace glimmets {

namespace {

constexpr std::string_view component = "DesktopGlimmets";

// The other clients' windows, through Qt's own connection to the X server. Menu commands only: the
// round trips here never run on the frame path.
class X11Clients {
public:
    static std::optional<X11Clients> open() {
        xcb_connection_t* connection = X11Connection::application();
        if (!connection) return std::nullopt;
        return X11Clients(connection);
    }

    std::vector<xcb_window_t> roots() const {
        std::vector<xcb_window_t> roots;
        for (auto it = xcb_setup_roots_iterator(xcb_get_setup(connection_)); it.rem; xcb_screen_next(&it))
            roots.push_back(it.data->root);
        return roots;
    }

    // The 32-bit items of a property; empty when the window or the property is missing.
    std::vector<std::uint32_t> property32(xcb_window_t window, xcb_atom_t property) const {
        xcb_generic_error_t* error = nullptr;
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1u << 16),
            &error);
        std::vector<std::uint32_t> values;
        if (reply && reply->format == 32) {
            const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
            values.assign(data, data + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
        std::free(error);
        return values;
    }

    // A client message to the window manager about one of its clients, as the EWMH and ICCCM describe.
    void sendToWindowManager(xcb_window_t root, xcb_window_t window, xcb_atom_t type,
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

    void flush() { xcb_flush(connection_); }

    // An ICCCM window state of a client: iconic is what Hide Others asks for and looks for.
    static constexpr std::uint32_t iconicState = 3;
    bool isIconic(xcb_window_t window) const {
        const std::vector<std::uint32_t> state = property32(window, wmState);
        return !state.empty() && state.front() == iconicState;
    }

    xcb_atom_t clientList = XCB_ATOM_NONE;
    xcb_atom_t windowType = XCB_ATOM_NONE;
    xcb_atom_t dockType = XCB_ATOM_NONE;
    xcb_atom_t desktopType = XCB_ATOM_NONE;
    xcb_atom_t wmState = XCB_ATOM_NONE;
    xcb_atom_t wmChangeState = XCB_ATOM_NONE;
    xcb_atom_t activeWindow = XCB_ATOM_NONE;

private:
    explicit X11Clients(xcb_connection_t* connection) : connection_(connection) {
        constexpr std::array<const char*, 7> names{"_NET_CLIENT_LIST",         "_NET_WM_WINDOW_TYPE",
                                                   "_NET_WM_WINDOW_TYPE_DOCK", "_NET_WM_WINDOW_TYPE_DESKTOP",
                                                   "WM_STATE",                 "WM_CHANGE_STATE",
                                                   "_NET_ACTIVE_WINDOW"};
        std::array<xcb_atom_t*, names.size()> atoms{&clientList, &windowType,    &dockType,    &desktopType,
                                                    &wmState,    &wmChangeState, &activeWindow};
        for (std::size_t i = 0; i < names.size(); ++i) *atoms[i] = X11Atoms::atom(connection_, names[i]);
    }

    xcb_connection_t* connection_;
};

// The native windows of this application, which Hide Others leaves alone.
std::set<xcb_window_t> ownNativeWindows() {
    std::set<xcb_window_t> own;
    for (QWindow* window : QGuiApplication::allWindows()) {
        if (window->handle()) own.insert(static_cast<xcb_window_t>(window->winId()));
    }
    return own;
}

// A creature panel comes back only while its creature is still out: put away (off the display clock)
// or held back by a joint act, it stays hidden.
bool shouldComeBack(QWidget* window) {
    auto* panel = qobject_cast<GlimmetPanel*>(window);
    const GlimmetWindowController* host = panel ? panel->hostController() : nullptr;
    return !host || (host->isPhysicsLoopRunning() && !host->isInteractionPresentationSuppressed());
}

}  // namespace

GlimmetApplicationHiding& GlimmetApplicationHiding::shared() {
    static GlimmetApplicationHiding hiding;
    return hiding;
}

GlimmetApplicationHiding::GlimmetApplicationHiding(QObject* parent) : QObject(parent) {}

GlimmetApplicationHiding::~GlimmetApplicationHiding() {
    for (const auto& window : hidden_) {
        if (window) window->removeEventFilter(this);
    }
}

void GlimmetApplicationHiding::hideApplication() {
    for (QWidget* window : GlimmetChromeWindows::applicationWindows()) {
        if (!GlimmetChromeWindows::isOnScreen(window)) continue;
        // A panel is taken down through its own road, which tells the window system first.
        if (auto* panel = qobject_cast<GlimmetPanel*>(window)) panel->orderOut();
        else window->hide();
        hidden_.emplace_back(window);
        window->installEventFilter(this);
    }
}

void GlimmetApplicationHiding::hideOthers() {
    std::optional<X11Clients> x11 = X11Clients::open();
    if (!x11) {
        if (!loggedWithoutX11_) logLine(component, "Hide Others needs an X11 session; other windows were left as they are");
        loggedWithoutX11_ = true;
        return;
    }
    const std::set<xcb_window_t> own = ownNativeWindows();
    auto remembered = [this](xcb_window_t window) {
        return std::any_of(iconified_.begin(), iconified_.end(),
                           [window](const ForeignWindow& f) { return f.window == window; });
    };
    for (xcb_window_t root : x11->roots()) {
        for (xcb_window_t client : x11->property32(root, x11->clientList)) {
            if (own.count(client) || remembered(client)) continue;
            const std::vector<std::uint32_t> types = x11->property32(client, x11->windowType);
            const bool dockOrDesktop = std::any_of(types.begin(), types.end(), [&](std::uint32_t type) {
                return type == x11->dockType || type == x11->desktopType;
            });
            // Windows the user iconified already are not Show All's to bring back.
            if (dockOrDesktop || x11->isIconic(client)) continue;
            x11->sendToWindowManager(root, client, x11->wmChangeState, {X11Clients::iconicState, 0, 0});
            iconified_.push_back({root, client});
        }
    }
    x11->flush();
}

void GlimmetApplicationHiding::unhideApplication() {
    std::vector<QPointer<QWidget>> hidden;
    hidden.swap(hidden_);
    for (const auto& window : hidden) {
        if (!window) continue;
        window->removeEventFilter(this);
        if (!shouldComeBack(window)) continue;
        if (auto* panel = qobject_cast<GlimmetPanel*>(window.data())) panel->orderFront();
        else window->show();
    }
}

void GlimmetApplicationHiding::showAll() {
    QPointer<QWidget> key = GlimmetChromeWindows::keyWindow();
    unhideApplication();

    std::vector<ForeignWindow> iconified;
    iconified.swap(iconified_);
    if (!iconified.empty()) {
        if (std::optional<X11Clients> x11 = X11Clients::open()) {
            constexpr std::uint32_t requestedByUser = 2;  // the source of the request, as a pager's
            for (const ForeignWindow& foreign : iconified) {
                // One the user brought back meanwhile (or that is gone) is left alone.
                if (!x11->isIconic(foreign.window)) continue;
                x11->sendToWindowManager(foreign.root, foreign.window, x11->activeWindow,
                                         {requestedByUser, XCB_CURRENT_TIME, 0});
            }
            x11->flush();
        }
    }
    // The other windows came back in front; the window the user worked in stays the active one.
    if (key && GlimmetChromeWindows::isOnScreen(key)) {
        key->raise();
        key->activateWindow();
    }
}

std::vector<QWidget*> GlimmetApplicationHiding::hiddenWindows() const {
    std::vector<QWidget*> windows;
    for (const auto& window : hidden_) {
        if (window) windows.push_back(window);
    }
    return windows;
}

bool GlimmetApplicationHiding::isHiding(const QWidget* window) const {
    for (const auto& hidden : hidden_) {
        if (hidden && hidden.data() == window) return true;
    }
    return false;
}

bool GlimmetApplicationHiding::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) forget(watched);
    return QObject::eventFilter(watched, event);
}

void GlimmetApplicationHiding::forget(QObject* window) {
    window->removeEventFilter(this);
    hidden_.erase(std::remove_if(hidden_.begin(), hidden_.end(),
                                 [window](const QPointer<QWidget>& w) { return !w || w == window; }),
                  hidden_.end());
}

}  // namespace glimmets
