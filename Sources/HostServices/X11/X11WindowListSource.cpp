/*
 * Builds window lists over a connection of its own. The constructor connects to the named display
 * or the default one, picks the root of the screen the name asks for, and interns every atom it
 * needs once. copyWindowList holds the mutex while it takes the window manager's stacking order,
 * sends every per-window request in one batch, and then reads the replies in the same order. Each
 * window still there becomes a WindowInfo with its number, bounds, layer, owner, PID, on-screen
 * flag and type. frame, onScreen, firstCardinal, extentsOf and layer only compute on replies and
 * numbers; the window element control calls them too.
 */
#include "X11/X11WindowListSource.h"

#include "X11/X11Connection.h"
#include "X11/X11WindowManagerHints.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace glimmets {

namespace {

// Each known type name is appended to this prefix to form its atom name; for example, "DOCK"
// becomes _NET_WM_WINDOW_TYPE_DOCK.
constexpr std::string_view windowTypePrefix = "_NET_WM_WINDOW_TYPE_";

struct KnownType {
    std::string_view name;
    std::int64_t layer;
};
// Atoms::types is indexed in step with this table, so entries must not be reordered on one side
// only. Type names missing from the table are ignored by both layer and typeName.
constexpr std::array<KnownType, 14> knownTypes{{
    {"DESKTOP", X11WindowLayer::desktop},
    {"DOCK", X11WindowLayer::dock},
    {"TOOLBAR", X11WindowLayer::normal},
    {"MENU", X11WindowLayer::menu},
    {"UTILITY", X11WindowLayer::normal},
    {"SPLASH", X11WindowLayer::normal},
    {"DIALOG", X11WindowLayer::normal},
    {"DROPDOWN_MENU", X11WindowLayer::menu},
    {"POPUP_MENU", X11WindowLayer::menu},
    {"TOOLTIP", X11WindowLayer::tooltip},
    {"NOTIFICATION", X11WindowLayer::notification},
    {"COMBO", X11WindowLayer::menu},
    {"DND", X11WindowLayer::dragAndDrop},
    {"NORMAL", X11WindowLayer::normal},
}};

using PropertyReply = X11Reply<xcb_get_property_reply_t>;

// The 32-bit values of a property of the given type; none when it is missing or of another shape.
std::optional<std::vector<std::uint32_t>> values32(const PropertyReply& reply, xcb_atom_t type) {
    // The byte length is divided by 4, so a trailing partial value is dropped.
    if (!reply || reply->type != type || reply->format != 32) return std::nullopt;
    const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::vector<std::uint32_t>(data, data + count);
}


// The class half of WM_CLASS ("instance\0class\0").
std::optional<std::string> windowClass(const PropertyReply& reply) {
    if (!reply || reply->format != 8 || reply->type != XCB_ATOM_STRING) {
        return std::nullopt;
    }
    const auto* data = static_cast<const char*>(xcb_get_property_value(reply.get()));
    const std::string_view text(data, static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
    // "xterm\0XTerm\0" splits at the first NUL, leaves "XTerm\0", and is cut at the next NUL to
    // "XTerm". A value with no NUL, or nothing after it, gives no class.
    const auto split = text.find('\0');
    if (split == std::string_view::npos) return std::nullopt;
    std::string_view name = text.substr(split + 1);
    name = name.substr(0, name.find('\0'));
    if (name.empty()) return std::nullopt;
    return std::string(name);
}

}  // namespace

// One atom per name, all interned in the constructor; types[i] belongs to knownTypes[i].
struct X11WindowListSource::Atoms {
    xcb_atom_t currentDesktop = XCB_ATOM_NONE;
    xcb_atom_t frameExtents = XCB_ATOM_NONE;
    xcb_atom_t gtkFrameExtents = XCB_ATOM_NONE;
    xcb_atom_t windowType = XCB_ATOM_NONE;
    xcb_atom_t pid = XCB_ATOM_NONE;
    xcb_atom_t state = XCB_ATOM_NONE;
    xcb_atom_t stateHidden = XCB_ATOM_NONE;
    xcb_atom_t desktop = XCB_ATOM_NONE;
    std::array<xcb_atom_t, knownTypes.size()> types{};

