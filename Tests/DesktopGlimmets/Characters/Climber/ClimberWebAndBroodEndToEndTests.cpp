// The spider with the application's roster, display clock, catalogue and art: set down in the top-right
// corner it spins its web there, in a click-through window directly below its own; once the brood has
// hatched four 52 × 40 click-through windows trail it, and a grab takes web and brood away and sends it
// on to the bottom-left corner. Offscreen in the unit run; on a virtual X display from
// Tests/EndToEnd/climber_web_and_brood.sh, where the server's windows are checked as well.

#include "Characters/Climber/ClimberModel.h"
#include "Characters/Climber/ClimberNestCompanion.h"
#include "DesktopCoordinateSpace.h"
#include "Hosting/GlimmetSettings.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"
#include "Runtime/Windowing/GlimmetPanelWindowSystem.h"

#include "../../Runtime/Windowing/WindowingLaunchSupport.h"
#include "../../Runtime/WorldObjects/X11OtherClient.h"
#include "../CatalogueDeskTestSupport.h"
#include "../ShippedArtTestSupport.h"

#include <QWindow>
#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace testsupport;

TEST(ClimberWebAndBroodEndToEnd, SpinsItsWebInTheCornerAndFourHatchlingsTrailIt) {
    ensureWidgetApplication();
    const bool x11 = expectX11();
    if (x11) { ASSERT_EQ(QGuiApplication::platformName(), "xcb"); }
    arttest::useShippedBundle();
    std::optional<X11OtherClient> other;
    if (x11) {
        other.emplace();
        ASSERT_TRUE(other->connected());
    }
    const auto mapped = [&](GlimmetPanel& panel) {
        return x11 ? other->isMapped(static_cast<xcb_window_t>(panel.windowNumber())) : panel.isPanelVisible();
    };
    const auto qtRect = [](const DesktopRect& rect) {
        return DesktopCoordinateSpace(QRectF(QGuiApplication::primaryScreen()->geometry())).toQt(rect).toRect();
    };
    const auto serverAt = [&](GlimmetPanel& panel, const DesktopRect& frame) {
        if (!x11) return panel.frame() == frame;
        const auto server = GlimmetPanelWindowSystem::shared().serverGeometry(&panel);
        return server && *server == qtRect(frame);
    };
    const auto clickThrough = [](GlimmetPanel& panel) {
        const QWindow* window = panel.windowHandle();
        return panel.ignoresMouseEvents() && window && window->flags().testFlag(Qt::WindowTransparentForInput);
    };

    CatalogueDesk desk;
    const DesktopRect visible = desk.visible();
    GlimmetWindowController& host = desk.spawn("climber", {visible.maxX() - 104, visible.maxY() - 80});
    auto& spider = dynamic_cast<ClimberModel&>(host.behavior());
    auto* nest = host.companion<ClimberNestCompanion>();
    ASSERT_NE(nest, nullptr) << "the catalogue's spider brings its web and brood";
    ASSERT_TRUE(desk.runUntil([&] { return spider.state() == ClimberState::webbing; }, 20000))
        << "no web in the corner: " << int(spider.state()) << " at " << host.panelFrame().x << "," << host.panelFrame().y;

    // The web: in the top-right corner, click-through, directly below the spider.
    GlimmetOverlayPanel& web = nest->nestWeb().panel();
    const double scale = desk.environment.settings().pixelScale();
    const DesktopSize size{nest->nestWeb().unrotatedSize().width * scale, nest->nestWeb().unrotatedSize().height * scale};
    const DesktopRect corner{visible.maxX() - size.width, visible.maxY() - size.height, size.width, size.height};
    ASSERT_TRUE(desk.runUntil([&] { return mapped(web) && serverAt(web, corner); }, 20000)) << "no web window in the corner";
    EXPECT_TRUE(clickThrough(web));
    EXPECT_TRUE(host.isPanelVisible());

    // Eighteen seconds of spinning and cocooning, stepped by hand; then the brood trails it.
    for (int steps = 0; spider.hatchlingCount() == 0 && steps < 2000; ++steps) spider.step(0.05);
    ASSERT_EQ(spider.hatchlingCount(), 4);
    const auto broodShown = [&] {
        const auto& panels = nest->brood().panels();
        if (panels.size() != 4) return false;
        const DesktopRect parent = host.panelFrame();
        for (std::size_t index = 0; index < panels.size(); ++index) {
            const DesktopRect frame = panels[index]->frame();
            if (!mapped(*panels[index]) || frame.size() != DesktopSize{52, 40} ||
                frame.x != parent.minX() - 28.0 * double(index + 1) || !serverAt(*panels[index], frame)) {
                return false;
            }
        }
        return true;
    };
    ASSERT_TRUE(desk.runUntil(broodShown, 20000)) << "no four hatchling windows trail the spider";
    for (const auto& panel : nest->brood().panels()) EXPECT_TRUE(clickThrough(*panel));

    // A grab takes web and brood away and sends the spider on to the next corner.
    const DesktopRect at = host.panelFrame();
    host.beginUserDrag({at.midX(), at.midY()});
    EXPECT_EQ(spider.state(), ClimberState::grabbed);
    EXPECT_EQ(spider.targetCorner(), ScreenCorner::bottomLeft);
    EXPECT_TRUE(nest->brood().panels().empty());
    EXPECT_FALSE(web.isPanelVisible());
    host.endUserDrag({at.midX(), at.midY()}, {0, 0});
    ASSERT_TRUE(desk.runUntil([&] { return !mapped(web); }, 20000)) << "the web window stays";
    arttest::waitForBackgroundDecodes({"spider-walking", "spider-climbing", "spider-grabbed", "spider-flying"});
}

}  // namespace
}  // namespace glimmets
