// The Slime and the Window Washer with the application's roster, display clock, catalogue and art: a thrown
// Slime leaves a 56 × 36 click-through stain window just below its own, and a washer set down beside the
// stain floats to it and wipes it, and the window goes. Offscreen in the unit run; on a virtual X display
// from Tests/EndToEnd/slime_and_washer.sh, where the server's windows are checked as well.

#include "Characters/Slime/SlimeModel.h"
#include "Characters/Slime/SlimeStainCompanion.h"
#include "Characters/WindowWasher/WindowWasherModel.h"
#include "Hosting/GlimmetSettings.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"

#include "../../Runtime/Windowing/WindowingLaunchSupport.h"
#include "../../Runtime/WorldObjects/X11OtherClient.h"
#include "../CatalogueDeskTestSupport.h"
#include "../ShippedArtTestSupport.h"

#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace testsupport;

TEST(SlimeAndWasherEndToEnd, AThrownSlimesStainIsWipedByTheWasherBesideIt) {
    ensureWidgetApplication();
    const bool x11 = expectX11();
    if (x11) { ASSERT_EQ(QGuiApplication::platformName(), "xcb"); }
    arttest::useShippedBundle();
    std::optional<X11OtherClient> other;
    if (x11) {
        other.emplace();
        ASSERT_TRUE(other->connected());
    }
    const auto mapped = [&](const GlimmetPanel& panel) {
        return x11 ? other->isMapped(static_cast<xcb_window_t>(panel.windowNumber())) : panel.isPanelVisible();
    };

    CatalogueDesk desk;
    const DesktopRect visible = desk.visible();
    GlimmetWindowController& slimeHost = desk.spawn("slime", {visible.minX() + 200, visible.minY() + 300});
    auto& slime = dynamic_cast<SlimeModel&>(slimeHost.behavior());
    auto* stains = slimeHost.companion<SlimeStainCompanion>();
    ASSERT_NE(stains, nullptr) << "the catalogue's Slime brings its stains";

    // Thrown up and to the right: a stain after a fifth of a second of flight.
    slime.release({250, 500});
    ASSERT_TRUE(desk.runUntil([&] { return !slime.stains().empty(); }, 10000)) << "no splat";
    const int id = slime.stains().front().id;
    const GlimmetOverlayPanel* panel = stains->stains().panel(id);
    ASSERT_NE(panel, nullptr);
    const double scale = desk.environment.settings().pixelScale();
    ASSERT_TRUE(desk.runUntil([&] { return mapped(*panel); }, 5000)) << "no stain window";
    EXPECT_EQ(panel->frame().size(), (DesktopSize{56 * std::max(scale, 1.0), 36 * std::max(scale, 1.0)}));
    // Click-through (its input shape is empty); the end-to-end script puts the pointer over it on the server.
    EXPECT_TRUE(panel->ignoresMouseEvents());

    // A washer beside the stain, on the floor: he reaches it, wipes it, and the stain window goes.
    const DesktopRect stain = slime.stains().front().frame;
    const std::uint64_t window = panel->windowNumber();
    GlimmetWindowController& washerHost = desk.spawn("washer", {stain.maxX() + 150, visible.minY()});
    auto& washer = dynamic_cast<WindowWasherModel&>(washerHost.behavior());
    washer.land();
    ASSERT_TRUE(desk.runUntil([&] { return slime.stains().empty(); }, 10000))
        << "the stain is still there; the washer is at " << washerHost.panelFrame().x << "," << washerHost.panelFrame().y;
    EXPECT_EQ(stains->stains().panel(id), nullptr);
    EXPECT_EQ(stains->stains().count(), 0u);
    if (x11) {
        EXPECT_TRUE(desk.runUntil([&] { return !other->isMapped(static_cast<xcb_window_t>(window)); }, 3000));
    }
}

}  // namespace
}  // namespace glimmets
