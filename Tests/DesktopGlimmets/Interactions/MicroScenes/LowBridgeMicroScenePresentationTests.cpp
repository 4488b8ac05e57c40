// The low-bridge presentation: idle it moves nothing; halfway the actor has walked 110 points and ducks
// in its own ink under an opaque bridge without dust; the dust shows its two frames; the end takes every
// panel down, also when the actor was closed, and gives a remaining actor its opacity back.

#include "MicroSceneTestStarter.h"

#include "../../Characters/CatalogueDeskTestSupport.h"
#include "../../Characters/ShippedArtTestSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "../Shared/InteractionTestHosts.h"

#include <gtest/gtest.h>

namespace glimmets {
namespace {

using Creature = sandaltest::Creature;

// Each call makes a new stick-black creature with its own FallingModel, 104 by 80 points at y 100.
// Its frame is what the presentation moves, so tests read the frame back to see what an update
// did.
std::shared_ptr<Creature> walker(double x) {
    return std::make_shared<Creature>("stick-black", std::make_unique<testsupport::FallingModel>(),
                                      DesktopRect{x, 100, 104, 80});
}

// Spans x 180 to 540, so a walker placed at x 200 starts inside the bridge's width.
constexpr DesktopRect bridgeArea{180, 96, 360, 132};

// An update must move the actor only between a start and an end. The same 0.5 that moves it 110
// points in the next test is used both before the start and after the end.
TEST(LowBridgeMicroScenePresentation, InactiveAnUpdateLeavesTheActorWhereItIs) {
    testsupport::ensureWidgetApplication();
    LowBridgeMicroScenePresentation crossing;
    auto actor = walker(200);
    crossing.update(0.5);
    EXPECT_EQ(actor->frame, (DesktopRect{200, 100, 104, 80}));
    // Starting and ending without any update in between must leave the presentation idle again,
    // with the actor at the frame it had.
    MicroSceneTestStarter::startLowBridge(crossing, actor, StickFighterInk::black, bridgeArea);
    crossing.end();
    crossing.update(0.5);
    EXPECT_EQ(actor->frame, (DesktopRect{200, 100, 104, 80})) << "ended, it is idle again";
}

TEST(LowBridgeMicroScenePresentation, HalfwayTheActorDucksInItsInk110PointsOnUnderAnOpaqueBridge) {
    testsupport::ensureWidgetApplication();
    // Each ink must pick its own duck frames from `art().actors(ink)`, so both inks run through
    // the same checks.
    for (StickFighterInk ink : {StickFighterInk::black, StickFighterInk::red}) {
        SCOPED_TRACE(ink == StickFighterInk::red ? "red" : "black");
        LowBridgeMicroScenePresentation crossing;
        auto actor = walker(200);
        MicroSceneTestStarter::startLowBridge(crossing, actor, ink, bridgeArea);
        // The y is changed after the start and comes back as 100, so an update sets the whole
        // origin from the starting frame rather than nudging the current one.
        actor->frame.y = 130;  // the model moved it meanwhile
        crossing.update(0.5);
        // At progress 0.5 the actor is 110 points on from where it started: 200 + 110 = 310.
        EXPECT_EQ(actor->frame.origin(), (DesktopPoint{200 + 110, 100}));
        // The actor panel follows the actor's frame exactly, so the duck image is drawn over the
        // creature.
        EXPECT_EQ(crossing.overlay().actorPanel().frame(), actor->frame);
        const LowBridgeActorFrames& own = crossing.art().actors(ink);
        EXPECT_EQ(crossing.overlay().actorView().image.cacheKey(), own.duckA.cacheKey());
        EXPECT_DOUBLE_EQ(crossing.overlay().backPanel().windowOpacity(), 1);
        EXPECT_DOUBLE_EQ(crossing.overlay().frontPanel().windowOpacity(), 1);
        EXPECT_TRUE(crossing.overlay().frontView().dustImage.isNull());

        // Later progress values pick the dust frames in order: 0.65 gives dust0 and 0.7 gives
        // dust1. At 0.7 the actor has also changed to its second duck frame.
        crossing.update(0.65);
        EXPECT_EQ(crossing.overlay().frontView().dustImage.cacheKey(), crossing.art().dust0.cacheKey());
        crossing.update(0.7);
        EXPECT_EQ(crossing.overlay().frontView().dustImage.cacheKey(), crossing.art().dust1.cacheKey());
        EXPECT_EQ(crossing.overlay().actorView().image.cacheKey(), own.duckB.cacheKey());
        // Progress 0 puts the front panel at opacity 0, so its opacity of 1 at 0.5 comes from a
        // fade.
        crossing.update(0.0);
        EXPECT_DOUBLE_EQ(crossing.overlay().frontPanel().windowOpacity(), 0) << "the bridge fades in from nothing";
    }
}

TEST(LowBridgeMicroScenePresentation, TheFiguresAreDrawnInTheirInk) {
    testsupport::ensureWidgetApplication();
    // Placeholder art is built here without a scene, so its pixels can be read directly.
    const LowBridgePlaceholderArt art;
    // The torso of the walking figure runs down x 32 from y 52 to 29 (y up in an 80-point image).
    const QPoint torso(32, 80 - 40);
    const QRgb black = art.blackActors.walkA.pixel(torso);
    const QRgb red = art.redActors.walkA.pixel(torso);
    // The thresholds only separate dark from strongly red, so small changes in shading still pass.
    EXPECT_LT(qGray(black), 40);
    EXPECT_GT(qRed(red), 150);
    EXPECT_LT(qGreen(red), 60);
    // (2, 2) lies outside the figure, so a zero alpha there shows that the image background is
    // transparent.
    EXPECT_EQ(qAlpha(art.blackActors.walkA.pixel(2, 2)), 0) << "the corners stay clear";
    EXPECT_NE(art.blackActors.duckA.cacheKey(), art.blackActors.duckB.cacheKey());
    EXPECT_EQ(art.bridgeFront.size(), LowBridgePlaceholderArt::bridgeSize);
    EXPECT_EQ(art.dust1.size(), LowBridgePlaceholderArt::dustSize);
}

// Progress 0.68 falls in the dust range, so every panel and the dust image are up before the end.
TEST(LowBridgeMicroScenePresentation, TheEndTakesEveryPanelDownEvenIfTheActorClosed) {
    testsupport::ensureWidgetApplication();
    LowBridgeMicroScenePresentation crossing;
    auto actor = walker(200);
    MicroSceneTestStarter::startLowBridge(crossing, actor, StickFighterInk::red, bridgeArea);
    crossing.update(0.68);
    LowBridgeMicroSceneOverlay& overlay = crossing.overlay();
    ASSERT_TRUE(overlay.backPanel().isPanelVisible());
    ASSERT_TRUE(overlay.actorPanel().isPanelVisible());
    ASSERT_TRUE(overlay.frontPanel().isPanelVisible());
    ASSERT_FALSE(overlay.frontView().dustImage.isNull());

    // The test drops its only reference to the actor, so the end runs after the actor is gone from
    // the test's side.
    actor.reset();
    crossing.end();
    EXPECT_FALSE(overlay.backPanel().isPanelVisible());
    EXPECT_FALSE(overlay.actorPanel().isPanelVisible());
    EXPECT_FALSE(overlay.frontPanel().isPanelVisible());
    // The end also clears the dust image, so a later crossing does not begin with stale dust.
    EXPECT_TRUE(overlay.frontView().dustImage.isNull());
    EXPECT_FALSE(crossing.isActive());
    EXPECT_EQ(crossing.actor(), nullptr);
    EXPECT_EQ(crossing.sceneRect(), DesktopRect{});
    // The end resets the actor and the scene rect but keeps the ink.
    EXPECT_EQ(crossing.actorInk(), StickFighterInk::red) << "kept for the next crossing";
}

TEST(LowBridgeMicroScenePresentation, TheEndGivesAStickFighterItsOpacityBack) {
    testsupport::ensureWidgetApplication();
    // A real CatalogueDesk needs the shipped art bundle, so it is selected before the desk is
    // made.
    arttest::useShippedBundle();
    {
        testsupport::CatalogueDesk desk;
        const DesktopRect visible = desk.visible();
        GlimmetWindowController& fighter = desk.spawn("stick-red", {visible.x + 100, visible.y});
        // The 0.6 is set before the start, so the end must restore this exact value rather than a
        // default.
        fighter.panel().setWindowOpacity(0.6);
        LowBridgeMicroScenePresentation crossing;
        MicroSceneTestStarter::startLowBridge(crossing, desk.creatures[0], StickFighterInk::red, bridgeArea);
        // While the crossing runs, the real window is made invisible.
        EXPECT_DOUBLE_EQ(fighter.panel().windowOpacity(), 0);
        crossing.update(0.3);
        crossing.end();
        // The tolerance of one part in 255 allows for opacity being stored in 255 steps.
        EXPECT_NEAR(fighter.panel().windowOpacity(), 0.6, 1.0 / 255);
    }
    // This runs after the block has destroyed the desk, so background decodes started for the
    // shipped art finish before the next test.
    arttest::waitForAllBackgroundDecodes();
}

}  // namespace
}  // namespace glimmets
