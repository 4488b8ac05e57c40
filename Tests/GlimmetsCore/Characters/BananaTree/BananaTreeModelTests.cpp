// The Banana Tree's body (grab, throw, flight, landing settle) and its one banana on offer: reserved,
// picked, taken and cooled down, with what a grab does to each phase.

#include "Characters/BananaTree/BananaTreeModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace glimmets {
namespace {

using Phase = BananaTreePickupPhase;
using S = BananaTreeState;

// Two distinct ids, so a takeover by the other Monkey shows in the phase.
constexpr std::uint64_t monkeyA = 7;
constexpr std::uint64_t monkeyB = 9;

// Drives a standing tree into each body state with the fewest calls: a release alone puts a
// standing tree in flight.
void putIn(BananaTreeModel& tree, S state) {
    switch (state) {
    case S::idle: break;
    case S::grabbed: tree.grab(); break;
    case S::flying: tree.release({10, 10}); break;
    case S::landing:
        tree.release({});
        tree.land();
        break;
    }
    // Checks that the calls above reached the asked state.
    ASSERT_EQ(tree.state(), state);
}

// The pickup phase is set while the tree still stands, since most phase calls need a standing
// tree; only then is the body state changed.
BananaTreeModel treeIn(S state, const std::function<void(BananaTreeModel&)>& phase = {}) {
    BananaTreeModel tree;
    if (phase) phase(tree);
    putIn(tree, state);
    return tree;
}

TEST(BananaTreeModel, ReservesOnlyWhileStandingWithItsBananaOnOffer) {
    struct Case {
        std::string name;
        BananaTreeModel tree;
        Phase expected;
    };
    const auto reserved = [](BananaTreeModel& t) { t.reserve(monkeyB); };
    const auto picking = [](BananaTreeModel& t) { t.beginPickBeat(monkeyB); };
    const auto cooling = [](BananaTreeModel& t) { t.completePickup(); };
    // Only a standing tree with its banana on offer takes a reservation; every other phase or body
    // state is left as it was.
    std::vector<Case> cases{
        {"idle and available", treeIn(S::idle), Phase::reserved(monkeyA)},
        {"flying", treeIn(S::flying), Phase::available()},
        {"grabbed", treeIn(S::grabbed), Phase::available()},
        {"landing", treeIn(S::landing), Phase::available()},
        {"already reserved", treeIn(S::idle, reserved), Phase::reserved(monkeyB)},
        {"in a pick beat", treeIn(S::idle, picking), Phase::pickBeat(monkeyB)},
        {"cooling down", treeIn(S::idle, cooling), Phase::cooldown()},
    };
    // Not const: reserve changes the tree.
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Monkey A asks for each tree in turn.
        c.tree.reserve(monkeyA);
        EXPECT_EQ(c.tree.pickupPhase(), c.expected);
    }
}

TEST(BananaTreeModel, APickBeatTakesOverAnotherMonkeysReservationAndOnlyAReservationIsReleased) {
    BananaTreeModel tree;
    tree.reserve(monkeyA);
    EXPECT_EQ(tree.reservedMonkeyId(), monkeyA);
    EXPECT_FALSE(tree.isBananaSourceAvailable());
    // A pick beat by Monkey B replaces Monkey A's reservation, and the reserved id now names B.
    tree.beginPickBeat(monkeyB);
    EXPECT_EQ(tree.pickupPhase(), Phase::pickBeat(monkeyB));
    EXPECT_TRUE(tree.isInPickBeat());
    EXPECT_EQ(tree.reservedMonkeyId(), monkeyB);
    // releaseReservation acts only on the reserved phase.
    tree.releaseReservation();
    EXPECT_EQ(tree.pickupPhase(), Phase::pickBeat(monkeyB)) << "a pick beat is not released";

    BananaTreeModel flying = treeIn(S::flying);
    // A flying tree refuses a pick beat and keeps its banana on offer.
    flying.beginPickBeat(monkeyA);
    EXPECT_EQ(flying.pickupPhase(), Phase::available()) << "a pick beat needs a standing tree";

    BananaTreeModel reserved;
    reserved.reserve(monkeyA);
    // Releasing a reservation puts the banana back on offer with no Monkey named.
    reserved.releaseReservation();
    EXPECT_EQ(reserved.pickupPhase(), Phase::available());
    EXPECT_TRUE(reserved.isBananaSourceAvailable());
    EXPECT_EQ(reserved.reservedMonkeyId(), std::nullopt);
}

TEST(BananaTreeModel, ATakenBananaCoolsDownOnlyOnAStandingTree) {
    // The tree is grabbed, flying or landing in turn.
    for (const S state : {S::grabbed, S::flying, S::landing}) {
        SCOPED_TRACE(static_cast<int>(state));
        BananaTreeModel tree = treeIn(state);
        // A pickup on a tree that isn't standing is ignored.
        tree.completePickup();
        EXPECT_EQ(tree.pickupPhase(), Phase::available()) << "the banana stays on offer";
    }
    BananaTreeModel tree;
    tree.beginPickBeat(monkeyA);
    // Completing the pick beat starts the cooldown and frees the Monkey.
    tree.completePickup();
    EXPECT_EQ(tree.pickupPhase(), Phase::cooldown());
    EXPECT_EQ(tree.reservedMonkeyId(), std::nullopt);
}

