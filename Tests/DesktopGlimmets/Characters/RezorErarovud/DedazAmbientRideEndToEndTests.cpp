// Viraze's rides without a drop, with the application's roster, display clock, catalogue and art; the
// ride coordinator's uptime runs ahead of the system's by a test-set offset, so the 30 s cooldown
// passes at once. Viraze walks into an idle truck by himself, the truck drives off the nearer side and
// its window goes, and Viraze stands again in the middle of the screen 2 s later. Then his "Joyride"
// sends him off the left side: a 196 × 96 window that takes no input crosses the screen, and he stands
// 48 points inside the left side. Offscreen in the unit run; on a virtual X display from
// Tests/EndToEnd/dedaz_ambient_ride.sh, where the server's windows are checked as well.

#include "Characters/RezorErarovud/DedazJoyrideInteractionCoordinator.h"
#include "Characters/RezorErarovud/DedazModel.h"
#include "Characters/RezorErarovud/DedazView.h"
#include "Characters/RezorErarovud/VirazeModel.h"
#include "Characters/RezorErarovud/VirazeView.h"
#include "DesktopCoordinateSpace.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/Input/GlimmetPointerSource.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/World/GlimmetRoster.h"
#include "Runtime/World/GlimmetRosterHostHooks.h"

#include "../../Runtime/Windowing/WindowingLaunchSupport.h"
#include "../../Runtime/WorldObjects/X11OtherClient.h"
#include "../ShippedArtTestSupport.h"
#include "RideWindowTestSupport.h"
#include "World/GlimmetRosterSlots.h"

#include <QAction>
#include <QMenu>
#include <QWindow>
#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace testsupport;

// Host for whole creatures built from the application's preferences, screens, display clock and
// notifications. The creatures are registered in the process-wide roster, and the controllers in
// `creatures` own them for the whole test.
struct SoloRideDesk {
    InMemoryPreferencesSuite defaults;
    QtGlimmetScreenSource screens;
    GlimmetDisplayClock clock;
    GlimmetNotificationCenter notifications;
    // The dock probe reads the system uptime. The test's skipped seconds reach only the ride
    // coordinator's clock, not this probe.
    MacDockGeometryProbe probe{screens, GlimmetDisplayClock::systemEnvironment().uptime};
    GlimmetHostEnvironment environment{defaults, screens, probe, clock, notifications};
    // `shared()` is the same roster for every test in the process, so whatever this desk installs
    // in it must be undone in the destructor.
    GlimmetRoster& roster = GlimmetRoster::shared();
    std::vector<std::shared_ptr<GlimmetWindowController>> creatures;

