// The stacking of a peeking creature against a real X server. Window A of another application holds
// the creature, window B of a third comes over A: the server's stacking order (QueryTree) has the
// panel directly above A and below B; A brought forward some other way takes the panel along; a real
// click on the creature brings A above B with the panel right above it. The panel takes A's workspace
// while attached. Under a window manager that lists _NET_ACTIVE_WINDOW the click asks it, as a pager,
// to activate the window. Runs under a virtual X display from Tests/EndToEnd; skipped in the offscreen
// unit run.

#include "DesktopCoordinateSpace.h"
#include "Hosting/GlimmetSettings.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/Windowing/GlimmetPanelWindowSystem.h"
#include "X11/X11WindowElementControl.h"

#include "../WindowPhysics/X11OtherApplication.h"
#include "WindowPeekTestSupport.h"
#include "WindowingLaunchSupport.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <gtest/gtest.h>

#include <algorithm>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

#define REQUIRE_X11()                                                  \
    do {                                                               \
        ensureWidgetApplication();                                     \
        if (QGuiApplication::platformName() != "xcb") {                \
            if (expectX11()) FAIL() << "expected the xcb platform";    \
            GTEST_SKIP() << "needs an X server";                       \
        }                                                              \
    } while (false)

constexpr std::uint32_t allDesktops = 0xFFFFFFFF;

// Creature hosts on the display with the live window observation service and the display's window control.
struct LiveStackWorld : HostFixture {
    MacWindowObservationService service{
        {&notifications, WindowObservationQueue::makeThreadQueue(), std::make_shared<FakeGlobalPointerButtonSource>()}};
    std::vector<std::weak_ptr<GlimmetWindowController>> live;
    int samples = 0;

    LiveStackWorld() {
        GlimmetSettings(defaults).setWindowInteractionsEnabled(true);
        notifications.addObserver(std::string(macWindowObservationDidSample),
                                  [this](std::string_view, const void*) { ++samples; });
        service.useLiveDesktop();
        environment.windowObservation = &service;
        environment.windowElements = &applicationWindowElementControl();
        environment.roster.allControllers = [this] {
            std::vector<GlimmetWindowController*> hosts;
            for (const auto& weak : live) {
                if (auto host = weak.lock()) hosts.push_back(host.get());
            }
            return hosts;
        };
        service.start();
    }
    ~LiveStackWorld() { service.stop(); }

    PeekWorld::Peeker makePeeker() {
        auto model = std::make_unique<PeekingModel>();
        auto view = std::make_unique<PressableBlockView>();
        PeekWorld::Peeker made{nullptr, model.get(), view.get(), nullptr};
        made.controller = GlimmetWindowController::make(std::move(model), std::move(view), std::string("peeker"), 0, environment);
        made.peek = made.controller->companion<GlimmetWindowPeekCompanion>();
        live.push_back(made.controller);
        made.controller->show();
        return made;
    }

    bool listed(xcb_window_t window) const {
        const auto& snapshot = service.latestSnapshot();
        return snapshot && std::any_of(snapshot->windows.begin(), snapshot->windows.end(),
                                       [&](const ExternalWindowSnapshot& w) { return w.id.rawValue == window; });
    }
};

xcb_connection_t* app() { return X11Connection::application(); }

// The root's shown children as the server stacks them, bottom first (hidden ones stack nothing that
// can be seen).
std::vector<xcb_window_t> stack() {
    xcb_connection_t* c = app();
    GlimmetPanelWindowSystem::shared().flushPending();
    const X11Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(c, xcb_query_tree(c, X11Connection::rootWindow(c)), nullptr));
    if (!tree) return {};
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    std::vector<xcb_window_t> shown;
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        const X11Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), nullptr));
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE) shown.push_back(children[i]);
    }
    return shown;
}

// Samples in a row go by, while the creature peeks over a window that stands still, without a single
// configure or restack of any panel; false when that does not happen before the deadline.
bool settlesWithoutRequests(LiveStackWorld& world, int quietSamples) {
    auto& system = GlimmetPanelWindowSystem::shared();
    std::uint64_t moves = system.sentMoveCount();
    std::uint64_t restacks = system.sentRestackCount();
    int since = world.samples;
    return runEventsUntil(
        [&] {
            if (system.sentMoveCount() != moves || system.sentRestackCount() != restacks) {
                moves = system.sentMoveCount();
                restacks = system.sentRestackCount();
                since = world.samples;
            }
            return world.samples - since >= quietSamples;
        },
        5000);
}

