// The circus acts with the application's roster, display clock, catalogue and art: a ball dropped on the
// cannon's mouth goes in (its window goes) and, on a click, comes out at the muzzle, moving; a balloon
// the clown lets go is shown once and goes when dropped back on his hand; the clown carries the sea lion
// into the cannon and shoots it out; the hiding clown's window is directly below his target's.
// Offscreen in the unit run; on a virtual X display from Tests/EndToEnd/circus_joint_acts.sh, where the
// server's windows and stacking order are checked as well.

#include "Characters/Circus/CannonModel.h"
#include "Characters/Circus/ClownModel.h"
#include "Characters/SeaLion/SeaLionModel.h"
#include "Interactions/Circus/CannonPayloadInteractionCoordinator.h"
#include "Interactions/Circus/CircusJointActs.h"
#include "Interactions/Circus/ClownCannonCarryInteractionCoordinator.h"
#include "Interactions/Circus/ClownPrankInteractionCoordinator.h"
#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/World/GlimmetCreatureStage.h"

#include "../../Runtime/Windowing/WindowingLaunchSupport.h"
#include "../../Runtime/WorldObjects/X11OtherClient.h"
#include "../../Characters/CatalogueDeskTestSupport.h"
#include "../../Characters/ShippedArtTestSupport.h"

#include <QWindow>
#include <gtest/gtest.h>

#include <cmath>

namespace glimmets {
namespace {

using namespace testsupport;

// A panel with no native window yet counts as not exposed, so this can be polled from the first
// frame after a spawn.
bool isExposed(GlimmetWindowController& c) {
    QWindow* window = c.panel().windowHandle();
    return window && window->isExposed();
}

// The application's creature stage over the desk: it finds and spawns the Balloon only, as a creature
// of the desk.
class DeskStage final : public GlimmetCreatureStage {
public:
    // Holds the desk by reference: the test that installs this stage clears it from the roster
    // before the desk is reset in TearDown.
    explicit DeskStage(CatalogueDesk& desk) : desk_(desk) {}
    // Resolves only "balloon", and only once one has been spawned; any other id, or a balloon not
    // yet made, gives null.
    ControllerPointer controller(std::string_view id) override {
        return id == "balloon" && balloon ? balloon->shared_from_this() : nullptr;
    }
    // A second request, or one for another id, returns what controller(id) gives without spawning,
    // so presented counts real spawns only. The balloon is spawned 700 right of the visible area's
    // left edge, on its top edge.
    ControllerPointer spawnAtOnce(const std::string& id) override {
        if (id != "balloon" || balloon) return controller(id);
        ++presented;
        balloon = &desk_.spawn(id, {desk_.visible().x + 700, desk_.visible().y});
        return balloon->shared_from_this();
    }
    bool canSpawn(std::string_view id) override { return id == "balloon"; }
    // This stage makes no temporary forms.
    ControllerPointer makeTemporaryForm(const std::string&) override { return nullptr; }
    PreferencesSuite& defaults() override { return desk_.defaults; }
    // Points into the desk's own spawned controller, so it is valid only while the desk lives.
    GlimmetWindowController* balloon = nullptr;
    int presented = 0;  // balloons made

private:
    CatalogueDesk& desk_;
};

class CircusJointActsEndToEnd : public ::testing::Test {
protected:
    // The widget application must exist before the platform name is read. Under X11 a second
    // client connection is opened so the tests can ask the server itself about mapping and
    // stacking. The art bundle is chosen before the desk is emplaced.
    void SetUp() override {
        ensureWidgetApplication();
        x11 = expectX11();
        if (x11) {
            ASSERT_EQ(QGuiApplication::platformName(), "xcb");
            other.emplace();
            ASSERT_TRUE(other->connected());
        }
        arttest::useShippedBundle();
        desk.emplace();
    }
    // The desk, with its windows, goes while the second X11 connection is still open.
    void TearDown() override { desk.reset(); }

    // Under X11 this asks the server, by the panel's window number, whether the window is mapped;
    // offscreen it falls back to the panel's own visibility flag.
    bool mapped(GlimmetWindowController& c) {
        return x11 ? other->isMapped(static_cast<xcb_window_t>(c.panel().windowNumber())) : c.panel().isPanelVisible();
    }
    // Presses at the panel's centre, moves once to the midpoint, then to the target, and releases
    // there with zero velocity. Example: press (100, 50) towards (300, 150) moves to (200, 100),
    // then (300, 150).
    void dragTo(GlimmetWindowController& c, DesktopPoint centre) {
        const DesktopRect from = c.panel().frame();
        const DesktopPoint press{from.midX(), from.midY()};
        c.beginUserDrag(press);
        c.continueUserDrag({(press.x + centre.x) / 2, (press.y + centre.y) / 2});
        c.continueUserDrag(centre);
        c.endUserDrag(centre, {0, 0});
    }
    // Delivers a click without drag through the controller's own content view.
    void click(GlimmetWindowController& c) { c.glimmetViewDidClickWithoutDrag(*c.glimmetContentView()); }