    // Hooks the environment to the roster before any creature is made, so each spawned controller
    // reaches the roster through `environment`.
    SoloRideDesk() {
        environment.roster = makeGlimmetHostRosterHooks(roster);
        roster.attach(clock);
    }
    // Rides are dismissed before the creatures are put away, so the coordinator tears down while
    // both partners still exist. The ride slot is then emptied so the shared roster does not carry
    // this test's coordinator into later tests.
    ~SoloRideDesk() {
        roster.dismissAllInteractions();
        for (const auto& c : creatures) c->putAway();
        roster.setCoordinator(GlimmetInteractionCoordinatorSlot::dedazJoyride, nullptr);
        roster.clearFrameCaches();
        creatures.clear();
        // Flushes the objects queued with `deleteLater`, so the windows of the cleared controllers
        // are gone before the next test starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Makes a creature from its catalogue definition and attaches its species companions. It then
    // gives the creature its preferred size with its lower left corner at `origin`, and shows it.
    GlimmetWindowController& spawn(std::string_view id, DesktopPoint origin) {
        auto definition = GlimmetCatalog::constructibleDefinition(id);
        EXPECT_TRUE(definition) << id;
        creatures.push_back(GlimmetWindowController::make(definition->makeBehavior(), definition->makeView(),
                                                          definition->id, definition->defaultXOffset, environment));
        GlimmetWindowController& made = *creatures.back();
        GlimmetSpeciesRegistrations::attachCompanions(made);
        made.applyFrame(origin, made.preferredSize());
        made.show();
        return made;
    }
    // Pumps the Qt event loop in 5 ms slices until `condition` holds or `milliseconds` pass. The
    // condition is checked once more at the end, so a condition that turns true on the last slice
    // still counts.
    bool runUntil(const std::function<bool()>& condition, int milliseconds = 8000) {
        QElapsedTimer timer;
        timer.start();
        while (!condition() && timer.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return condition();
    }
    DesktopRect visible() const { return screens.mainScreen()->visibleFrame; }
};

using ridetest::isExposed;
using ridetest::qtRect;

}  // namespace

TEST(DedazAmbientRideEndToEnd, VirazeRidesOffInAnIdleTruckAndHisJoyrideBringsItAcrossTheScreen) {
    ensureWidgetApplication();
    // `expectX11` tells whether the run is on the virtual X display. Only then are the X server's
    // windows checked directly.
    const bool x11 = expectX11();
    if (x11) {
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    }
    arttest::useShippedBundle();
    // A second client connection to the X server. Through it the test checks, independently of Qt,
    // which windows the server has mapped.
    std::optional<X11OtherClient> other;
    if (x11) {
        other.emplace();
        ASSERT_TRUE(other->connected());
    }
    // On X11 "mapped" is the server's own answer for the panel's window; offscreen it falls back
    // to the panel's visibility in Qt.
    const auto mapped = [&](GlimmetPanel& panel) {
        return x11 ? other->isMapped(static_cast<xcb_window_t>(panel.windowNumber())) : panel.isVisible();
    };
    SoloRideDesk desk;
    // The rides' clock: the system uptime plus what the test skips; no automatic edge exit.
    double skipped = 0;
    // The panels argument is null. A roll of 0.99 lies above the edge-exit chance: in the
    // coordinator tests 0.29 starts an automatic exit and 0.3 does not.
    auto owned = std::make_shared<DedazJoyrideInteractionCoordinator>(
        nullptr, [&skipped] { return GlimmetPointerSource::systemUptime() + skipped; }, [] { return 0.99; });
    desk.roster.setCoordinator(GlimmetInteractionCoordinatorSlot::dedazJoyride, owned);
    const DesktopRect visible = desk.visible();
    // The truck stands 300 points in from the left of the visible frame, on its bottom edge.
    // Viraze stands 10 points right of the truck's 196-point width.
    GlimmetWindowController& truck = desk.spawn("dedaz", {visible.x + 300, visible.y});
    GlimmetWindowController& viraze = desk.spawn("viraze", {visible.x + 300 + 196 + 10, visible.y});
    // Spawning the two species must not replace the coordinator the test put in the roster's slot.
    ASSERT_EQ(DedazJoyrideInteractionCoordinator::installed(desk.roster), owned.get()) << "the test's coordinator stays";
    ASSERT_TRUE(desk.runUntil([&] { return isExposed(truck) && isExposed(viraze); }));
    auto& truckModel = dynamic_cast<DedazModel&>(truck.behavior());
    auto& virazeModel = dynamic_cast<VirazeModel&>(viraze.behavior());
    // The truck must have settled idle on the floor line before the ambient seek can pick it.
    ASSERT_TRUE(desk.runUntil([&] { return truckModel.state() == DedazState::idle && truck.panel().frame().y == visible.y; }));
    // Right after start, the rides' clock is still within 30 s of the coordinator's creation.
    EXPECT_EQ(owned->ambientSeekPhase(), DedazJoyrideInteractionCoordinator::AmbientSeekPhase::inactive)
        << "the cooldown holds";

    // 30 s later by the rides' clock: Viraze walks into the truck, which drives off the left side.
    skipped = 31;
    ASSERT_TRUE(desk.runUntil([&] { return virazeModel.isSeekingDedaz(); }));
    EXPECT_EQ(owned->activeDedaz(), &truck);
    ASSERT_TRUE(desk.runUntil([&] { return truckModel.isJoyriding(); })) << "Viraze did not reach the bed";
    // The floor line is read while the truck rides. Viraze's middle-of-screen frame is later
    // checked against it.
    const double floorY = truck.panel().frame().y;
    EXPECT_EQ(virazeModel.state(), VirazeState::controlled);
    ASSERT_TRUE(desk.runUntil([&] { return !mapped(viraze.panel()); })) << "Viraze's panel is still shown";
    // A facing of -1 means the truck drives toward smaller x.
    EXPECT_EQ(truckModel.facing(), -1) << "the nearer side is the left one";
    EXPECT_TRUE(dynamic_cast<DedazView*>(truck.glimmetContentView())->presentation().showsRideComposite);
    using Seek = DedazJoyrideInteractionCoordinator::AmbientSeekPhase;
    // The seek enters `settling` only once the truck has driven past the side and the roster has
    // removed it.
    ASSERT_TRUE(desk.runUntil([&] { return owned->ambientSeekPhase() == Seek::settling; }))
        << "the truck was not put away: at " << truck.panel().frame().x;
    EXPECT_EQ(owned->activeDedaz(), nullptr) << "the roster let the ride go on without the truck";
    EXPECT_FALSE(truck.isPanelVisible());
    // A 196-wide truck is put away only when its right edge is past the left side. In the unit
    // tests, x -190 still drives and x -197 is put away.
    EXPECT_LT(truck.panel().frame().maxX(), visible.minX() + 1) << "put away once past the side";
    ASSERT_TRUE(desk.runUntil([&] { return !mapped(truck.panel()); })) << "the truck's window stayed";
    // Checked at the moment the truck's window goes. Viraze stays hidden through the 2 s settle
    // that follows.
    EXPECT_FALSE(mapped(viraze.panel())) << "shown before the 2 s had passed";
    ASSERT_TRUE(desk.runUntil([&] { return mapped(viraze.panel()); })) << "Viraze did not come back";
    EXPECT_EQ(owned->lastTeardownReason(), DedazJoyrideTeardownReason::ambientDespawn);
    // 104 × 80 centred on the visible frame's middle: x = midX − 52, standing on the truck's floor
    // line.
    const DesktopRect middle{visible.midX() - 52, floorY, 104, 80};
    EXPECT_EQ(viraze.panel().frame(), middle);
    EXPECT_NE(virazeModel.state(), VirazeState::controlled);
    if (x11) {
        EXPECT_TRUE(desk.runUntil([&] {
            const auto server = GlimmetPanelWindowSystem::shared().serverGeometry(&viraze.panel());
            return server && *server == qtRect(middle);
        })) << "Viraze's window is not in the middle";
    }

    // "Joyride" from his menu, a step from the left side: off he goes, and the truck fetches him.
    ASSERT_TRUE(desk.runUntil([&] { return virazeModel.state() == VirazeState::idle || virazeModel.state() == VirazeState::walking; }));
    // 20 points in from the left edge makes the left the side his forced exit takes.
    viraze.applyFrame({visible.x + 20, visible.y}, {104, 80});
    auto menu = GlimmetContextMenu::makeDefaultMenu(viraze);
    QAction* joyride = nullptr;
    // Looks up the action by its visible text. If several match, the last one is taken.
    for (QAction* action : menu->actions()) {
        if (action->text() == QStringLiteral("Joyride")) joyride = action;
    }
    ASSERT_NE(joyride, nullptr);
    ASSERT_TRUE(joyride->isEnabled());
    joyride->trigger();
    // The menu's Joyride starts an edge-wander ride, which is not the seek path that ran before.
    ASSERT_TRUE(desk.runUntil([&] { return owned->isEdgeWanderRide(); })) << "the exit did not start at the side";
    EXPECT_EQ(owned->edgeExitSide(), DedazJoyrideEdgeExit::Side::left);
    ASSERT_TRUE(desk.runUntil([&] { return owned->edgeFlyby() != nullptr; }));
    GlimmetPanel& flyby = owned->edgeFlyby()->panel();
    // The flyby panel has the truck's 196 × 96 size and runs on his floor line, the bottom of the
    // visible frame.
    EXPECT_EQ(flyby.frame().size(), (DesktopSize{196, 96}));
    EXPECT_EQ(flyby.frame().y, visible.y);
    ASSERT_NE(flyby.windowHandle(), nullptr);
    // The crossing window must let clicks through to whatever lies beneath it.
    EXPECT_TRUE(flyby.windowHandle()->flags().testFlag(Qt::WindowTransparentForInput));
    ASSERT_TRUE(desk.runUntil([&] { return owned->edgeFlyby() && mapped(owned->edgeFlyby()->panel()); }));
    // The x where the flyby first shows, recorded once its window is mapped.
    const double entered = flyby.frame().x;
    // Waits until the flyby is past the middle, or already gone.
    ASSERT_TRUE(desk.runUntil([&] { return !owned->edgeFlyby() || owned->edgeFlyby()->panel().frame().x > visible.midX(); }));
    // Greater than minX − 196 means part of the truck is already on screen when it enters, nose
    // first.
    EXPECT_GT(entered, visible.minX() - 196) << "the nose shows as it enters";
    // 15 s instead of the default 8 s, because a crossing takes (width + 24 + 141.12) / 220
    // seconds. On a 1920-wide screen that is about 9.5 s, plus the 2 s before the truck enters.
    ASSERT_TRUE(desk.runUntil([&] { return !owned->isEdgeWanderRide(); }, 15000));
    EXPECT_EQ(owned->lastTeardownReason(), DedazJoyrideTeardownReason::completed);
    // Where a completed left exit leaves him: 48 points inside the left side, on the same floor
    // line.
    const DesktopRect inside{visible.minX() + 48, visible.y, 104, 80};
    EXPECT_EQ(viraze.panel().frame(), inside);
    ASSERT_TRUE(desk.runUntil([&] { return mapped(viraze.panel()); }));
    if (x11) {
        EXPECT_TRUE(desk.runUntil([&] {
            const auto server = GlimmetPanelWindowSystem::shared().serverGeometry(&viraze.panel());
            return server && *server == qtRect(inside);
        })) << "Viraze's window is not 48 points inside the left side";
    }

    // Waits for the background art decodes of Viraze's state stems and the truck's five stems
    // before the test returns.
    std::vector<std::string> stems = VirazeView::stateStems();
    for (const char* stem : {"dedaz-idle", "dedaz-grabbed", "dedaz-flying", "dedaz-landing", "dedaz-ride"}) {
        stems.emplace_back(stem);
    }
    arttest::waitForBackgroundDecodes(stems);
}

}  // namespace glimmets
