// A Raridoz Ova ride with the application's roster, display clock, catalogue and art: the kart and Vuzi
// are made from the catalogue and shown; Vuzi dragged by his host and let go over the kart's cockpit
// boards it (his panel goes, on the X server too) and the kart draws the two of them; the occupied kart
// is dragged and thrown with Vuzi inside; "Split" from the kart's menu shows Vuzi again 12 points
// beside it on its bottom line. Offscreen in the unit run; on a virtual X display from
// Tests/EndToEnd/raridoz_ova_ride.sh, where the server's windows and the screen are checked as well
// (set GLIMMETS_E2E_SCREENSHOT to a PNG path to keep the screen with Vuzi in the kart).

#include "Characters/RezorErarovud/RaridozOvaInteractionCoordinator.h"
#include "Characters/RezorErarovud/RaridozOvaModel.h"
#include "Characters/RezorErarovud/RaridozOvaView.h"
#include "Characters/RezorErarovud/VuziModel.h"
#include "DesktopCoordinateSpace.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/World/GlimmetRoster.h"
#include "Runtime/World/GlimmetRosterHostHooks.h"

#include "../../Runtime/Interaction/DragTestSupport.h"
#include "../../Runtime/Windowing/WindowingLaunchSupport.h"
#include "../../Runtime/WorldObjects/X11OtherClient.h"
#include "../CatalogueDeskTestSupport.h"
#include "../ShippedArtTestSupport.h"
#include "RideWindowTestSupport.h"

#include <QAction>
#include <QMenu>
#include <QWindow>
#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace testsupport;

using RideDesk = CatalogueDesk;

using ridetest::isExposed;
using ridetest::qtRect;

