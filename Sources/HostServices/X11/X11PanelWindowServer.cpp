#include "X11/X11PanelWindowServer.h"

#include "X11/X11Connection.h"
#include "X11/X11WindowManagerHints.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QtGlobal>

#include <xcb/shape.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <string>
#include <unordered_map>

namespace glimmets {

namespace {

constexpr std::uint32_t allDesktops = 0xFFFFFFFF;

}  // namespace

class X11PanelWindowServer::Impl final : public QAbstractNativeEventFilter {
public:
    explicit Impl(xcb_connection_t* connection) : connection_(connection) {
        netWmDesktop_ = intern("_NET_WM_DESKTOP");
        netWmState_ = intern("_NET_WM_STATE");
        sticky_ = intern("_NET_WM_STATE_STICKY");
        skipTaskbar_ = intern("_NET_WM_STATE_SKIP_TASKBAR");
        skipPager_ = intern("_NET_WM_STATE_SKIP_PAGER");
        netSupported_ = intern("_NET_SUPPORTED");
        netRestackWindow_ = intern("_NET_RESTACK_WINDOW");
        netCurrentDesktop_ = intern("_NET_CURRENT_DESKTOP");
        root_ = X11Connection::rootWindow(connection_);
        readWindowManagerHints();
        const xcb_query_extension_reply_t* shape = xcb_get_extension_data(connection_, &xcb_shape_id);
        hasShape_ = shape && shape->present;
        if (auto* app = QCoreApplication::instance()) app->installNativeEventFilter(this);
        if (auto* dispatcher = QAbstractEventDispatcher::instance()) {
            aboutToBlock_ =
                QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [this] { flushPending(); });
        }
    }