long positionOf(const std::vector<xcb_window_t>& order, xcb_window_t window) {
    const auto found = std::find(order.begin(), order.end(), window);
    return found == order.end() ? -1 : static_cast<long>(found - order.begin());
}

// `upper` lies directly on `lower` in the stacking order.
bool directlyAbove(xcb_window_t upper, xcb_window_t lower) {
    const auto order = stack();
    const long l = positionOf(order, lower);
    return l >= 0 && positionOf(order, upper) == l + 1;
}

bool above(xcb_window_t upper, xcb_window_t lower) {
    const auto order = stack();
    return positionOf(order, upper) > positionOf(order, lower) && positionOf(order, lower) >= 0;
}

std::optional<std::uint32_t> cardinal(xcb_window_t window, const char* name) {
    xcb_connection_t* c = app();
    const X11Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, X11Atoms::atom(c, name), XCB_ATOM_CARDINAL, 0, 1), nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4) return std::nullopt;
    return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
}

bool hasState(xcb_window_t window, const char* state) {
    xcb_connection_t* c = app();
    const X11Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, X11Atoms::atom(c, "_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 64), nullptr));
    if (!reply || reply->format != 32) return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::find(atoms, atoms + count, X11Atoms::atom(c, state)) != atoms + count;
}

xcb_window_t focusedWindow() {
    xcb_connection_t* c = app();
    const X11Reply<xcb_get_input_focus_reply_t> reply(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    return reply ? reply->focus : xcb_window_t{XCB_WINDOW_NONE};
}

xcb_window_t idOf(GlimmetPanel& panel) { return static_cast<xcb_window_t>(panel.windowNumber()); }

// A real click of the first button at a point of the creature's body, through the X server.
bool clickOn(GlimmetPanel& panel) {
    const DesktopRect frame = panel.frame();
    const QPoint at = DesktopCoordinateSpace(QRectF(QGuiApplication::primaryScreen()->geometry()))
                          .toQt(DesktopPoint{frame.midX(), frame.y + frame.height * 0.4})
                          .toPoint();
    QProcess xdotool;
    xdotool.start("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
    if (!xdotool.waitForStarted()) return false;
    return runEventsUntil([&] { return xdotool.state() == QProcess::NotRunning; }, 8000) && xdotool.exitCode() == 0;
}

// Client messages sent to the root window, seen over a connection of its own (as a window manager
// sees them, without redirecting anything).
class RootMessages {
public:
    RootMessages() {
        connection_ = xcb_connect(nullptr, nullptr);
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, X11Connection::rootWindow(connection_), XCB_CW_EVENT_MASK, &mask);
        std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }
    ~RootMessages() { xcb_disconnect(connection_); }

    // The messages of this type received so far, about one window when given: window and the five values.
    struct Message {
        xcb_window_t window;
        std::array<std::uint32_t, 5> data;
    };
    std::vector<Message> of(const char* type, xcb_window_t about = XCB_WINDOW_NONE) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
                Message m{message->window, {}};
                std::copy_n(message->data.data32, 5, m.data.begin());
                received_.emplace_back(message->type, m);
            }
            std::free(event);
        }
        std::vector<Message> result;
        const xcb_atom_t wanted = X11Atoms::atom(connection_, type);
        for (const auto& [t, m] : received_) {
            if (t == wanted && (about == XCB_WINDOW_NONE || m.window == about)) result.push_back(m);
        }
        return result;
    }

private:
    xcb_connection_t* connection_ = nullptr;
    std::vector<std::pair<xcb_atom_t, Message>> received_;
};

// Notes when the application's connection has seen the root's list of window-manager hints change.
struct SupportedHintsWatch final : QAbstractNativeEventFilter {
    bool seen = false;
    SupportedHintsWatch() { QCoreApplication::instance()->installNativeEventFilter(this); }
    ~SupportedHintsWatch() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
        auto* property = reinterpret_cast<xcb_property_notify_event_t*>(event);
        if (property->atom == X11Atoms::atom(app(), "_NET_SUPPORTED")) seen = true;
        return false;
    }
};

}  // namespace