TEST(BananaTreeModel, FortyCooldownStepsOfAFiftiethPutTheBananaBackTheLastAnsweringTrue) {
    BananaTreeModel tree;
    // A pickup on a standing tree starts the cooldown even with no pick beat.
    tree.completePickup();
    // 40 steps of 0.05 s make the 2 s cooldown; only the step that ends it returns true.
    for (int i = 1; i < 40; ++i) {
        ASSERT_FALSE(tree.stepPickupCooldown(0.05)) << "step " << i;
        ASSERT_EQ(tree.pickupPhase(), Phase::cooldown());
    }
    EXPECT_TRUE(tree.stepPickupCooldown(0.05));
    EXPECT_EQ(tree.pickupPhase(), Phase::available());
    // Stepping with no cooldown running returns false.
    EXPECT_FALSE(tree.stepPickupCooldown(0.05)) << "nothing to cool down";

    // A long step counts as 0.05 s; no time, negative or broken time counts as none.
    BananaTreeModel capped;
    capped.completePickup();
    // Each 0.2 s step counts as 0.05 s, so 39 still leave it cooling.
    for (int i = 1; i < 40; ++i) ASSERT_FALSE(capped.stepPickupCooldown(0.2)) << "step " << i;
    // Zero, negative and NaN times neither end nor advance the cooldown.
    for (const double broken : {0.0, -1.0, std::nan("")}) EXPECT_FALSE(capped.stepPickupCooldown(broken));
    // The fortieth counted step ends it.
    EXPECT_TRUE(capped.stepPickupCooldown(0.2));

    // The model's own step runs the same cooldown, whatever its body does.
    BananaTreeModel stepped;
    stepped.completePickup();
    // The cooldown keeps running while the tree is held.
    stepped.grab();
    for (int i = 0; i < 39; ++i) stepped.step(0.05);
    EXPECT_EQ(stepped.pickupPhase(), Phase::cooldown());
    stepped.step(0.05);
    EXPECT_EQ(stepped.pickupPhase(), Phase::available());
}