    bool x11 = false;
    std::optional<X11OtherClient> other;
    std::optional<CatalogueDesk> desk;
};

TEST_F(CircusJointActsEndToEnd, ABallDroppedOnTheMouthGoesInAndComesOutAtTheMuzzleOnAClick) {
    const DesktopRect visible = desk->visible();
    // Cannon 600 and ball 120 to the right of the visible area's left edge, so they start apart.
    GlimmetWindowController& cannon = desk->spawn("circus-cannon", {visible.x + 600, visible.y});
    GlimmetWindowController& ball = desk->spawn("ball", {visible.x + 120, visible.y});
    ASSERT_TRUE(desk->runUntil([&] { return isExposed(cannon) && isExposed(ball); }, 20000));
    auto& cannonModel = dynamic_cast<CannonModel&>(cannon.behavior());
    // The mouth is measured only after the cannon has settled into idle.
    ASSERT_TRUE(desk->runUntil([&] { return cannonModel.state() == CannonState::idle; }, 20000));

    const DesktopRect c = cannon.panel().frame();
    // The load profile gives the barrel mouth relative to the frame size; adding the frame origin
    // puts it in desktop coordinates.
    const DesktopPoint mouth = c.origin() + cannonModel.effectiveLoadProfile().barrelMouth(c.size());
    dragTo(ball, mouth);
    // The payload is taken at once on the drop; the window's unmapping reaches the server later,
    // so it is waited for.
    EXPECT_TRUE(cannonModel.payloadPresent());
    ASSERT_TRUE(desk->runUntil([&] { return !mapped(ball); }, 20000)) << "the loaded ball is still shown";

    click(cannon);
    // c is the frame captured before loading; the cannon itself has not moved.
    const DesktopPoint muzzle = CannonLoadCatch::muzzleWorldPoint(c, cannonModel.effectiveLoadProfile());
    const DesktopRect out = ball.panel().frame();
    EXPECT_NEAR(out.midX(), muzzle.x, 1);
    // The ball comes out centred on the muzzle with its top edge 15% of its own height short of
    // the muzzle's y; for a height of 80 that is muzzle.y − 12.
    EXPECT_NEAR(out.y, muzzle.y - 0.15 * out.height, 1);
    ASSERT_TRUE(desk->runUntil([&] { return mapped(ball); }, 20000)) << "the fired ball is not shown again";
    // Flying means the centre has moved more than 40 to the right of where it came out.
    ASSERT_TRUE(desk->runUntil([&] { return ball.panel().frame().midX() > out.midX() + 40; }, 20000))
        << "the fired ball does not fly";
}

TEST_F(CircusJointActsEndToEnd, AReleasedBalloonIsShownOnceAndGoesBackOnTheHand) {
    auto host = std::make_shared<DeskStage>(*desk);
    // The roster gets only a weak reference; the test keeps ownership of the stage through host.
    desk->roster.setPresentationHost<GlimmetCreatureStage>(std::weak_ptr<GlimmetCreatureStage>(host));
    const DesktopRect visible = desk->visible();
    GlimmetWindowController& clown = desk->spawn("clown", {visible.x + 300, visible.y});
    ASSERT_TRUE(desk->runUntil([&] { return isExposed(clown); }, 20000));
    auto& clownModel = dynamic_cast<ClownModel&>(clown.behavior());
    ASSERT_TRUE(desk->runUntil([&] { return clownModel.isCalm(); }, 20000));

    // As his view's click does; his next view sync shows the balloon.
    ASSERT_TRUE(clownModel.registerClickIntent());
    ASSERT_TRUE(desk->runUntil([&] { return host->balloon && mapped(*host->balloon); }, 20000)) << "no balloon";
    // A never-true predicate just runs the loop for 500 more, giving later clown syncs the chance
    // to make a second balloon.
    desk->runUntil([] { return false; }, 500);
    EXPECT_EQ(host->presented, 1) << "one balloon for one release";

    GlimmetWindowController& balloon = *host->balloon;
    const DesktopRect k = clown.panel().frame();
    // The hand anchor is normalised within the clown's frame: desktop x is k.x + normalizedX ×
    // k.width, likewise for y.
    dragTo(balloon, {k.x + clownModel.handAnchor().normalizedX * k.width, k.y + clownModel.handAnchor().normalizedY * k.height});
    EXPECT_EQ(clownModel.balloonStatus(), ClownBalloonStatus::held);
    EXPECT_TRUE(desk->runUntil([&] { return !mapped(balloon); }, 20000)) << "the returned balloon is still shown";
    // Clears the host before the stage and the desk go.
    desk->roster.setPresentationHost<GlimmetCreatureStage>(std::weak_ptr<GlimmetCreatureStage>());
}

TEST_F(CircusJointActsEndToEnd, TheClownCarriesTheSeaLionIntoTheCannonAndShootsItOut) {
    const DesktopRect visible = desk->visible();
    // Clown, sea lion and cannon are spawned left to right, at 100, 200 and 380.
    GlimmetWindowController& clown = desk->spawn("clown", {visible.x + 100, visible.y});
    GlimmetWindowController& seaLion = desk->spawn("sea-lion", {visible.x + 200, visible.y});
    GlimmetWindowController& cannon = desk->spawn("circus-cannon", {visible.x + 380, visible.y});
    ASSERT_TRUE(desk->runUntil([&] { return isExposed(clown) && isExposed(seaLion) && isExposed(cannon); }, 20000));
    auto* carry = CircusJointActs::clownCannonCarry(desk->roster);
    // A null coordinator means the roster holds no carry act.
    ASSERT_NE(carry, nullptr) << "the circus acts are installed with their partners";
    auto& clownModel = dynamic_cast<ClownModel&>(clown.behavior());
    // The launch is requested only once the clown is eligible for a prank.
    ASSERT_TRUE(desk->runUntil([&] { return clownModel.isPrankEligible(); }, 20000));

    ASSERT_TRUE(carry->requestClownLaunch(seaLion));
    ASSERT_TRUE(desk->runUntil([&] { return carry->activeClown() == &clown; }, 10000)) << "the carry did not start";
    using CarryStep = ClownCannonCarryInteractionCoordinator::Step;
    ASSERT_TRUE(desk->runUntil([&] { return carry->step() == CarryStep::carryToCannon; }, 60000)) << "no pickup";
    // On the way the sea lion rides at his hand, lifted: the host's own step does not pull it down.
    desk->runUntil([] { return false; }, 300);
    // Checked only if the carry is still under way after the pause; it may already have reached
    // the cannon.
    if (carry->step() == CarryStep::carryToCannon) {
        const DesktopRect k = clown.panel().frame();
        const DesktopRect s = seaLion.panel().frame();
        EXPECT_NEAR(s.midX(), k.x + clownModel.handAnchor().normalizedX * k.width, 2);
        // The sea lion's top sits 8 below the hand minus 35% of its own height; with the hand at y
        // 30 and a height of 96: 30 + 8 − 33.6 = 4.4.
        EXPECT_NEAR(s.y, k.y + clownModel.handAnchor().normalizedY * k.height + 8 - 0.35 * s.height, 2);
    }
    ASSERT_TRUE(desk->runUntil([&] { return !mapped(seaLion); }, 60000)) << "the sea lion never went into the cannon";
    ASSERT_TRUE(desk->runUntil([&] { return mapped(seaLion); }, 30000)) << "the sea lion was not shot out";
    // Once the sea lion is shown again the carry has ended and no clown is active.
    EXPECT_EQ(carry->activeClown(), nullptr);
    const DesktopRect shot = seaLion.panel().frame();
    // The sea lion flies if its centre moves more than 40 to the right of where it reappeared.
    EXPECT_TRUE(desk->runUntil([&] { return seaLion.panel().frame().midX() > shot.midX() + 40; }, 20000))
        << "the sea lion does not fly";
}

TEST_F(CircusJointActsEndToEnd, TheHidingClownsWindowIsDirectlyBelowHisTargets) {
    const DesktopRect visible = desk->visible();
    // The clown is shown last, so his window starts above the ball's: only the prank puts it below.
    GlimmetWindowController& target = desk->spawn("ball", {visible.x + 220, visible.y});
    GlimmetWindowController& clown = desk->spawn("clown", {visible.x + 100, visible.y});
    ASSERT_TRUE(desk->runUntil([&] { return isExposed(clown) && isExposed(target); }, 20000));
    // The panels' window numbers are used directly as X window ids.
    const auto clownId = static_cast<xcb_window_t>(clown.panel().windowNumber());
    const auto targetId = static_cast<xcb_window_t>(target.panel().windowNumber());
    // A higher level means higher in the stacking order, so the clown must start above the ball.
    if (x11) { ASSERT_GT(other->level(clownId), other->level(targetId)); }
    auto* prank = CircusJointActs::clownPrank(desk->roster);
    ASSERT_NE(prank, nullptr);
    ASSERT_TRUE(desk->runUntil([&] { return prank->step() == ClownPrankInteractionCoordinator::Step::hiding; }, 60000))
        << "the clown never hid";
    // The ball is the only other creature, so it must be the prank's target.
    EXPECT_EQ(prank->activeTarget(), &target);
    if (x11) {
        // Directly below means exactly one level under the target, with no window in between.
        EXPECT_TRUE(desk->runUntil([&] { return other->level(clownId) + 1 == other->level(targetId); }, 10000))
            << "clown at " << other->level(clownId) << ", target at " << other->level(targetId);
    }
}

}  // namespace
}  // namespace glimmets