TEST(WindowPeekStackingX11, ThePanelStaysDirectlyAboveItsWindowUnderAnotherAndAClickBringsTheWindowForward) {
    REQUIRE_X11();
    OtherApplication other;
    ASSERT_TRUE(other.ok());
    // A holds the creature on its top edge; B, of another application, overlaps A's lower part only, so
    // the creature stays in sight (and clickable) while B is in front of A.
    const xcb_window_t b = other.create({.root = QRect(560, 380, 420, 300), .pid = 40021, .windowClass = "Bravo", .desktop = 0});
    const xcb_window_t a = other.create({.root = QRect(300, 250, 400, 300), .pid = 40020, .windowClass = "Alpha", .desktop = 0});
    LiveStackWorld world;
    ASSERT_TRUE(runEventsUntil([&] { return world.listed(a) && world.listed(b); })) << "the service sees both windows";

    auto p = world.makePeeker();
    GlimmetPanel& panel = p.controller->panel();
    const xcb_window_t peek = idOf(panel);
    ASSERT_TRUE(runEventsUntil([&] { return positionOf(stack(), peek) >= 0; }));
    ASSERT_TRUE(above(peek, a)) << "a new panel is shown on top";
    ASSERT_TRUE(p.controller->windowPeekMenuCanAttach());
    p.controller->attachWindowPeekToFocusedWindow(WindowEdgeKind::top);
    ASSERT_TRUE(p.controller->isWindowPeekAttached());
    ASSERT_EQ(p.peek->hold()->windowID.rawValue, a);
    EXPECT_TRUE(runEventsUntil([&] { return directlyAbove(peek, a); })) << "just above its window";
    EXPECT_EQ(cardinal(peek, "_NET_WM_DESKTOP"), 0u) << "on A's workspace";
    EXPECT_FALSE(hasState(peek, "_NET_WM_STATE_STICKY"));
    // Nothing moves: the samples go on at the follow cadence and send the server nothing.
    EXPECT_TRUE(settlesWithoutRequests(world, 8));
    EXPECT_TRUE(directlyAbove(peek, a));

    // B comes over A: the panel is covered with A, directly above it and below B, at the normal level.
    other.raise(b);
    EXPECT_TRUE(runEventsUntil([&] { return p.peek->isUnderAnotherApp(); }, 3000));
    EXPECT_TRUE(directlyAbove(peek, a));
    EXPECT_TRUE(directlyAbove(b, peek));
    EXPECT_FALSE(panel.isFloatingLevel());

    // A is brought forward some other way: the next sample orders the panel once, just above A again.
    other.raise(a);
    EXPECT_TRUE(runEventsUntil([&] { return !p.peek->isUnderAnotherApp() && directlyAbove(peek, a); }, 3000));
    EXPECT_TRUE(above(a, b));
    EXPECT_TRUE(panel.isFloatingLevel());

    // B over A again, then a click on the creature: A comes above B, focused, with the panel right above it.
    other.raise(b);
    ASSERT_TRUE(runEventsUntil([&] { return p.peek->isUnderAnotherApp() && directlyAbove(b, peek); }, 3000));
    ASSERT_TRUE(runEventsUntil([&] { return !panel.silhouette().empty(); })) << "the creature takes clicks";
    const int orders = p.peek->orders();
    ASSERT_TRUE(clickOn(panel));
    EXPECT_TRUE(runEventsUntil([&] { return p.peek->orders() > orders; }, 3000)) << "the click reached the creature";
    EXPECT_TRUE(runEventsUntil([&] { return above(a, b) && directlyAbove(peek, a); }, 3000));
    EXPECT_EQ(focusedWindow(), a);
    EXPECT_EQ(p.model->clicks, 0) << "used up by the window";
    EXPECT_FALSE(p.peek->isUnderAnotherApp());
    EXPECT_TRUE(panel.isFloatingLevel());

    // Let go: on every workspace again.
    p.controller->detachWindowPeek();
    EXPECT_EQ(cardinal(peek, "_NET_WM_DESKTOP"), allDesktops);
    EXPECT_TRUE(hasState(peek, "_NET_WM_STATE_STICKY"));
}

