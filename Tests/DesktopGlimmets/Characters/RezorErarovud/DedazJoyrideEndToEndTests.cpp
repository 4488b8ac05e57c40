// A Dedaz ride with the application's roster, display clock, catalogue and art: the truck and Viraze
// are made from the catalogue and shown; Viraze dragged by his host and let go over the truck's bed
// boards it (his panel goes, on the X server too) and the truck draws the two of them; the occupied
// truck is thrown with Viraze aboard and lands; "Split" from the truck's menu shows Viraze again 12
// points beside it on its floor line. Viraze put away while aboard does not come back on screen.
// Offscreen in the unit run; on a virtual X display from Tests/EndToEnd/dedaz_joyride.sh, where the
// server's windows and the screen are checked as well (set GLIMMETS_E2E_SCREENSHOT to a PNG path to
// keep the screen with Viraze in the bed).

#include "Characters/RezorErarovud/DedazJoyrideInteractionCoordinator.h"
#include "Characters/RezorErarovud/DedazModel.h"
#include "Characters/RezorErarovud/DedazView.h"
#include "Characters/RezorErarovud/VirazeModel.h"
#include "Characters/RezorErarovud/VirazeView.h"
#include "DesktopCoordinateSpace.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/World/GlimmetRoster.h"
#include "Runtime/World/GlimmetRosterHostHooks.h"

#include "../../Runtime/Interaction/DragTestSupport.h"
#include "../../Runtime/Windowing/WindowingLaunchSupport.h"
#include "../../Runtime/WorldObjects/X11OtherClient.h"
#include "../ShippedArtTestSupport.h"
#include "RideWindowTestSupport.h"

#include <QAction>
#include <QMenu>
#include <QWindow>
#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace testsupport;

// The application's world around creatures made from its catalogue, on the shared roster.
struct RideDesk {
    InMemoryPreferencesSuite defaults;
    QtGlimmetScreenSource screens;
    GlimmetDisplayClock clock;
    GlimmetNotificationCenter notifications;
    MacDockGeometryProbe probe{screens, GlimmetDisplayClock::systemEnvironment().uptime};
    GlimmetHostEnvironment environment{defaults, screens, probe, clock, notifications};
    GlimmetRoster& roster = GlimmetRoster::shared();
    std::vector<std::shared_ptr<GlimmetWindowController>> creatures;

    RideDesk() {
        environment.roster = makeGlimmetHostRosterHooks(roster);
        roster.attach(clock);
    }
    ~RideDesk() {
        roster.dismissAllInteractions();
        for (const auto& c : creatures) c->putAway();
        roster.clearFrameCaches();
        creatures.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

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
    bool runUntil(const std::function<bool()>& condition, int milliseconds = 6000) {
        QElapsedTimer timer;
        timer.start();
        while (!condition() && timer.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return condition();
    }
    DesktopRect visible() const { return screens.mainScreen()->visibleFrame; }
};

using ridetest::isExposed;
using ridetest::qtRect;

// The colours the ride frame adds to the parked truck: Viraze's own.
std::set<QRgb> riderColours() {
    std::set<QRgb> truck = arttest::artColours({"dedaz-idle"});
    std::set<QRgb> rider;
    for (QRgb colour : arttest::artColours({"dedaz-ride"})) {
        if (!truck.contains(colour)) rider.insert(colour);
    }
    return rider;
}

int countRider(const QImage& image, const std::set<QRgb>& rider) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) count += rider.contains(image.pixel(x, y) & 0xffffff);
    }
    return count;
}

QAction* item(const QMenu& menu, const QString& title) {
    for (QAction* action : menu.actions()) {
        if (action->text() == title) return action;
    }
    return nullptr;
}

// Viraze taken by the middle and let go with his centre at the point.
void dropAt(GlimmetWindowController& viraze, DesktopPoint drop) {
    const DesktopRect before = viraze.panel().frame();
    const DesktopPoint press{before.midX(), before.midY()};
    viraze.beginUserDrag(press);
    viraze.continueUserDrag({(press.x + drop.x) / 2, drop.y});
    viraze.continueUserDrag(drop);
    viraze.endUserDrag(drop, {0, 0});
}

}  // namespace

