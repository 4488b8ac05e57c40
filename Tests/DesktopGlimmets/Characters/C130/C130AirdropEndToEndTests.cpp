// The airdrop with the application's roster, display clock, catalogue and art: the Paratrooper let go
// over the parked C130 goes aboard (both panels go, on the X server too), a 374 × 204 flyby window
// crosses the screen on its own timer, he jumps under his canopy on the way and lands, and the plane is
// back at its spot once the flyby has left the screen. Offscreen in the unit run; on a virtual X display
// from Tests/EndToEnd/c130_airdrop.sh, where the server's windows are checked as well.

#include "Characters/C130/C130AirdropCompanion.h"
#include "Characters/C130/C130Flyby.h"
#include "Characters/C130/C130Model.h"
#include "Characters/Paratrooper/ParatrooperModel.h"
#include "DesktopCoordinateSpace.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/Windowing/GlimmetPanelWindowSystem.h"

#include "../../Runtime/Windowing/WindowingLaunchSupport.h"
#include "../../Runtime/WorldObjects/X11OtherClient.h"
#include "../CatalogueDeskTestSupport.h"
#include "../ShippedArtTestSupport.h"

#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace testsupport;

bool isExposed(GlimmetWindowController& c) {
    QWindow* window = c.panel().windowHandle();
    return window && window->isExposed();
}