    // Entries equal to XCB_ATOM_NONE are skipped, so an atom that failed to intern never matches.
    // The result is the short name from the table, not the full atom name.
    std::optional<std::string_view> typeName(xcb_atom_t atom) const {
        for (std::size_t i = 0; i < types.size(); ++i) {
            if (types[i] != XCB_ATOM_NONE && types[i] == atom) return knownTypes[i].name;
        }
        return std::nullopt;
    }
};

X11WindowListSource::X11WindowListSource(const std::string& displayName) {
    int screenNumber = 0;
    // An empty name leaves the choice to $DISPLAY. xcb writes the screen that the display name
    // asks for into screenNumber.
    connection_ = xcb_connect(displayName.empty() ? nullptr : displayName.c_str(), &screenNumber);
    // On failure connection_ becomes null and atoms_ is never set. copyWindowList checks
    // connection_ before it touches atoms_.
    if (xcb_connection_has_error(connection_)) {
        xcb_disconnect(connection_);
        connection_ = nullptr;
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    // Walks forward to that screen. If the display lists fewer screens, root_ becomes
    // XCB_WINDOW_NONE and the source reports itself unavailable.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
    root_ = screens.rem > 0 ? screens.data->root : xcb_window_t{XCB_WINDOW_NONE};

    auto atoms = std::make_unique<Atoms>();
    const auto atom = [this](std::string_view name) { return X11Atoms::atom(connection_, name); };
    atoms->currentDesktop = atom("_NET_CURRENT_DESKTOP");
    atoms->frameExtents = atom("_NET_FRAME_EXTENTS");
    atoms->gtkFrameExtents = atom("_GTK_FRAME_EXTENTS");
    atoms->windowType = atom("_NET_WM_WINDOW_TYPE");
    atoms->pid = atom("_NET_WM_PID");
    atoms->state = atom("_NET_WM_STATE");
    atoms->stateHidden = atom("_NET_WM_STATE_HIDDEN");
    atoms->desktop = atom("_NET_WM_DESKTOP");
    for (std::size_t i = 0; i < knownTypes.size(); ++i) {
        atoms->types[i] = atom(std::string(windowTypePrefix) + std::string(knownTypes[i].name));
    }
    atoms_ = std::move(atoms);
}

X11WindowListSource::~X11WindowListSource() {
    if (connection_) xcb_disconnect(connection_);
}

bool X11WindowListSource::isAvailable() const {
    // Shares its mutex with copyWindowList, so this check never runs in the middle of a listing on
    // the same connection.
    std::lock_guard lock(mutex_);
    return connection_ && root_ != XCB_WINDOW_NONE && !xcb_connection_has_error(connection_);
}

// The first name found in the table decides, so names earlier in typeNames win, and no known name
// means normal. An override-redirect window is raised to at least the overrideRedirect layer but
// never lowered; a DOCK window keeps dock unless dock lies below overrideRedirect.
std::int64_t X11WindowListSource::layer(const std::vector<std::string_view>& typeNames, bool overrideRedirect) {
    std::int64_t result = X11WindowLayer::normal;
    for (std::string_view name : typeNames) {
        const auto known = std::find_if(knownTypes.begin(), knownTypes.end(),
                                        [&](const KnownType& type) { return type.name == name; });
        if (known != knownTypes.end()) {
            result = known->layer;
            break;
        }
    }
    if (overrideRedirect && result < X11WindowLayer::overrideRedirect) result = X11WindowLayer::overrideRedirect;
    return result;
}

// The border is added on every side, the window manager's decorations are added outside it, and
// client-side shadow extents are taken off inside. For example, (200, 100), 900x700 with no border
// and GTK extents of 20 on each side give (220, 120, 860, 660).
std::array<double, 4> X11WindowListSource::frame(int rootX, int rootY, int width, int height, int borderWidth,
                                                 const std::optional<Extents>& managerFrame,
                                                 const std::optional<Extents>& clientShadow) {
    double x = rootX - borderWidth;
    double y = rootY - borderWidth;
    double w = width + 2.0 * borderWidth;
    double h = height + 2.0 * borderWidth;
    if (managerFrame) {
        x -= managerFrame->left;
        y -= managerFrame->top;
        w += static_cast<double>(managerFrame->left) + managerFrame->right;
        h += static_cast<double>(managerFrame->top) + managerFrame->bottom;
    }
    if (clientShadow) {
        x += clientShadow->left;
        y += clientShadow->top;
        w -= static_cast<double>(clientShadow->left) + clientShadow->right;
        h -= static_cast<double>(clientShadow->top) + clientShadow->bottom;
    }
    return {x, y, w, h};
}

bool X11WindowListSource::onScreen(bool viewable, bool hidden, std::optional<std::uint32_t> windowDesktop,
                                   std::optional<std::uint32_t> currentDesktop) {
    // The workspace is compared only when both values are known and the window is not on all
    // desktops. Window desktop 2 with current desktop 1 gives false, while allDesktops gives true.
    if (!viewable || hidden) return false;
    if (windowDesktop && currentDesktop && *windowDesktop != allDesktops) return *windowDesktop == *currentDesktop;
    return true;
}

std::optional<std::uint32_t> X11WindowListSource::firstCardinal(const xcb_get_property_reply_t* reply,
                                                                xcb_atom_t type) {
    // Needs at least 4 bytes of 32-bit values of the given type, and returns only the first value.
    if (!reply || reply->type != type || reply->format != 32 ||
        xcb_get_property_value_length(const_cast<xcb_get_property_reply_t*>(reply)) < 4) {
        return std::nullopt;
    }
    return *static_cast<const std::uint32_t*>(xcb_get_property_value(const_cast<xcb_get_property_reply_t*>(reply)));
}

std::optional<X11WindowListSource::Extents> X11WindowListSource::extentsOf(const xcb_get_property_reply_t* reply) {
    auto* mutableReply = const_cast<xcb_get_property_reply_t*>(reply);  // xcb's accessors take no const
    // Needs four 32-bit CARDINALs, which EWMH orders left, right, top, bottom; fewer than 16 bytes
    // gives no extents.
    if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 ||
        xcb_get_property_value_length(mutableReply) < 16) {
        return std::nullopt;
    }
    const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(mutableReply));
    return Extents{v[0], v[1], v[2], v[3]};
}

