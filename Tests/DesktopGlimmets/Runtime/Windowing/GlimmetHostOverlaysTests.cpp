// A creature's speech bubble on a virtual X display (Tests/EndToEnd/host_overlays.sh): the X server's
// stacking order has the bubble directly above the creature, the bubble can be ordered against another
// application's window by its number, a click on the bubble reaches the window below it, and re-showing
// an unchanged bubble sends the server nothing; a panel whose outline grows shows what it uncovers
// without an exposure. Left out of the offscreen unit run (the suite ends in X11).

#include "DesktopCoordinateSpace.h"
#include "Foundation/PreferencesSuite.h"
#include "Runtime/Windowing/GlimmetPanelWindowSystem.h"
#include "Runtime/Windowing/GlimmetSpeechBubbleCompanion.h"
#include "X11/X11Connection.h"

#include "OverlayTestSupport.h"
#include "WindowingTestSupport.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

bool expectX11() { return qEnvironmentVariableIntValue("GLIMMETS_EXPECT_X11") == 1; }

// Runs the event loop in short naps, so that it goes idle (and sends what is queued) as in the app.
void nap() {
    QEventLoop loop;
    QTimer::singleShot(5, &loop, &QEventLoop::quit);
    loop.exec();
}

// Returns once the server has handled every request the app has sent. The stacking checks that
// follow it run no event loop, so no frame tick can restack the bubble before they look.
void serverRoundTrip() {
    xcb_connection_t* connection = X11Connection::application();
    X11Reply<xcb_get_input_focus_reply_t>(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

bool spinUntil(const std::function<bool()>& condition, int milliseconds = 4000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds) nap();
    return condition();
}

QRect qtRect(const DesktopRect& rect) {
    return DesktopCoordinateSpace(QRectF(QGuiApplication::primaryScreen()->geometry())).toQt(rect).toRect();
}

xcb_window_t idOf(const GlimmetPanel& panel) { return static_cast<xcb_window_t>(panel.windowNumber()); }

// Another client of the X server: it owns "another application's" window, reads the stacking order,
// hears button presses on its window and the requests sent to the window manager through the root, and
// can pose as a window manager by what it writes on the root.
class OtherClient {
public:
    OtherClient() : connection_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(connection_)) return;
        screen_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root(), XCB_CW_EVENT_MASK, &mask);
        sync();
    }
    ~OtherClient() { xcb_disconnect(connection_); }

    bool connected() const { return screen_ != nullptr; }
    xcb_window_t root() const { return screen_->root; }

    xcb_atom_t atom(const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return atom;
    }

    // A mapped window at a rectangle in Qt global coordinates that hears button presses.
    xcb_window_t makeWindow(const QRect& rect) {
        const xcb_window_t window = xcb_generate_id(connection_);
        const std::uint32_t values[] = {screen_->white_pixel, XCB_EVENT_MASK_BUTTON_PRESS};
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, root(), static_cast<std::int16_t>(rect.x()),
                          static_cast<std::int16_t>(rect.y()), static_cast<std::uint16_t>(rect.width()),
                          static_cast<std::uint16_t>(rect.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          screen_->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
        xcb_map_window(connection_, window);
        sync();
        return window;
    }

    // The root's children from the bottom of the stack to the top.
    std::vector<xcb_window_t> stacking() {
        std::vector<xcb_window_t> children;
        xcb_query_tree_reply_t* reply = xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root()), nullptr);
        if (!reply) return children;
        const xcb_window_t* first = xcb_query_tree_children(reply);
        children.assign(first, first + xcb_query_tree_children_length(reply));
        std::free(reply);
        return children;
    }
    // Where a window stands in the stack; -1 when it is not a child of the root.
    int level(xcb_window_t window) {
        const auto all = stacking();
        const auto found = std::find(all.begin(), all.end(), window);
        return found == all.end() ? -1 : static_cast<int>(found - all.begin());
    }

    bool isMapped(xcb_window_t window) {
        xcb_get_window_attributes_reply_t* reply =
            xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window), nullptr);
        const bool mapped = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(reply);
        return mapped;
    }

    // The root's child under the pointer, as the server decides it for input.
    xcb_window_t windowUnderPointer() {
        xcb_query_pointer_reply_t* reply =
            xcb_query_pointer_reply(connection_, xcb_query_pointer(connection_, root()), nullptr);
        const xcb_window_t child = reply ? reply->child : xcb_window_t{XCB_WINDOW_NONE};
        std::free(reply);
        return child;
    }

    void setSupported(const std::vector<xcb_atom_t>& hints) {
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, root(), atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, 32,
                            static_cast<std::uint32_t>(hints.size()), hints.data());
        sync();
    }
    void clearSupported() {
        xcb_delete_property(connection_, root(), atom("_NET_SUPPORTED"));
        sync();
    }

    struct Heard {
        std::vector<xcb_window_t> presses;  // windows that got a button press
        std::vector<xcb_client_message_event_t> messages;
    };
    // What reached this client until `enough` holds or the time is up, while the application's event
    // loop runs.
    Heard listen(const std::function<bool(const Heard&)>& enough, int milliseconds) {
        Heard heard;
        QElapsedTimer timer;
        timer.start();
        while (!enough(heard) && timer.elapsed() < milliseconds) {
            nap();
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                const auto type = event->response_type & 0x7f;
                if (type == XCB_BUTTON_PRESS) {
                    heard.presses.push_back(reinterpret_cast<xcb_button_press_event_t*>(event)->event);
                }
                if (type == XCB_CLIENT_MESSAGE) {
                    heard.messages.push_back(*reinterpret_cast<xcb_client_message_event_t*>(event));
                }
                std::free(event);
            }
        }
        return heard;
    }

    // The colour the screen shows at a point of the root, as 0xRRGGBB.
    std::uint32_t pixel(QPoint at) {
        xcb_get_image_reply_t* reply = xcb_get_image_reply(
            connection_,
            xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root(), static_cast<std::int16_t>(at.x()),
                          static_cast<std::int16_t>(at.y()), 1, 1, ~0u),
            nullptr);
        std::uint32_t colour = 0;
        if (reply && xcb_get_image_data_length(reply) >= 4) {
            std::memcpy(&colour, xcb_get_image_data(reply), 4);
        }
        std::free(reply);
        return colour & 0xFFFFFF;
    }

    // A round trip: the server has handled everything this client sent.
    void sync() { std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr)); }