    ~Impl() override {
        QObject::disconnect(aboutToBlock_);
        if (auto* app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
    }

    void registerPanel(xcb_window_t id, PanelQueries queries) {
        Panel panel;
        panel.queries = std::move(queries);
        // The event mask Qt chose, read once: the quiet mask is the same without structure notifications.
        const X11Reply<xcb_get_window_attributes_reply_t> reply(
            xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, id), nullptr));
        panel.loudMask = reply ? reply->your_event_mask : 0;
        windows_[id] = std::move(panel);
    }

    void unregisterPanel(xcb_window_t id) { windows_.erase(id); }

    void move(xcb_window_t id, QPoint native) {
        const std::array<std::uint32_t, 2> values{static_cast<std::uint32_t>(native.x()),
                                                  static_cast<std::uint32_t>(native.y())};
        xcb_configure_window(connection_, id, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values.data());
        if (auto found = windows_.find(id); found != windows_.end()) found->second.remember(native);
        ++moves_;
        pendingFlush_ = true;
    }

    void prepareForShow(xcb_window_t id) {
        const auto found = windows_.find(id);
        const std::uint32_t desktop = found != windows_.end() ? found->second.desktop : allDesktops;
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, id, netWmDesktop_, XCB_ATOM_CARDINAL, 32, 1, &desktop);
        // Set while unmapped; Qt adds its own states to what it finds when it maps the window.
        std::vector<xcb_atom_t> states{skipTaskbar_, skipPager_};
        if (desktop == allDesktops) states.insert(states.begin(), sticky_);
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, id, netWmState_, XCB_ATOM_ATOM, 32,
                            static_cast<std::uint32_t>(states.size()), states.data());
        if (found != windows_.end()) {
            found->second.awaitingMap = true;
            setLoud(id, found->second, true);
        }
        pendingFlush_ = true;
    }

    void prepareForHide(xcb_window_t id) {
        if (auto found = windows_.find(id); found != windows_.end()) {
            found->second.awaitingMap = false;
            setLoud(id, found->second, true);
        }
    }

    void prepareForResize(xcb_window_t id, QPoint native, std::optional<QSize> newSize) {
        auto found = windows_.find(id);
        if (found == windows_.end()) return;
        found->second.remember(native);
        // Only a new size must reach Qt; a move to a remembered position is answered like any other.
        if (!newSize) return;
        found->second.awaitedSize = *newSize;
        setLoud(id, found->second, true);
    }

    void restack(xcb_window_t id, xcb_window_t sibling, bool above) {
        if (sibling == XCB_WINDOW_NONE || sibling == id) return;
        const std::uint32_t mode = above ? XCB_STACK_MODE_ABOVE : XCB_STACK_MODE_BELOW;
        if (windowManagerRestacks_) {
            // The window manager stacks the frames it put around both windows; a configure request could
            // not name those as siblings.
            sendToRoot(id, netRestackWindow_, {1 /* asked by an application */, sibling, mode});
        } else {
            if (windowManagerIgnoresRestacks_ && !restackApproximationLogged_) {
                restackApproximationLogged_ = true;
                qInfo("The window manager does not restack windows on request; a creature hidden behind a partner "
                      "may show through it.");
            }
            const std::array<std::uint32_t, 2> values{sibling, mode};
            xcb_configure_window(connection_, id, XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE,
                                 values.data());
        }
        ++restacks_;
        pendingFlush_ = true;
    }

    void setWorkspace(xcb_window_t id, bool visible, std::optional<std::uint64_t> ofWindow) {
        const auto found = windows_.find(id);
        if (found == windows_.end()) return;
        // Asked only when a creature takes or leaves a window's workspace: a round trip is fine here.
        const std::uint32_t desktop = ofWindow ? desktopOf(static_cast<xcb_window_t>(*ofWindow)) : allDesktops;
        if (desktop == found->second.desktop) return;
        found->second.desktop = desktop;
        const bool sticky = desktop == allDesktops;
        if (visible && windowManagerDesktops_) {
            // The window manager owns the properties of a mapped window: ask it.
            // Unstuck before it is given one workspace; given every workspace before it is stuck again.
            if (!sticky) sendToRoot(id, netWmState_, {0, sticky_, 0, 1});
            sendToRoot(id, netWmDesktop_, {desktop, 1});
            if (sticky) sendToRoot(id, netWmState_, {1, sticky_, 0, 1});
        } else {
            xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, id, netWmDesktop_, XCB_ATOM_CARDINAL, 32, 1,
                                &desktop);
            setState(id, sticky_, sticky);
        }
        pendingFlush_ = true;
    }

    QRegion applySilhouette(xcb_window_t id, const std::vector<QRect>& rectangles, bool acceptsInput) {
        if (!hasShape_) return {};
        std::vector<xcb_rectangle_t> rects;
        rects.reserve(rectangles.size());
        for (const QRect& r : rectangles) {
            rects.push_back({static_cast<std::int16_t>(r.x()), static_cast<std::int16_t>(r.y()),
                             static_cast<std::uint16_t>(r.width()), static_cast<std::uint16_t>(r.height())});
        }
        const auto count = static_cast<std::uint32_t>(rects.size());
        xcb_shape_rectangles(connection_, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_YX_BANDED, id, 0, 0,
                             acceptsInput ? count : 0, rects.data());
        pendingFlush_ = true;
        const auto found = windows_.find(id);
        Panel* panel = found != windows_.end() ? &found->second : nullptr;
        if (compositorRunning()) {
            xcb_shape_mask(connection_, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, id, 0, 0, XCB_NONE);
            if (panel) panel->outline.reset();
            return {};
        }
        // What a new outline uncovers is already drawn in the panel's image. Its exposure would wake the
        // app and have the toolkit send that part again after a round trip: instead the server keeps it back
        // (grabbed, so that no other client's exposure of the panel is lost meanwhile) and the caller sends
        // the uncovered part once. Not until the panel is shown: its first exposure must reach the toolkit,
        // which paints only after it.
        const bool keepBack = panel && !panel->awaitingMap && panel->queries.isVisible && panel->queries.isVisible();
        QRegion uncovered;
        const std::uint32_t mask = panel ? panel->mask() : 0;
        if (keepBack) {
            QRegion outline;
            outline.setRects(rectangles.data(), static_cast<int>(rectangles.size()));
            uncovered = panel->outline ? outline.subtracted(*panel->outline) : outline;
            panel->outline = std::move(outline);
            const std::uint32_t unexposed = mask & ~std::uint32_t{XCB_EVENT_MASK_EXPOSURE};
            xcb_grab_server(connection_);
            xcb_change_window_attributes(connection_, id, XCB_CW_EVENT_MASK, &unexposed);
        } else if (panel) {
            panel->outline.reset();
        }
        xcb_shape_rectangles(connection_, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_YX_BANDED, id, 0,
                             0, count, rects.data());
        if (keepBack) {
            xcb_change_window_attributes(connection_, id, XCB_CW_EVENT_MASK, &mask);
            xcb_ungrab_server(connection_);
        }
        return uncovered;
    }

    std::optional<QRect> serverGeometry(xcb_window_t id) {
        xcb_flush(connection_);
        const X11Reply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, id), nullptr));
        if (!geometry) return std::nullopt;
        const X11Reply<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
            connection_, xcb_translate_coordinates(connection_, id, geometry->root, 0, 0), nullptr));
        if (!origin) return std::nullopt;
        return QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
    }

    std::optional<std::vector<QRect>> serverInputShape(xcb_window_t id) {
        if (!hasShape_) return std::nullopt;
        xcb_flush(connection_);
        const X11Reply<xcb_shape_get_rectangles_reply_t> reply(xcb_shape_get_rectangles_reply(
            connection_, xcb_shape_get_rectangles(connection_, id, XCB_SHAPE_SK_INPUT), nullptr));
        if (!reply) return std::nullopt;
        std::vector<QRect> rects;
        const xcb_rectangle_t* r = xcb_shape_get_rectangles_rectangles(reply.get());
        for (int i = 0; i < xcb_shape_get_rectangles_rectangles_length(reply.get()); ++i) {
            rects.emplace_back(r[i].x, r[i].y, r[i].width, r[i].height);
        }
        return rects;
    }

    void flushPending() {
        if (!pendingFlush_) return;
        pendingFlush_ = false;
        xcb_flush(connection_);
        ++flushes_;
    }

    // Structure notifications of a panel reach Qt only around the changes Qt must hear of: its mapping,
    // its unmapping and its resizing. A notification of a move made here is kept from Qt (it would
    // answer with round trips); one that also changes the size goes on, marked as sent by a client so
    // that Qt takes the position as given.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        const auto type = event->response_type & 0x7f;
        if (type == XCB_PROPERTY_NOTIFY) {
            // A window manager came, went or was replaced: how it wants restacks may have changed.
            auto* property = reinterpret_cast<xcb_property_notify_event_t*>(event);
            if (property->window == root_ && property->atom == netSupported_) readWindowManagerHints();
            return false;
        }
        if (type == XCB_MAP_NOTIFY) {
            auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
            if (auto found = windows_.find(map->window); found != windows_.end()) {
                found->second.awaitingMap = false;
                quietWhenSettled(map->window, found->second);
            }
            return false;
        }
        if (type != XCB_CONFIGURE_NOTIFY || (event->response_type & 0x80)) return false;
        auto* configure = reinterpret_cast<xcb_configure_notify_event_t*>(event);
        auto found = windows_.find(configure->window);
        if (found == windows_.end()) return false;
        Panel& panel = found->second;
        const bool awaited = panel.awaitedSize && *panel.awaitedSize == QSize(configure->width, configure->height);
        if (awaited) panel.awaitedSize.reset();
        const bool ours = panel.wrote(QPoint(configure->x, configure->y));
        if (ours && !awaited && panel.queries.isPureMove &&
            panel.queries.isPureMove(QRect(configure->x, configure->y, configure->width, configure->height))) {
            return true;
        }
        if (ours) event->response_type |= 0x80;
        if (awaited) quietWhenSettled(configure->window, panel);
        return false;
    }

    std::uint64_t moves_ = 0;
    std::uint64_t restacks_ = 0;
    std::uint64_t flushes_ = 0;