TEST(WindowPeekStackingX11, UnderAWindowManagerTheClickAndTheWorkspaceAreAskedOfIt) {
    REQUIRE_X11();
    OtherApplication other;
    ASSERT_TRUE(other.ok());
    const xcb_window_t a = other.create({.root = QRect(300, 250, 400, 300), .pid = 40030, .windowClass = "Alpha", .desktop = 2});
    const xcb_window_t a2 = other.create({.root = QRect(800, 250, 300, 200), .pid = 40030, .windowClass = "Alpha", .desktop = 2});
    other.setRootCardinal("_NET_CURRENT_DESKTOP", 2);
    LiveStackWorld world;
    ASSERT_TRUE(runEventsUntil([&] { return world.listed(a) && world.listed(a2); }));
    auto p = world.makePeeker();
    const xcb_window_t peek = idOf(p.controller->panel());
    ASSERT_TRUE(runEventsUntil([&] { return positionOf(stack(), peek) >= 0; }));

    // A window manager announces that it activates windows and moves them between workspaces (but not
    // that it restacks: panels are still stacked by the server here).
    RootMessages messages;
    {
        SupportedHintsWatch watch;
        xcb_connection_t* c = app();
        other.setRoot("_NET_SUPPORTED", XCB_ATOM_ATOM,
                      {X11Atoms::atom(c, "_NET_ACTIVE_WINDOW"), X11Atoms::atom(c, "_NET_WM_DESKTOP"),
                       X11Atoms::atom(c, "_NET_WM_STATE")});
        ASSERT_TRUE(runEventsUntil([&] { return watch.seen; }));
    }

    // Attached to a2 (the focused window), the shown panel asks for a2's workspace: unstuck, then desktop 2.
    p.controller->attachWindowPeekToFocusedWindow(WindowEdgeKind::top);
    ASSERT_TRUE(p.controller->isWindowPeekAttached());
    ASSERT_EQ(p.peek->hold()->windowID.rawValue, a2);
    GlimmetPanelWindowSystem::shared().flushPending();
    ASSERT_TRUE(runEventsUntil([&] { return !messages.of("_NET_WM_DESKTOP", peek).empty(); }));
    const auto state = messages.of("_NET_WM_STATE", peek);
    ASSERT_EQ(state.size(), 1u);
    EXPECT_EQ(state[0].window, peek);
    EXPECT_EQ(state[0].data[0], 0u) << "remove";
    EXPECT_EQ(state[0].data[1], X11Atoms::atom(app(), "_NET_WM_STATE_STICKY"));
    const auto desktop = messages.of("_NET_WM_DESKTOP", peek);
    EXPECT_EQ(desktop[0].window, peek);
    EXPECT_EQ(desktop[0].data[0], 2u);

    // The click: every shown window of A's application is activated back to front, a2 last but one, then
    // a2 itself, each as a pager asks (source 2).
    ASSERT_TRUE(runEventsUntil([&] { return !p.controller->panel().silhouette().empty(); }));
    ASSERT_TRUE(clickOn(p.controller->panel()));
    ASSERT_TRUE(runEventsUntil([&] { return messages.of("_NET_ACTIVE_WINDOW").size() >= 3; }, 3000));
    const auto activations = messages.of("_NET_ACTIVE_WINDOW");
    ASSERT_EQ(activations.size(), 3u);
    EXPECT_EQ(activations[0].window, a) << "A's application, back to front";
    EXPECT_EQ(activations[1].window, a2);
    EXPECT_EQ(activations[2].window, a2) << "then the held window is raised";
    for (const auto& m : activations) EXPECT_EQ(m.data[0], 2u) << "as a pager";
    EXPECT_EQ(p.model->clicks, 0);

    // Let go: every workspace, then stuck again.
    p.controller->detachWindowPeek();
    GlimmetPanelWindowSystem::shared().flushPending();
    ASSERT_TRUE(runEventsUntil([&] { return messages.of("_NET_WM_DESKTOP", peek).size() == 2; }));
    EXPECT_EQ(messages.of("_NET_WM_DESKTOP", peek)[1].data[0], allDesktops);
    ASSERT_EQ(messages.of("_NET_WM_STATE", peek).size(), 2u);
    EXPECT_EQ(messages.of("_NET_WM_STATE", peek)[1].data[0], 1u) << "add";

    // The window manager goes: the application hears of it before the next case.
    SupportedHintsWatch watch;
    other.setRoot("_NET_SUPPORTED", XCB_ATOM_ATOM, {});
    EXPECT_TRUE(runEventsUntil([&] { return watch.seen; }));
}

#undef REQUIRE_X11