private:
    xcb_connection_t* connection_;
    xcb_screen_t* screen_ = nullptr;
};

// The requests the application's own connection sends while `work` runs (none of them waits).
unsigned requestsSentDuring(const std::function<void()>& work) {
    xcb_connection_t* connection = X11Connection::application();
    const xcb_get_input_focus_cookie_t before = xcb_get_input_focus(connection);
    work();
    const xcb_get_input_focus_cookie_t after = xcb_get_input_focus(connection);
    xcb_discard_reply(connection, before.sequence);
    xcb_discard_reply(connection, after.sequence);
    return after.sequence - before.sequence - 1;
}

// One block of a colour, where the test puts it.
class PlacedBlockView : public GlimmetContentView {
public:
    QRect block;
    static constexpr QRgb colour = 0xC85A28;
    DesktopSize preferredSize() const override { return {100, 80}; }
    void applyBehavior(const GlimmetBehavior&) override {}

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(block, QColor(colour)); }
};

// Counts the exposures that reach the toolkit's window.
struct ExposureCounter : QObject {
    int exposures = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Expose) ++exposures;
        return false;
    }
};

struct Desk {
    InMemoryPreferencesSuite defaults;
    QtGlimmetScreenSource screens;
    GlimmetDisplayClock clock;
    GlimmetNotificationCenter notifications;
    MacDockGeometryProbe probe{screens, GlimmetDisplayClock::systemEnvironment().uptime};
    GlimmetHostEnvironment environment{defaults, screens, probe, clock, notifications};
    StubBubbleRow row;
    std::shared_ptr<GlimmetWindowController> controller;
    GlimmetSpeechBubbleCompanion* bubbles = nullptr;

    Desk() {
        controller = GlimmetWindowController::make(std::make_unique<FallingModel>(), std::make_unique<BlockView>(),
                                                   std::string("e2e-talker"), 0, environment);
        auto companion = std::make_unique<GlimmetSpeechBubbleCompanion>(row.row());
        bubbles = companion.get();
        controller->addCompanion(std::move(companion));
        const DesktopRect visible = screens.mainScreen()->visibleFrame;
        controller->applyFrame({visible.minX() + 300, visible.minY()}, controller->preferredSize());
    }
    GlimmetPanel& creature() { return controller->panel(); }
    StubBubbleOverlay& bubble() { return *stubBubble(*bubbles); }
};

}  // namespace