private:
    struct Panel {
        PanelQueries queries;
        std::uint32_t loudMask = 0;
        bool loud = true;
        std::uint32_t mask() const {
            return loud ? loudMask : (loudMask & ~std::uint32_t{XCB_EVENT_MASK_STRUCTURE_NOTIFY});
        }
        bool awaitingMap = false;
        std::optional<QSize> awaitedSize;
        // The outline last set while exposures were kept back; none when unknown.
        std::optional<QRegion> outline;
        // The workspace it is shown on; every one by default.
        std::uint32_t desktop = allDesktops;
        // The last few positions written: notifications may lag a frame or two behind.
        std::array<QPoint, 4> recent{};
        std::size_t count = 0;
        std::size_t next = 0;

        void remember(QPoint p) {
            recent[next] = p;
            next = (next + 1) % recent.size();
            if (count < recent.size()) ++count;
        }
        bool wrote(QPoint p) const {
            for (std::size_t i = 0; i < count; ++i) {
                if (recent[i] == p) return true;
            }
            return false;
        }
    };

    void setLoud(xcb_window_t id, Panel& panel, bool loud) {
        if (panel.loud == loud) return;
        panel.loud = loud;
        const std::uint32_t mask = panel.mask();
        xcb_change_window_attributes(connection_, id, XCB_CW_EVENT_MASK, &mask);
        pendingFlush_ = true;
    }

    // Quiet once a shown panel has nothing left for Qt to hear; a hidden one stays loud for its next map.
    void quietWhenSettled(xcb_window_t id, Panel& panel) {
        if (panel.awaitingMap || panel.awaitedSize || !panel.queries.isVisible || !panel.queries.isVisible()) return;
        setLoud(id, panel, false);
    }

    xcb_atom_t intern(const std::string& name) { return X11Atoms::atom(connection_, name); }

    void readWindowManagerHints() {
        windowManagerRestacks_ = X11WindowManagerHints::isSupported(connection_, netRestackWindow_);
        // A manager that frames our windows but takes no restack request leaves sibling configures unanswered.
        windowManagerIgnoresRestacks_ =
            !windowManagerRestacks_ && X11WindowManagerHints::isSupported(connection_, intern("_NET_SUPPORTING_WM_CHECK"));
        windowManagerDesktops_ = X11WindowManagerHints::isSupported(connection_, netWmDesktop_);
    }

    std::optional<std::uint32_t> cardinal(xcb_window_t window, xcb_atom_t property) {
        const X11Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, property, XCB_ATOM_CARDINAL, 0, 1), nullptr));
        if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 ||
            xcb_get_property_value_length(reply.get()) < 4) {
            return std::nullopt;
        }
        return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    }

    // The workspace a window is on; the current one when it names none; all without workspaces.
    std::uint32_t desktopOf(xcb_window_t window) {
        if (const auto desktop = cardinal(window, netWmDesktop_)) return *desktop;
        return cardinal(root_, netCurrentDesktop_).value_or(allDesktops);
    }

    void sendToRoot(xcb_window_t window, xcb_atom_t type, std::initializer_list<std::uint32_t> data) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = type;
        std::size_t i = 0;
        for (auto it = data.begin(); it != data.end() && i < 5; ++it) message.data.data32[i++] = *it;
        xcb_send_event(connection_, 0, root_, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
    }

    // Adds or removes one state in the window's own property, keeping the others (Qt's among them).
    void setState(xcb_window_t window, xcb_atom_t state, bool on) {
        const X11Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, netWmState_, XCB_ATOM_ATOM, 0, 64), nullptr));
        std::vector<xcb_atom_t> states;
        if (reply && reply->type == XCB_ATOM_ATOM && reply->format == 32) {
            const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
            states.assign(atoms, atoms + xcb_get_property_value_length(reply.get()) / 4);
        }
        std::erase(states, state);
        if (on) states.insert(states.begin(), state);
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, netWmState_, XCB_ATOM_ATOM, 32,
                            static_cast<std::uint32_t>(states.size()), states.data());
    }

    // Asked at most every two seconds: a compositor can start or stop while the app runs.
    bool compositorRunning() {
        const auto now = std::chrono::steady_clock::now();
        if (compositorCheckedAt_ && now - *compositorCheckedAt_ < std::chrono::seconds(2)) return compositor_;
        compositorCheckedAt_ = now;
        compositor_ = X11Connection::compositingManagerRuns(connection_);
        return compositor_;
    }

    xcb_connection_t* connection_;
    QMetaObject::Connection aboutToBlock_;
    xcb_atom_t netWmDesktop_ = XCB_ATOM_NONE;
    xcb_atom_t netWmState_ = XCB_ATOM_NONE;
    xcb_atom_t sticky_ = XCB_ATOM_NONE;
    xcb_atom_t skipTaskbar_ = XCB_ATOM_NONE;
    xcb_atom_t skipPager_ = XCB_ATOM_NONE;
    xcb_atom_t netSupported_ = XCB_ATOM_NONE;
    xcb_atom_t netRestackWindow_ = XCB_ATOM_NONE;
    xcb_atom_t netCurrentDesktop_ = XCB_ATOM_NONE;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    bool windowManagerRestacks_ = false;
    bool windowManagerIgnoresRestacks_ = false;
    bool restackApproximationLogged_ = false;
    bool windowManagerDesktops_ = false;
    bool hasShape_ = false;
    bool pendingFlush_ = false;
    bool compositor_ = false;
    std::optional<std::chrono::steady_clock::time_point> compositorCheckedAt_;
    std::unordered_map<xcb_window_t, Panel> windows_;
};