// The colours the ride frame adds to the parked kart: Vuzi's own.
std::set<QRgb> riderColours() {
    std::set<QRgb> kart = arttest::artColours({"raridoz-ova-idle"});
    std::set<QRgb> rider;
    for (QRgb colour : arttest::artColours({"raridoz-ova-ride"})) {
        if (!kart.contains(colour)) rider.insert(colour);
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

}  // namespace

TEST(RaridozOvaRideEndToEnd, VuziDroppedIntoTheCockpitRidesUntilSplitPutsHimBesideTheKart) {
    ensureWidgetApplication();
    const bool x11 = expectX11();
    if (x11) { ASSERT_EQ(QGuiApplication::platformName(), "xcb"); }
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
    GlimmetWindowController& kart = desk.spawn("raridoz-ova", {visible.x + 600, visible.y});
    GlimmetWindowController& vuzi = desk.spawn("vuzi", {visible.x + 200, visible.y});
    ASSERT_TRUE(desk.runUntil([&] { return isExposed(kart) && isExposed(vuzi); }));
    auto& kartModel = dynamic_cast<RaridozOvaModel&>(kart.behavior());
    auto& vuziModel = dynamic_cast<VuziModel&>(vuzi.behavior());
    auto* kartView = dynamic_cast<RaridozOvaView*>(kart.glimmetContentView());
    ASSERT_NE(kartView, nullptr);
    EXPECT_NE(dynamic_cast<const PixelArtRaridozOvaRenderer*>(&kartView->renderer()), nullptr) << "the shipped art";
    EXPECT_EQ(kart.panel().frame().size(), (DesktopSize{156, 96}));
    ASSERT_NE(RaridozOvaInteractionCoordinator::installed(desk.roster), nullptr) << "a kart installs the rides";
    ASSERT_TRUE(desk.runUntil([&] { return kartModel.state() == RaridozOvaState::idle && kart.panel().frame().y == visible.y; }));

    // Vuzi, taken by the middle and let go with his centre over the cockpit (the kart faces left).
    const DesktopRect parked = kart.panel().frame();
    const DesktopRect before = vuzi.panel().frame();
    const DesktopPoint press{before.midX(), before.midY()};
    const DesktopPoint drop{parked.x + 0.55 * parked.width, parked.y + 50};
    vuzi.beginUserDrag(press);
    vuzi.continueUserDrag({(press.x + drop.x) / 2, drop.y});
    vuzi.continueUserDrag(drop);
    vuzi.endUserDrag(drop, {0, 0});
    EXPECT_EQ(vuziModel.state(), VuziState::controlled);
    EXPECT_TRUE(kartModel.isCarryingPassenger());
    ASSERT_TRUE(desk.runUntil([&] { return !mapped(vuzi); })) << "Vuzi's panel is still shown";
    EXPECT_TRUE(kartView->presentation().showsRideComposite);

    // The kart draws the two of them: Vuzi's colours where the kart is.
    const std::set<QRgb> rider = riderColours();
    ASSERT_FALSE(rider.empty());
    ASSERT_TRUE(desk.runUntil([&] { return countRider(kartView->grab().toImage(), rider) > 400; }))
        << countRider(kartView->grab().toImage(), rider);
    if (x11) {
        ASSERT_TRUE(desk.runUntil([&] {
            const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            return countRider(screen.copy(qtRect(kart.panel().frame())), rider) > 400;
        })) << "the composite is not on the screen";
        if (const QByteArray path = qgetenv("GLIMMETS_E2E_SCREENSHOT"); !path.isEmpty()) {
            QGuiApplication::primaryScreen()->grabWindow(0).toImage().save(QString::fromUtf8(path));
        }
    }

    // Dragged and thrown, the occupied kart keeps Vuzi inside through flight and landing.
    const DesktopRect resting = kart.panel().frame();
    const DesktopPoint grip{resting.midX(), resting.midY()};
    kart.beginUserDrag(grip);
    kart.continueUserDrag({grip.x - 40, grip.y + 120});
    kart.endUserDrag({grip.x - 40, grip.y + 120}, {-200, 150});
    EXPECT_EQ(kartModel.state(), RaridozOvaState::flying);
    ASSERT_TRUE(desk.runUntil([&] { return kartModel.state() == RaridozOvaState::idle; }));
    EXPECT_TRUE(kartModel.isCarryingPassenger());
    EXPECT_EQ(RaridozOvaInteractionCoordinator::installed(desk.roster)->activePassenger(), &vuzi);
    EXPECT_FALSE(mapped(vuzi));
    EXPECT_EQ(kartModel.facing(), -1);

    // "Split" from the kart's menu: Vuzi stands 12 points to the left of the kart, on its bottom line.
    auto menu = GlimmetContextMenu::makeDefaultMenu(kart);
    QAction* split = item(*menu, QStringLiteral("Split"));
    ASSERT_NE(split, nullptr);
    ASSERT_TRUE(split->isEnabled());
    const DesktopRect landed = kart.panel().frame();
    split->trigger();
    EXPECT_FALSE(kartModel.isCarryingPassenger());
    EXPECT_EQ(vuziModel.state(), VuziState::idle);
    const DesktopRect beside{landed.minX() - 104 - 12, landed.minY(), 104, 80};
    EXPECT_EQ(vuzi.panel().frame(), beside);
    ASSERT_TRUE(desk.runUntil([&] { return mapped(vuzi); })) << "Vuzi is not shown again";
    if (x11) {
        EXPECT_TRUE(desk.runUntil([&] {
            const auto server = GlimmetPanelWindowSystem::shared().serverGeometry(&vuzi.panel());
            return server && *server == qtRect(beside);
        })) << "Vuzi's window is not beside the kart";
    }
    ASSERT_TRUE(desk.runUntil([&] { return !kartView->presentation().showsRideComposite; }));
    EXPECT_EQ(item(*GlimmetContextMenu::makeDefaultMenu(kart), QStringLiteral("Split")), nullptr);

    // Vuzi's view decodes his poses in the background: none may outlive the test.
    std::vector<std::string> stems = VuziPersonalityPoses::allAssetStems();
    for (const char* stem : {"raridoz-ova-idle", "raridoz-ova-grabbed", "raridoz-ova-flying", "raridoz-ova-landing",
                             "raridoz-ova-ride"}) {
        stems.emplace_back(stem);
    }
    arttest::waitForBackgroundDecodes(stems);
}

}  // namespace glimmets