TEST(GlimmetHostOverlaysX11, ABubbleStandsDirectlyAboveItsCreatureAndClicksOnItReachTheWindowBelow) {
    ensureWidgetApplication();
    if (!expectX11()) GTEST_SKIP() << "needs a virtual X display";
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    ASSERT_TRUE(GlimmetPanelWindowSystem::shared().isX11());
    OtherClient other;
    ASSERT_TRUE(other.connected());
    Desk desk;

    // Another application's window where the bubble will stand, there before the creature.
    const DesktopRect bubbleFrame = StubBubbleOverlay::frameAbove(desk.creature().frame());
    const xcb_window_t below = other.makeWindow(qtRect(bubbleFrame).adjusted(-40, -40, 40, 40));
    desk.controller->show();
    desk.controller->syncViewFromBehavior();
    ASSERT_NE(desk.bubbles->overlay(), nullptr);
    const xcb_window_t creature = idOf(desk.creature());
    const xcb_window_t bubble = idOf(desk.bubble().panel());
    ASSERT_TRUE(spinUntil([&] { return other.isMapped(creature) && other.isMapped(bubble); }));
    EXPECT_TRUE(spinUntil([&] { return other.level(bubble) == other.level(creature) + 1; }));

    // Raised over its bubble, the creature gets it back directly above at the next sync.
    desk.creature().orderFront();
    serverRoundTrip();
    ASSERT_GT(other.level(creature), other.level(bubble));
    desk.controller->syncViewFromBehavior();
    EXPECT_TRUE(spinUntil([&] { return other.level(bubble) == other.level(creature) + 1; }));

    // Ordered by number against another application's window, then back above its creature.
    desk.bubble().panel().order(GlimmetWindowOrdering::below, below);
    serverRoundTrip();
    EXPECT_EQ(other.level(bubble), other.level(below) - 1);
    desk.controller->syncViewFromBehavior();
    EXPECT_TRUE(spinUntil([&] { return other.level(bubble) == other.level(creature) + 1; }));
    ASSERT_GT(other.level(bubble), other.level(below));

    // The bubble takes no input: a click on its middle lands on the window below.
    const auto shape = GlimmetPanelWindowSystem::shared().serverInputShape(&desk.bubble().panel());
    ASSERT_TRUE(shape);
    EXPECT_TRUE(shape->empty());
    const auto server = GlimmetPanelWindowSystem::shared().serverGeometry(&desk.bubble().panel());
    ASSERT_TRUE(server);
    EXPECT_EQ(*server, qtRect(desk.bubble().panel().frame()));
    const QPoint middle = server->center();
    QProcess xdotool;
    xdotool.start("xdotool", {"mousemove", QString::number(middle.x()), QString::number(middle.y()), "click", "1"});
    ASSERT_TRUE(xdotool.waitForStarted());
    ASSERT_TRUE(spinUntil([&] { return xdotool.state() == QProcess::NotRunning; }, 8000));
    EXPECT_EQ(other.windowUnderPointer(), below);
    const auto heard = other.listen([](const OtherClient::Heard& h) { return !h.presses.empty(); }, 4000);
    EXPECT_EQ(heard.presses, std::vector<xcb_window_t>{below});
}

