// The window peek against a real X server: a stub peeking creature dropped just above another
// application's window sits on its top edge, follows the window when it moves, lets go when the window
// narrows under it, and is detached when the window-interactions setting goes off. The live window
// observation service reads the display. Runs under a virtual X display from Tests/EndToEnd; skipped
// in the offscreen unit run.

#include "App/GlimmetWindowControllerHost.h"
#include "Hosting/GlimmetSettings.h"
#include "Runtime/Windowing/GlimmetPanelWindowSystem.h"

#include "../WindowPhysics/X11OtherApplication.h"
#include "WindowPeekTestSupport.h"
#include "WindowingLaunchSupport.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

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

// A creature host on the display with the live window observation service.
struct LivePeekWorld : HostFixture {
    MacWindowObservationService service{
        {&notifications, WindowObservationQueue::makeThreadQueue(), std::make_shared<FakeGlobalPointerButtonSource>()}};

    LivePeekWorld() {
        GlimmetSettings(defaults).setWindowInteractionsEnabled(true);
        service.useLiveDesktop();
        environment.windowObservation = &service;
        service.start();
    }
    ~LivePeekWorld() { service.stop(); }

    PeekWorld::Peeker makePeeker() {
        auto model = std::make_unique<PeekingModel>();
        auto view = std::make_unique<PressableBlockView>();
        PeekWorld::Peeker made{nullptr, model.get(), view.get(), nullptr};
        made.controller = GlimmetWindowController::make(std::move(model), std::move(view), std::string("peeker"), 0, environment);
        made.peek = made.controller->companion<GlimmetWindowPeekCompanion>();
        made.controller->show();
        return made;
    }

    bool listed(xcb_window_t window) const {
        const auto& snapshot = service.latestSnapshot();
        return snapshot && std::any_of(snapshot->windows.begin(), snapshot->windows.end(),
                                       [&](const ExternalWindowSnapshot& w) { return w.id.rawValue == window; });
    }
};

double screenHeight() { return QGuiApplication::primaryScreen()->geometry().height(); }

// A rectangle in root coordinates, in desktop space.
DesktopRect desktop(const QRect& root) {
    return {static_cast<double>(root.x()), screenHeight() - root.y() - root.height(), static_cast<double>(root.width()),
            static_cast<double>(root.height())};
}

DesktopPoint originOf(const PeekWorld::Peeker& p) { return p.controller->panelFrame().origin(); }

}  // namespace

TEST(WindowPeekEndToEndX11, ADroppedCreatureSitsOnTheTopEdgeFollowsTheWindowAndLetsGoWhenItNarrows) {
    REQUIRE_X11();
    OtherApplication other;
    ASSERT_TRUE(other.ok());
    QRect root(300, 250, 400, 300);
    const xcb_window_t window = other.create({.root = root, .pid = 40001, .windowClass = "Alpha"});
    LivePeekWorld world;
    ASSERT_TRUE(runEventsUntil([&] { return world.listed(window); })) << "the service sees the window";

    auto p = world.makePeeker();
    const DesktopRect w = desktop(root);
    p.controller->beginUserDrag(originOf(p) + DesktopPoint{20, 20});
    PeekWorld::dragPanelTo(*p.controller, {w.x + 100, w.maxY() + 5});
    EXPECT_EQ(p.model->peek, WindowPeekPose::top) << "previewed while dragged 5 pt above the edge";
    p.controller->endUserDrag(originOf(p) + p.controller->dragOffset(), {600, 0});

    ASSERT_TRUE(p.controller->isWindowPeekAttached());
    EXPECT_TRUE(p.model->releases.empty()) << "not thrown";
    EXPECT_EQ(originOf(p), (DesktopPoint{w.x + 100, w.maxY()})) << "on the top edge line";
    EXPECT_EQ(world.service.windowPeekFollowerCount(), 1);
    EXPECT_TRUE(world.service.hasPeekFollowTimer());
    EXPECT_TRUE(runEventsUntil([&] { return serverAgrees(p.controller->panel()); })) << "the server has it there";

    // The window moves: the creature comes along within a few samples, on the server too.
    root.translate(70, -40);
    other.configure(window, root);
    const DesktopPoint followed{desktop(root).x + 100, desktop(root).maxY()};
    EXPECT_TRUE(runEventsUntil([&] { return originOf(p) == followed; }, 3000)) << "at " << originOf(p).x << ", " << originOf(p).y;
    EXPECT_TRUE(runEventsUntil([&] { return serverAgrees(p.controller->panel()); }));
    EXPECT_EQ(p.peek->refusedOrigin(), std::nullopt) << "the server granted the moves";
    EXPECT_TRUE(p.controller->isWindowPeekAttached());

    // Narrowed to less than where the creature sits, the window lets it go.
    root.setWidth(90);
    other.configure(window, root);
    EXPECT_TRUE(runEventsUntil([&] { return !p.controller->isWindowPeekAttached(); }, 3000));
    EXPECT_EQ(p.model->peek, std::nullopt);
    EXPECT_EQ(world.service.windowPeekFollowerCount(), 0);
    EXPECT_FALSE(world.service.hasPeekFollowTimer());
}

TEST(WindowPeekEndToEndX11, SwitchingWindowInteractionsOffDetaches) {
    REQUIRE_X11();
    OtherApplication other;
    ASSERT_TRUE(other.ok());
    const QRect root(500, 200, 360, 280);
    const xcb_window_t window = other.create({.root = root, .pid = 40002, .windowClass = "Beta"});
    LivePeekWorld world;
    ASSERT_TRUE(runEventsUntil([&] { return world.listed(window); }));

    auto p = world.makePeeker();
    ASSERT_TRUE(p.controller->windowPeekMenuCanAttach());
    p.controller->attachWindowPeekToFocusedWindow(WindowEdgeKind::left);
    ASSERT_TRUE(p.controller->isWindowPeekAttached());
    EXPECT_EQ(originOf(p).x + p.controller->panelFrame().width, desktop(root).x) << "beside the left edge";
    EXPECT_EQ(p.model->currentFacing, -1);
    EXPECT_TRUE(runEventsUntil([&] { return serverAgrees(p.controller->panel()); }));

    // As the shell does it: the setting goes off, the service stops, every creature is detached.
    GlimmetSettings(world.defaults).setWindowInteractionsEnabled(false);
    world.service.stop();
    GlimmetWindowControllerHost(p.controller).detachWindowPeek();
    EXPECT_FALSE(p.controller->isWindowPeekAttached());
    EXPECT_EQ(p.model->peek, std::nullopt);
    EXPECT_EQ(world.service.windowPeekFollowerCount(), 0);
    EXPECT_FALSE(p.controller->windowPeekMenuCanAttach()) << "nothing to attach to while it is off";
}

#undef REQUIRE_X11