TEST(BananaTreeModel, AGrabFreesAReservationButNeitherAPickBeatNorACooldown) {
    struct Case {
        std::string name;
        std::function<void(BananaTreeModel&)> phase;
        Phase afterGrab;
    };
    const std::vector<Case> cases{
        {"reserved", [](BananaTreeModel& t) { t.reserve(monkeyA); }, Phase::available()},
        {"pick beat", [](BananaTreeModel& t) { t.beginPickBeat(monkeyA); }, Phase::pickBeat(monkeyA)},
        {"cooldown", [](BananaTreeModel& t) { t.completePickup(); }, Phase::cooldown()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BananaTreeModel tree;
        c.phase(tree);
        tree.grab();
        EXPECT_EQ(tree.pickupPhase(), c.afterGrab);
        // Released with speed and landed at once.
        tree.release({300, 0});
        tree.land();
        EXPECT_EQ(tree.pickupPhase(), c.afterGrab) << "the throw changes nothing more";
    }
    // Once it stands again, only a pick beat or a pickup on the standing tree moves a pick beat on.
    BananaTreeModel thrown;
    thrown.beginPickBeat(monkeyA);
    thrown.grab();
    // Ignored: the tree is held.
    thrown.completePickup();
    EXPECT_EQ(thrown.pickupPhase(), Phase::pickBeat(monkeyA));
    thrown.release({});
    thrown.land();
    // 7 steps of 0.05 s end the 0.35 s landing.
    for (int i = 0; i < 7; ++i) thrown.step(0.05);
    ASSERT_EQ(thrown.state(), S::idle);
    // Standing again, the pickup now completes the pick beat.
    thrown.completePickup();
    EXPECT_EQ(thrown.pickupPhase(), Phase::cooldown());
}

TEST(BananaTreeModel, FliesUnderGravityWithAirDragBouncesOffSidesAndSettlesAfterLanding) {
    BananaTreeModel tree;
    EXPECT_EQ(tree.simulationActivityClass(), GlimmetActivityClass::idle);
    tree.grab();
    EXPECT_EQ(tree.velocity(), (DesktopPoint{}));
    EXPECT_FALSE(tree.isHeld());
    EXPECT_EQ(tree.simulationActivityClass(), GlimmetActivityClass::realtime);
    // A held tree moves only with the user, so a step returns no motion.
    EXPECT_EQ(tree.step(0.05), (DesktopPoint{})) << "held: the user moves it";
    tree.release({200, 100});
    EXPECT_TRUE(tree.isAirborne());
    const DesktopPoint moved = tree.step(0.05);
    // Drag keeps 0.98^0.05 of the horizontal speed over one step.
    const double vx = 200 * std::pow(0.98, 0.05);
    // Gravity: 100 - 1700·0.05 = 15.
    const double vy = 100 - 1700 * 0.05;
    EXPECT_NEAR(tree.velocity().x, vx, 1e-9);
    EXPECT_NEAR(tree.velocity().y, vy, 1e-9) << "drag slows the horizontal speed only";
    // The move uses the updated velocity: 15·0.05 = 0.75 down the y axis.
    EXPECT_NEAR(moved.x, vx * 0.05, 1e-9);
    EXPECT_NEAR(moved.y, vy * 0.05, 1e-9);
    // Zero and negative steps neither move the tree nor change its velocity.
    EXPECT_EQ(tree.step(0), (DesktopPoint{}));
    EXPECT_EQ(tree.step(-1), (DesktopPoint{}));
    EXPECT_NEAR(tree.velocity().x, vx, 1e-9) << "a step without time changes nothing";

    // A side edge reverses the horizontal speed and keeps 30 % of it.
    tree.hitHorizontalBoundary();
    EXPECT_NEAR(tree.velocity().x, -0.3 * vx, 1e-9) << "30 %, reversed";
    // Each release sets a new flight velocity.
    tree.release({10, 50});
    // A rising tree loses its vertical speed at the ceiling.
    tree.hitCeiling();
    EXPECT_EQ(tree.velocity(), (DesktopPoint{10, 0}));
    tree.release({10, -50});
    tree.hitCeiling();
    EXPECT_EQ(tree.velocity(), (DesktopPoint{10, -50})) << "already falling";

    // Landing stops all motion, and the landing progress starts at 0.
    tree.land();
    EXPECT_EQ(tree.state(), S::landing);
    EXPECT_EQ(tree.velocity(), (DesktopPoint{}));
    EXPECT_EQ(tree.presentation(), (GlimmetPresentation{false, true, 0}));
    tree.step(0.05);
    tree.step(0.05);
    // Two steps are 0.1 s of the 0.35 s landing, about 0.286.
    EXPECT_NEAR(tree.presentation().landingProgress, 0.1 / 0.35, 1e-9);
    tree.hitHorizontalBoundary();
    tree.land();
    EXPECT_EQ(tree.state(), S::landing) << "side edges and landings only count in flight";
    // Five more steps make 0.35 s in all, and the tree stands.
    for (int i = 0; i < 5; ++i) tree.step(0.05);
    EXPECT_EQ(tree.state(), S::idle);
    EXPECT_EQ(tree.presentation(), (GlimmetPresentation{false, true, 1})) << "standing presents a finished landing";
    // Standing, the presentation reports a finished landing while landingProgress() reads 0.
    EXPECT_EQ(tree.landingProgress(), 0);

    // With a zero landing duration the progress reads 0 straight after the landing.
    BananaTreeModel instant(BananaTreeTuning{.landingDuration = 0});
    instant.release({});
    instant.land();
    EXPECT_EQ(instant.landingProgress(), 0);
    // A grab shows no landing at all.
    instant.grab();
    EXPECT_EQ(instant.presentation(), (GlimmetPresentation{false, false, 0}));
}

TEST(BananaTreeModel, OnlyAStrongPushThrowsAStandingTreeAndAnyPushRedirectsOneInFlight) {
    struct Case {
        std::string name;
        S state;
        DesktopPoint impulse;
        S expectedState;
        DesktopPoint expectedVelocity;
    };
    // The throw threshold of 16 is inclusive and measured as the push's length: {10, 12} is about
    // 15.6 and stays; {0, 16} throws. In flight any push becomes the velocity; an infinite push is
    // ignored, and a NaN part counts as 0.
    const std::vector<Case> cases{
        {"standing, weak", S::idle, {10, 12}, S::idle, {}},
        {"standing, exactly 16", S::idle, {0, 16}, S::flying, {0, 16}},
        {"held, strong", S::grabbed, {30, 0}, S::flying, {30, 0}},
        {"settling, strong", S::landing, {-20, 0}, S::flying, {-20, 0}},
        {"flying, weak", S::flying, {1, 1}, S::flying, {1, 1}},
        {"standing, infinite", S::idle, {std::numeric_limits<double>::infinity(), 0}, S::idle, {}},
        {"flying, not a number", S::flying, {std::numeric_limits<double>::quiet_NaN(), -5}, S::flying, {0, -5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BananaTreeModel tree = treeIn(c.state);
        tree.applyContactImpulse(c.impulse);
        EXPECT_EQ(tree.state(), c.expectedState);
        EXPECT_EQ(tree.velocity(), c.expectedVelocity);
    }
    BananaTreeModel dropped;
    dropped.grab();
    // Dropped from the magnet, the tree falls from rest.
    dropped.dropFromMagnet();
    EXPECT_EQ(dropped.state(), S::flying);
    EXPECT_EQ(dropped.velocity(), (DesktopPoint{}));
    BananaTreeModel unsupported;
    // A standing tree that loses its support starts to fall.
    unsupported.leaveSupport();
    EXPECT_EQ(unsupported.state(), S::flying);
}

}  // namespace
}  // namespace glimmets
