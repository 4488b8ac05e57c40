// The micro-scenes on a virtual X display, with the application's roster, display clock and stick
// fighters, the coordinator installed in the roster's slot as at launch and each scene begun by the tests'
// starter (the application begins none): the hero-versus-boss fight maps its three panels over the two
// fighters, and a press on one (its view tells the slot's coordinator) unmaps them and leaves both fully
// opaque; the low-bridge crossing ends after its 3.2 s with none of its panels mapped. Read back from the
// X server. Runs only under Tests/EndToEnd/micro_scene_host.sh.

#include "MicroSceneTestStarter.h"

#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Windowing/GlimmetPanel.h"

#include "../../Characters/CatalogueDeskTestSupport.h"
#include "../../Characters/ShippedArtTestSupport.h"
#include "../../Characters/ViewEventTestSupport.h"
#include "../../Runtime/Windowing/WindowingLaunchSupport.h"
#include "../../Runtime/WorldObjects/X11OtherClient.h"
#include "World/GlimmetRosterSlots.h"

#include <QElapsedTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace testsupport;

xcb_window_t idOf(const GlimmetPanel& panel) { return static_cast<xcb_window_t>(panel.windowNumber()); }

bool isExposed(GlimmetWindowController& c) {
    QWindow* window = c.panel().windowHandle();
    return window && window->isExposed();
}

class MicroSceneEndToEndX11 : public ::testing::Test {
protected:
    void SetUp() override {
        if (!expectX11()) GTEST_SKIP() << "runs under a virtual X display";
        ensureWidgetApplication();
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
        other.emplace();
        ASSERT_TRUE(other->connected());
        arttest::useShippedBundle();
        desk.emplace();
        // As the application does at launch.
        scenes = MicroSceneCoordinator::installIn(
            desk->roster, MicroSceneCoordinator::applicationEnvironment(desk->screens, desk->clock));
    }
    void TearDown() override {
        desk.reset();
        GlimmetRoster::shared().setCoordinator(GlimmetInteractionCoordinatorSlot::microScene, nullptr);
        scenes.reset();
        arttest::waitForAllBackgroundDecodes();
    }

    bool mapped(const GlimmetPanel& panel) { return other->isMapped(idOf(panel)); }
    // Opaque as the server has it: no opacity property, or the full one.
    bool fullyOpaque(GlimmetWindowController& c) {
        const auto opacity = other->cardinal(idOf(c.panel()), "_NET_WM_WINDOW_OPACITY");
        return c.panel().windowOpacity() == 1 && (!opacity || *opacity == 0xffffffffu);
    }
    // Shown, standing on the floor and drawn.
    GlimmetWindowController& standing(std::string_view id, double x) {
        const DesktopRect visible = desk->visible();
        GlimmetWindowController& made = desk->spawn(id, {visible.x + x, visible.y});
        EXPECT_TRUE(desk->runUntil([&] { return isExposed(made) && !made.behavior().isAirborne(); }, 20000)) << id;
        return made;
    }

    std::optional<X11OtherClient> other;
    std::optional<CatalogueDesk> desk;
    std::shared_ptr<MicroSceneCoordinator> scenes;
};