TEST(DedazJoyrideEndToEnd, VirazeDroppedIntoTheBedRidesUntilSplitPutsHimBesideTheTruck) {
    ensureWidgetApplication();
    const bool x11 = expectX11();
    if (x11) {
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    }
    arttest::useShippedBundle();
    std::optional<X11OtherClient> other;
    if (x11) {
        other.emplace();
        ASSERT_TRUE(other->connected());
    }
    const auto mapped = [&](GlimmetWindowController& c) {
        return x11 ? other->isMapped(static_cast<xcb_window_t>(c.panel().windowNumber())) : c.isPanelVisible();
    };
    RideDesk desk;
    const DesktopRect visible = desk.visible();
    GlimmetWindowController& truck = desk.spawn("dedaz", {visible.x + 600, visible.y});
    GlimmetWindowController& viraze = desk.spawn("viraze", {visible.x + 200, visible.y});
    ASSERT_TRUE(desk.runUntil([&] { return isExposed(truck) && isExposed(viraze); }));
    auto& truckModel = dynamic_cast<DedazModel&>(truck.behavior());
    auto& virazeModel = dynamic_cast<VirazeModel&>(viraze.behavior());
    auto* truckView = dynamic_cast<DedazView*>(truck.glimmetContentView());
    ASSERT_NE(truckView, nullptr);
    EXPECT_NE(dynamic_cast<const PixelArtDedazRenderer*>(&truckView->renderer()), nullptr) << "the shipped art";
    EXPECT_EQ(truck.panel().frame().size(), (DesktopSize{196, 96}));
    DedazJoyrideInteractionCoordinator* rides = DedazJoyrideInteractionCoordinator::installed(desk.roster);
    ASSERT_NE(rides, nullptr) << "a truck installs the rides";
    ASSERT_TRUE(desk.runUntil([&] { return truckModel.state() == DedazState::idle && truck.panel().frame().y == visible.y; }));
    ASSERT_EQ(truckModel.facing(), -1) << "a new truck faces left: its bed is on the right";

    // Let go with his centre over the bed: he boards and his panel goes.
    const DesktopRect parked = truck.panel().frame();
    dropAt(viraze, {parked.x + 0.6 * parked.width, parked.y + 50});
    EXPECT_EQ(virazeModel.state(), VirazeState::controlled);
    EXPECT_TRUE(truckModel.isCarryingPassenger());
    EXPECT_EQ(rides->activePassenger(), &viraze);
    ASSERT_TRUE(desk.runUntil([&] { return !mapped(viraze); })) << "Viraze's panel is still shown";
    EXPECT_TRUE(truckView->presentation().showsRideComposite);

    // The truck draws the two of them: Viraze's colours where the truck is.
    const std::set<QRgb> rider = riderColours();
    ASSERT_FALSE(rider.empty());
    ASSERT_TRUE(desk.runUntil([&] { return countRider(truckView->grab().toImage(), rider) > 300; }))
        << countRider(truckView->grab().toImage(), rider);
    if (x11) {
        ASSERT_TRUE(desk.runUntil([&] {
            const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            return countRider(screen.copy(qtRect(truck.panel().frame())), rider) > 300;
        })) << "the composite is not on the screen";
        if (const QByteArray path = qgetenv("GLIMMETS_E2E_SCREENSHOT"); !path.isEmpty()) {
            QGuiApplication::primaryScreen()->grabWindow(0).toImage().save(QString::fromUtf8(path));
        }
    }

    // Dragged and thrown, the occupied truck keeps Viraze aboard through flight and landing.
    const DesktopRect resting = truck.panel().frame();
    const DesktopPoint grip{resting.midX(), resting.midY()};
    truck.beginUserDrag(grip);
    truck.continueUserDrag({grip.x - 40, grip.y + 120});
    truck.endUserDrag({grip.x - 40, grip.y + 120}, {-200, 150});
    EXPECT_EQ(truckModel.state(), DedazState::flying);
    ASSERT_TRUE(desk.runUntil([&] { return truckModel.state() == DedazState::idle; }));
    EXPECT_TRUE(truckModel.isCarryingPassenger());
    EXPECT_EQ(rides->activePassenger(), &viraze);
    EXPECT_FALSE(mapped(viraze));
    EXPECT_EQ(truckModel.facing(), -1);

    // "Split" from the truck's menu: Viraze stands 12 points to the left of the truck, on its floor line.
    auto menu = GlimmetContextMenu::makeDefaultMenu(truck);
    QAction* split = item(*menu, QStringLiteral("Split"));
    ASSERT_NE(split, nullptr);
    ASSERT_TRUE(split->isEnabled());
    const DesktopRect landed = truck.panel().frame();
    split->trigger();
    EXPECT_FALSE(truckModel.isCarryingPassenger());
    EXPECT_EQ(virazeModel.state(), VirazeState::idle);
    const DesktopRect beside{std::max(landed.minX() - 104 - 12, visible.minX()), landed.minY(), 104, 80};
    EXPECT_EQ(viraze.panel().frame(), beside);
    ASSERT_TRUE(desk.runUntil([&] { return mapped(viraze); })) << "Viraze is not shown again";
    if (x11) {
        EXPECT_TRUE(desk.runUntil([&] {
            const auto server = GlimmetPanelWindowSystem::shared().serverGeometry(&viraze.panel());
            return server && *server == qtRect(beside);
        })) << "Viraze's window is not beside the truck";
    }
    ASSERT_TRUE(desk.runUntil([&] { return !truckView->presentation().showsRideComposite; }));
    EXPECT_EQ(item(*GlimmetContextMenu::makeDefaultMenu(truck), QStringLiteral("Split")), nullptr);

    // Aboard again and put away: his panel does not come back, and the truck rides empty.
    ASSERT_TRUE(desk.runUntil([&] { return virazeModel.state() == VirazeState::idle; }));
    const DesktopRect again = truck.panel().frame();
    dropAt(viraze, {again.x + 0.6 * again.width, again.y + 50});
    ASSERT_TRUE(truckModel.isCarryingPassenger());
    ASSERT_TRUE(desk.runUntil([&] { return !mapped(viraze); }));
    viraze.putAway();
    EXPECT_FALSE(truckModel.isCarryingPassenger());
    EXPECT_EQ(rides->activePassenger(), nullptr);
    EXPECT_EQ(rides->lastTeardownReason(), DedazJoyrideTeardownReason::passengerPutAway);
    EXPECT_FALSE(rides->interaction().hasActiveOwnership());
    EXPECT_FALSE(viraze.isPanelVisible()) << "the hand-back showed him before he was put away";
    EXPECT_TRUE(desk.runUntil([&] { return !mapped(viraze) && !viraze.panel().isVisible(); }))
        << "Viraze's panel stayed on the screen";

    // The views decode their poses in the background: none may outlive the test.
    std::vector<std::string> stems = VirazeView::stateStems();
    for (const char* stem : {"dedaz-idle", "dedaz-grabbed", "dedaz-flying", "dedaz-landing", "dedaz-ride"}) {
        stems.emplace_back(stem);
    }
    arttest::waitForBackgroundDecodes(stems);
}

}  // namespace glimmets