TEST(C130AirdropEndToEnd, TheParatrooperDroppedOnThePlaneIsFlownAcrossAndJumpsAndThePlaneReturns) {
    ensureWidgetApplication();
    const bool x11 = expectX11();
    if (x11) { ASSERT_EQ(QGuiApplication::platformName(), "xcb"); }
    arttest::useShippedBundle();
    std::optional<X11OtherClient> other;
    if (x11) {
        other.emplace();
        ASSERT_TRUE(other->connected());
    }
    const auto mappedPanel = [&](GlimmetPanel& panel) {
        return x11 ? other->isMapped(static_cast<xcb_window_t>(panel.windowNumber())) : panel.isPanelVisible();
    };
    const auto mapped = [&](GlimmetWindowController& c) { return mappedPanel(c.panel()); };
    // The server's idea of a panel's frame, in Qt's coordinates; the panel's own without a server.
    const auto serverFrame = [&](GlimmetPanel& panel) -> std::optional<QRect> {
        if (!x11) return DesktopCoordinateSpace(QRectF(QGuiApplication::primaryScreen()->geometry())).toQt(panel.frame()).toRect();
        return GlimmetPanelWindowSystem::shared().serverGeometry(&panel);
    };

    CatalogueDesk desk;
    const DesktopRect visible = desk.visible();
    GlimmetWindowController& plane = desk.spawn("c130", {visible.x + 620, visible.y});
    GlimmetWindowController& trooper = desk.spawn("paratrooper", {visible.x + 80, visible.y});
    ASSERT_TRUE(desk.runUntil([&] { return isExposed(plane) && isExposed(trooper); }, 20000));
    auto& planeModel = dynamic_cast<C130Model&>(plane.behavior());
    auto& trooperModel = dynamic_cast<ParatrooperModel&>(trooper.behavior());
    auto* airdrop = plane.companion<C130AirdropCompanion>();
    ASSERT_NE(airdrop, nullptr) << "the catalogue's C130 brings its airdrop";
    EXPECT_EQ(plane.panel().frame().size(), (DesktopSize{374, 204}));
    ASSERT_TRUE(desk.runUntil([&] { return trooperModel.state() == ParatrooperState::idle; }, 20000));
    const DesktopRect parked = plane.panel().frame();

    // The Paratrooper, taken by the middle and let go over the plane.
    const DesktopRect before = trooper.panel().frame();
    const DesktopPoint press{before.midX(), before.midY()};
    const DesktopPoint drop{parked.midX(), parked.midY()};
    trooper.beginUserDrag(press);
    trooper.continueUserDrag({(press.x + drop.x) / 2, drop.y});
    trooper.continueUserDrag(drop);
    trooper.endUserDrag(drop, {0, 0});
    EXPECT_EQ(planeModel.state(), C130State::flying);
    C130Flyby* flyby = airdrop->flyby();
    ASSERT_NE(flyby, nullptr);
    ASSERT_TRUE(flyby->isFlying());
    EXPECT_EQ(airdrop->parkedOrigin(), parked.origin());
    EXPECT_FALSE(trooper.isPanelVisible());
    EXPECT_FALSE(plane.isPanelVisible());
    // Held still until the window server has caught up, so that the jump is seen when it happens.
    flyby->timer().stop();
    ASSERT_TRUE(desk.runUntil([&] { return !mapped(trooper) && !mapped(plane); }, 20000))
        << "the Paratrooper's or the parked plane's panel is still shown";
    ASSERT_TRUE(desk.runUntil([&] { return mappedPanel(flyby->panel()); }, 20000)) << "no flyby window";
    const std::optional<QRect> first = serverFrame(flyby->panel());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->size(), QSize(374, 204));

    // Up to the jump the flight is fired by hand: he jumps under his canopy.
    for (int fires = 0; !trooper.isPanelVisible() && flyby->isFlying() && fires < 2000; ++fires) {
        flyby->advanceOneFire();
    }
    ASSERT_TRUE(trooper.isPanelVisible()) << "he never jumped";
    EXPECT_TRUE(trooperModel.isParachuteVisible());
    EXPECT_EQ(trooperModel.state(), ParatrooperState::parachuting);
    EXPECT_EQ(trooper.panel().frame().height, 144);
    ASSERT_TRUE(flyby->isFlying());
    ASSERT_TRUE(desk.runUntil([&] { return mapped(trooper); }, 20000)) << "he is not shown again";
    ASSERT_TRUE(desk.runUntil([&] { return !trooperModel.isAirborne() && !trooperModel.isParachuteVisible(); }, 30000))
        << "he does not land";

    // Then on its own timer the window goes on across the screen, to the left (the plane faces left).
    flyby->timer().start();
    ASSERT_TRUE(desk.runUntil(
        [&] {
            const std::optional<QRect> now = flyby->isFlying() ? serverFrame(flyby->panel()) : std::nullopt;
            return now && now->x() < first->x() - 200;
        },
        60000))
        << "the flyby window does not cross the screen";

    // The flyby finishes on its own timer; the plane stands where it was parked.
    ASSERT_TRUE(desk.runUntil([&] { return !flyby->isFlying(); }, 90000)) << "the flyby never left the screen";
    EXPECT_EQ(planeModel.state(), C130State::parked);
    EXPECT_EQ(plane.panel().frame(), parked);
    ASSERT_TRUE(desk.runUntil([&] { return mapped(plane) && !mappedPanel(flyby->panel()); }, 20000))
        << "the plane is not back or the flyby window stays";
    if (x11) {
        const QRect spot = DesktopCoordinateSpace(QRectF(QGuiApplication::primaryScreen()->geometry())).toQt(parked).toRect();
        EXPECT_TRUE(desk.runUntil([&] { return serverFrame(plane.panel()) == spot; }, 20000))
            << "the plane's window is not at its spot";
    }

    // Putting the plane away during a second flight ends it; the Paratrooper is not left hidden.
    ASSERT_TRUE(airdrop->beginC130Airdrop(plane, trooper));
    EXPECT_TRUE(flyby->isFlying());
    plane.putAway();
    EXPECT_FALSE(flyby->isFlying());
    EXPECT_FALSE(plane.isPanelVisible());
    EXPECT_TRUE(trooper.isPanelVisible());
    arttest::waitForBackgroundDecodes({"paratrooper-idle", "paratrooper-airborne", "paratrooper-grabbed",
                                       "paratrooper-landing", "parachute"});
}

}  // namespace
}  // namespace glimmets