TEST_F(MicroSceneEndToEndX11, TheFightMapsThreePanelsOverTwoFightersAndAPressOnOneEndsIt) {
    GlimmetWindowController& hero = standing("stick-black", 300);
    GlimmetWindowController& boss = standing("stick-red", 540);
    // Walkers wander off while the other shows: both stand at their marks again, 240 points apart.
    const DesktopRect visible = desk->visible();
    hero.applyFrame({visible.x + 300, visible.y}, hero.preferredSize());
    boss.applyFrame({visible.x + 540, visible.y}, boss.preferredSize());
    ASSERT_EQ(MicroSceneTestStarter::beginHeroBoss(*scenes, desk->creatures[0], desk->creatures[1]), std::nullopt);
    HeroBossMicroSceneOverlay& overlay = scenes->heroBossPresentation().overlay();
    ASSERT_TRUE(desk->runUntil(
        [&] { return mapped(overlay.heroPanel()) && mapped(overlay.bossPanel()) && mapped(overlay.effectPanel()); }, 20000))
        << "the fight's panels were not mapped";
    ASSERT_TRUE(desk->runUntil([&] { return scenes->session().elapsed() > 0.3; }, 20000)) << "the fight does not run";
    EXPECT_TRUE(scenes->session().isLive());
    EXPECT_TRUE(mapped(hero.panel()) && mapped(boss.panel())) << "the creatures stay on the desktop beneath";
    EXPECT_EQ(overlay.heroPanel().frame(), hero.panel().frame()) << "the hero's panel lies over the hero";
    EXPECT_EQ(overlay.bossPanel().frame(), boss.panel().frame());
    EXPECT_EQ(overlay.effectPanel().frame(), *scenes->acceptedSceneRect());

    // The red fighter's view takes the press and tells the coordinator in the roster's slot.
    QWidget& view = *boss.contentView();
    const QPointF global = view.mapToGlobal(QPointF(view.width() / 2.0, view.height() / 2.0));
    viewtest::send(view, QEvent::MouseButtonPress, global);
    EXPECT_FALSE(scenes->session().isLive()) << "a drag on a fighter ends the fight at once";
    viewtest::send(view, QEvent::MouseButtonRelease, global);
    ASSERT_TRUE(desk->runUntil(
        [&] { return !mapped(overlay.heroPanel()) && !mapped(overlay.bossPanel()) && !mapped(overlay.effectPanel()); },
        20000))
        << "the fight's panels are still mapped";
    ASSERT_TRUE(scenes->lastTerminal());
    EXPECT_EQ(scenes->lastTerminal()->cancelReason(), MicroSceneCancelReason::userManipulation);
    EXPECT_TRUE(desk->runUntil([&] { return fullyOpaque(hero) && fullyOpaque(boss); }, 20000))
        << "the fighters were left faded";
    EXPECT_TRUE(mapped(hero.panel()) && mapped(boss.panel()));
}

TEST_F(MicroSceneEndToEndX11, TheLowBridgeCrossingEndsAfterItsDurationWithNoPanelMapped) {
    GlimmetWindowController& actor = standing("stick-black", 120);
    actor.applyFrame({desk->visible().x + 120, desk->visible().y}, actor.preferredSize());
    const DesktopPoint start = actor.panel().frame().origin();
    ASSERT_EQ(MicroSceneTestStarter::beginLowBridge(*scenes, desk->creatures[0]), std::nullopt);
    LowBridgeMicroSceneOverlay& overlay = scenes->lowBridgePresentation().overlay();
    const auto anyMapped = [&] {
        return mapped(overlay.backPanel()) || mapped(overlay.actorPanel()) || mapped(overlay.frontPanel());
    };
    // The scene runs on the creature's clamped steps, which never add up to more than the time that
    // passed; the step that is first seen may hold time gathered before it was seen.
    bool allMapped = false;
    std::optional<double> firstSeen;
    QElapsedTimer played;
    double endX = 0;
    ASSERT_TRUE(desk->runUntil(
        [&] {
            if (!firstSeen && scenes->session().elapsed() > 0) {
                firstSeen = scenes->session().elapsed();
                played.start();
            }
            allMapped = allMapped ||
                        (mapped(overlay.backPanel()) && mapped(overlay.actorPanel()) && mapped(overlay.frontPanel()));
            endX = actor.panel().frame().x;
            return !scenes->session().isLive();
        },
        60000))
        << "the crossing did not end";
    EXPECT_TRUE(allMapped) << "the crossing's panels were not mapped";
    ASSERT_TRUE(firstSeen);
    EXPECT_GE(played.elapsed(), (LowBridgeMicroSceneTimeline::duration - *firstSeen) * 1000 - 120);
    ASSERT_TRUE(scenes->lastTerminal());
    EXPECT_TRUE(scenes->lastTerminal()->isCompleted());
    EXPECT_TRUE(desk->runUntil([&] { return !anyMapped(); }, 20000)) << "a panel of the crossing is still mapped";
    EXPECT_NEAR(endX, start.x + LowBridgeMicroSceneTimeline::travelDistance, 4)
        << "the fighter walked under the bridge";
    EXPECT_TRUE(desk->runUntil([&] { return fullyOpaque(actor); }, 20000));
}

}  // namespace
}  // namespace glimmets