std::vector<xcb_window_t> X11WindowListSource::stackingOrder() {
    return X11WindowManagerHints::stackingOrder(connection_, root_, maximumWindows);
}

std::vector<WindowInfo> X11WindowListSource::copyWindowList() {
    // The lock is held for the whole listing, so the batched requests and their replies are never
    // interleaved with another caller's on this connection. An unavailable source gives an empty
    // list.
    std::lock_guard lock(mutex_);
    if (!connection_ || root_ == XCB_WINDOW_NONE || xcb_connection_has_error(connection_)) return {};
    xcb_connection_t* c = connection_;
    // The order comes from the window manager's hints, cut off at maximumWindows.
    const std::vector<xcb_window_t> windows = stackingOrder();

    const auto desktopCookie = xcb_get_property(c, 0, root_, atoms_->currentDesktop, XCB_ATOM_CARDINAL, 0, 1);
    struct Requests {
        xcb_get_window_attributes_cookie_t attributes;
        xcb_get_geometry_cookie_t geometry;
        xcb_translate_coordinates_cookie_t position;
        xcb_get_property_cookie_t frameExtents, gtkFrameExtents, type, pid, windowClass, state, desktop;
    };
    std::vector<Requests> requests;
    requests.reserve(windows.size());
    for (const xcb_window_t w : windows) {
        // All requests go out before any reply is awaited, for the same reason as the batch in the
        // window element control.
        requests.push_back(Requests{
            xcb_get_window_attributes(c, w),
            xcb_get_geometry(c, w),
            xcb_translate_coordinates(c, w, root_, 0, 0),
            xcb_get_property(c, 0, w, atoms_->frameExtents, XCB_ATOM_CARDINAL, 0, 4),
            xcb_get_property(c, 0, w, atoms_->gtkFrameExtents, XCB_ATOM_CARDINAL, 0, 4),
            xcb_get_property(c, 0, w, atoms_->windowType, XCB_ATOM_ATOM, 0, 32),
            xcb_get_property(c, 0, w, atoms_->pid, XCB_ATOM_CARDINAL, 0, 1),
            xcb_get_property(c, 0, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64),
            xcb_get_property(c, 0, w, atoms_->state, XCB_ATOM_ATOM, 0, 32),
            xcb_get_property(c, 0, w, atoms_->desktop, XCB_ATOM_CARDINAL, 0, 1),
        });
    }
    const PropertyReply desktopReply(xcb_get_property_reply(c, desktopCookie, nullptr));
    const auto currentDesktop = firstCardinal(desktopReply.get(), XCB_ATOM_CARDINAL);
    // Compared with each window's _NET_WM_PID, so that this application's own windows are named
    // selfOwnerName rather than by their WM_CLASS.
    const auto ownPID = static_cast<std::uint32_t>(::getpid());

    std::vector<WindowInfo> list;
    list.reserve(windows.size());
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const Requests& r = requests[i];
        // Every reply is taken, also of a window that vanished meanwhile, so that none is left behind.
        const X11Reply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(c, r.attributes, nullptr));
        const X11Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, r.geometry, nullptr));
        const X11Reply<xcb_translate_coordinates_reply_t> position(xcb_translate_coordinates_reply(c, r.position, nullptr));
        const PropertyReply frameExtents(xcb_get_property_reply(c, r.frameExtents, nullptr));
        const PropertyReply gtkFrameExtents(xcb_get_property_reply(c, r.gtkFrameExtents, nullptr));
        const PropertyReply type(xcb_get_property_reply(c, r.type, nullptr));
        const PropertyReply pid(xcb_get_property_reply(c, r.pid, nullptr));
        const PropertyReply windowClassReply(xcb_get_property_reply(c, r.windowClass, nullptr));
        const PropertyReply state(xcb_get_property_reply(c, r.state, nullptr));
        const PropertyReply desktop(xcb_get_property_reply(c, r.desktop, nullptr));
        if (!attributes || !geometry || !position) continue;  // gone

        const auto bounds = frame(position->dst_x, position->dst_y, geometry->width, geometry->height,
                                  geometry->border_width, extentsOf(frameExtents.get()),
                                  extentsOf(gtkFrameExtents.get()));
        std::vector<std::string_view> typeNames;
        std::optional<std::string_view> typeName;
        // Only recognised types go into typeNames, in property order, and the first of them
        // becomes windowType. A window listing an unknown type before DIALOG therefore reports
        // DIALOG.
        if (const auto atoms = values32(type, XCB_ATOM_ATOM)) {
            for (const std::uint32_t atom : *atoms) {
                if (const auto name = atoms_->typeName(atom)) typeNames.push_back(*name);
            }
            if (!typeNames.empty()) typeName = typeNames.front();
        }
        bool hidden = false;
        if (const auto states = values32(state, XCB_ATOM_ATOM)) {
            hidden = std::find(states->begin(), states->end(), atoms_->stateHidden) != states->end();
        }
        const auto processID = firstCardinal(pid.get(), XCB_ATOM_CARDINAL);

        WindowInfo entry;
        entry.emplace(WindowInfoKey::number, static_cast<std::uint32_t>(windows[i]));
        entry.emplace(WindowInfoKey::bounds, WindowInfoBounds{{std::string(WindowInfoBoundsKey::x), bounds[0]},
                                                               {std::string(WindowInfoBoundsKey::y), bounds[1]},
                                                               {std::string(WindowInfoBoundsKey::width), bounds[2]},
                                                               {std::string(WindowInfoBoundsKey::height), bounds[3]}});
        entry.emplace(WindowInfoKey::layer, layer(typeNames, attributes->override_redirect != 0));
        // Any other window is named by the class half of WM_CLASS, and gets no ownerName when that
        // cannot be read.
        if (processID && *processID == ownPID) {
            entry.emplace(WindowInfoKey::ownerName, std::string(selfOwnerName));
        } else if (auto owner = windowClass(windowClassReply)) {
            entry.emplace(WindowInfoKey::ownerName, std::move(*owner));
        }
        // ownerPID is set only when _NET_WM_PID could be read; windowType below is left out when
        // no known type was found.
        if (processID) entry.emplace(WindowInfoKey::ownerPID, static_cast<std::int64_t>(*processID));
        entry.emplace(WindowInfoKey::isOnScreen,
                      onScreen(attributes->map_state == XCB_MAP_STATE_VIEWABLE, hidden,
                               firstCardinal(desktop.get(), XCB_ATOM_CARDINAL), currentDesktop));
        if (typeName) entry.emplace(WindowInfoKey::windowType, std::string(*typeName));
        list.push_back(std::move(entry));
    }
    return list;
}

std::shared_ptr<WindowListSource> makeApplicationWindowListSource() {
    // Gives the unavailable source both when the application has no X connection and when this
    // source's own connection or screen fails.
    if (!X11Connection::application()) return WindowListSource::unavailable();
    auto source = std::make_shared<X11WindowListSource>();
    if (!source->isAvailable()) return WindowListSource::unavailable();
    return source;
}

}  // namespace glimmets