namespace {
xcb_window_t native(std::uint64_t window) { return static_cast<xcb_window_t>(window); }
}  // namespace

X11PanelWindowServer::X11PanelWindowServer(xcb_connection_t* connection) : impl_(std::make_unique<Impl>(connection)) {}
X11PanelWindowServer::~X11PanelWindowServer() = default;

void X11PanelWindowServer::registerPanel(std::uint64_t window, PanelQueries queries) {
    impl_->registerPanel(native(window), std::move(queries));
}
void X11PanelWindowServer::unregisterPanel(std::uint64_t window) { impl_->unregisterPanel(native(window)); }
void X11PanelWindowServer::move(std::uint64_t window, QPoint deviceTopLeft) { impl_->move(native(window), deviceTopLeft); }
void X11PanelWindowServer::prepareForShow(std::uint64_t window) { impl_->prepareForShow(native(window)); }
void X11PanelWindowServer::prepareForHide(std::uint64_t window) { impl_->prepareForHide(native(window)); }
void X11PanelWindowServer::prepareForResize(std::uint64_t window, QPoint deviceTopLeft,
                                            std::optional<QSize> newDeviceSize) {
    impl_->prepareForResize(native(window), deviceTopLeft, newDeviceSize);
}
void X11PanelWindowServer::restack(std::uint64_t window, std::uint64_t relativeTo, bool above) {
    impl_->restack(native(window), native(relativeTo), above);
}
void X11PanelWindowServer::setWorkspace(std::uint64_t window, bool visible, std::optional<std::uint64_t> ofWindow) {
    impl_->setWorkspace(native(window), visible, ofWindow);
}
QRegion X11PanelWindowServer::applySilhouette(std::uint64_t window, const std::vector<QRect>& rectangles,
                                           bool acceptsInput) {
    return impl_->applySilhouette(native(window), rectangles, acceptsInput);
}
void X11PanelWindowServer::flushPending() { impl_->flushPending(); }
std::optional<QRect> X11PanelWindowServer::serverGeometry(std::uint64_t window) {
    return impl_->serverGeometry(native(window));
}
std::optional<std::vector<QRect>> X11PanelWindowServer::serverInputShape(std::uint64_t window) {
    return impl_->serverInputShape(native(window));
}
std::uint64_t X11PanelWindowServer::sentMoveCount() const { return impl_->moves_; }
std::uint64_t X11PanelWindowServer::sentRestackCount() const { return impl_->restacks_; }
std::uint64_t X11PanelWindowServer::flushCount() const { return impl_->flushes_; }

}  // namespace glimmets