TEST(GlimmetHostOverlaysX11, AnUnchangedBubbleCostsNoRequestAndAWindowManagerIsAskedToRestackWhenItOffersTo) {
    ensureWidgetApplication();
    if (!expectX11()) GTEST_SKIP() << "needs a virtual X display";
    OtherClient other;
    ASSERT_TRUE(other.connected());
    Desk desk;
    desk.controller->show();
    desk.controller->syncViewFromBehavior();
    const xcb_window_t creature = idOf(desk.creature());
    const xcb_window_t bubble = idOf(desk.bubble().panel());
    ASSERT_TRUE(spinUntil([&] { return other.isMapped(bubble) && other.level(bubble) == other.level(creature) + 1; }));
    ASSERT_TRUE(spinUntil([&] {
        return desk.bubble().view().paints > 0 && !desk.bubble().panel().silhouette().empty();
    }));

    const int paints = desk.bubble().view().paints;
    ASSERT_GT(paints, 0);
    const DesktopPoint origin = desk.creature().frame().origin();
    const unsigned sent = requestsSentDuring([&] {
        for (int i = 0; i < 10; ++i) {
            desk.controller->syncViewFromBehavior();
            desk.controller->applyFrame(origin, desk.controller->preferredSize());
        }
    });
    EXPECT_EQ(sent, 0u);
    for (int i = 0; i < 10; ++i) nap();  // a repaint would have happened by now
    EXPECT_EQ(desk.bubble().view().paints, paints);

    // A window manager that lists _NET_RESTACK_WINDOW is asked through the root instead.
    const xcb_atom_t restack = other.atom("_NET_RESTACK_WINDOW");
    other.setSupported({restack});
    std::vector<xcb_client_message_event_t> asked;
    QElapsedTimer timer;
    timer.start();
    while (asked.empty() && timer.elapsed() < 4000) {
        desk.creature().orderFront();
        desk.controller->syncViewFromBehavior();
        const auto heard = other.listen([](const OtherClient::Heard& h) { return !h.messages.empty(); }, 50);
        for (const auto& message : heard.messages) {
            if (message.type == restack) asked.push_back(message);
        }
    }
    other.clearSupported();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front().window, bubble);
    EXPECT_EQ(asked.front().format, 32);
    EXPECT_EQ(asked.front().data.data32[0], 1u) << "an application asks";
    EXPECT_EQ(asked.front().data.data32[1], creature);
    EXPECT_EQ(asked.front().data.data32[2], std::uint32_t{XCB_STACK_MODE_ABOVE});

    // Without it again, the bubble is restacked directly.
    EXPECT_TRUE(spinUntil([&] {
        desk.creature().orderFront();
        desk.controller->syncViewFromBehavior();
        other.sync();
        return other.level(bubble) == other.level(creature) + 1;
    }));
}

// Without a compositor the panel's outline is its drawing: when it grows, what it uncovers shows the new
// drawing at once, and the server's exposure of it never reaches the toolkit (which would wake the app
// and send the image again).
TEST(GlimmetHostOverlaysX11, AGrowingOutlineShowsWhatItUncoversWithoutAnExposure) {
    ensureWidgetApplication();
    if (!expectX11()) GTEST_SKIP() << "needs a virtual X display";
    OtherClient other;
    ASSERT_TRUE(other.connected());
    GlimmetPanel panel({100, 80});
    auto* view = new PlacedBlockView;
    view->block = QRect(0, 60, 20, 20);
    panel.setContentView(view);
    panel.setFrame({300, 300, 100, 80});
    panel.orderFront();
    ASSERT_TRUE(spinUntil([&] { return other.isMapped(idOf(panel)) && !panel.silhouette().empty(); }));
    const auto server = GlimmetPanelWindowSystem::shared().serverGeometry(&panel);
    ASSERT_TRUE(server);
    const QPoint origin = server->topLeft();
    ASSERT_TRUE(spinUntil([&] { return other.pixel(origin + QPoint(10, 70)) == PlacedBlockView::colour; }));
    const std::uint32_t backdrop = other.pixel(origin + QPoint(90, 30));
    ASSERT_NE(backdrop, PlacedBlockView::colour);

    ExposureCounter counter;
    panel.windowHandle()->installEventFilter(&counter);
    const int changes = panel.silhouetteChanges();
    view->block = QRect(0, 20, 100, 60);
    view->update();
    ASSERT_TRUE(spinUntil([&] { return panel.silhouetteChanges() > changes; }));
    for (const QPoint uncovered : {QPoint(90, 30), QPoint(50, 25), QPoint(95, 75)}) {
        EXPECT_TRUE(spinUntil([&] { return other.pixel(origin + uncovered) == PlacedBlockView::colour; }))
            << uncovered.x() << "," << uncovered.y();
    }
    for (int i = 0; i < 10; ++i) nap();  // an exposure would have arrived by now
    EXPECT_EQ(counter.exposures, 0);

    // Shrunk again, the outline lets the backdrop show where the block was.
    view->block = QRect(0, 60, 20, 20);
    view->update();
    EXPECT_TRUE(spinUntil([&] { return other.pixel(origin + QPoint(90, 30)) == backdrop; }));
    panel.windowHandle()->removeEventFilter(&counter);
}
