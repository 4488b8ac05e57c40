// A zombie alone (shamble, stumble, solo routines) and under the coordinators: target lock, pack
// drift, shove and bump, impacts, the fight and the outcome.

#include "Characters/SurvivorZombie/ZombieModel.h"

#include "SurvivorZombieTestSupport.h"

#include <gtest/gtest.h>

#include <deque>

namespace glimmets {
namespace {

using testsupport::survivorZombieFrame;
using testsupport::floorAt;
using testsupport::secondsUntilChange;
using Z = ZombieState;

// Replays the given draws, then keeps giving the last.
UnitRandom draws(std::deque<double> values) {
    // The deque is moved into the lambda. Its last value is never popped, so every draw after the
    // listed ones repeats that value. At least one value must be given.
    return [values = std::move(values)]() mutable {
        const double next = values.front();
        if (values.size() > 1) values.pop_front();
        return next;
    };
}

// The default source always draws 0.75. The model gets std::nullopt and an empty value ahead of
// the random source.
ZombieModel zombie(ZombieProfile profile, UnitRandom randomUnit = draws({0.75})) {
    return ZombieModel(profile, std::nullopt, {}, std::move(randomUnit));
}

TEST(ZombieModel, ATargetLockedAlertIsHeldUntilTheFocusEndsThenRecoversAndShambles) {
    auto model = zombie(ZombieProfile::shambler);
    // Focusing on a target turns the zombie to the given side and alerts it. Because the alert is
    // target-locked, even a 60 s step leaves it in alert.
    EXPECT_TRUE(model.focusOnTarget(-1));
    ASSERT_EQ(model.state(), Z::alert);
    EXPECT_EQ(model.facing(), -1);
    model.step(60);
    EXPECT_EQ(model.state(), Z::alert);
    // Ending the focus moves it to recover, which lasts about 1.05 s (within 1.5 frames at 60 Hz)
    // before it shambles.
    model.endTargetFocus();
    ASSERT_EQ(model.state(), Z::recover);
    EXPECT_NEAR(secondsUntilChange(model), 1.05, 1.5 * survivorZombieFrame);
    EXPECT_EQ(model.state(), Z::shamble);

    // Without the lock an alert ends by itself.
    auto loose = zombie(ZombieProfile::rusher);
    // Here the focus ends at once, so the alert is not locked, and it has turned to shambling by
    // the end of a 0.72 s step.
    loose.focusOnTarget(1);
    loose.endTargetFocus();
    loose.step(0.72);
    EXPECT_EQ(loose.state(), Z::shamble);
}

TEST(ZombieModel, APackDriftWalksItsOwnWayWhateverTheFacingAndTurnsStandStillOff) {
    auto model = zombie(ZombieProfile::rusher);  // draws 0.75: it would face right
    // A pack drift switches Stand Still off and takes the pair lock. It leaves facing at 1 even
    // though it walks left.
    model.setStandStillEnabled(true);
    model.beginPackDrift(-3);
    EXPECT_FALSE(model.isStandStillEnabled());
    ASSERT_EQ(model.state(), Z::shamble);
    EXPECT_EQ(model.facing(), 1);
    EXPECT_TRUE(model.isPairInteractionLocked());
    EXPECT_TRUE(model.wantsGroundMotion());
    // The 0.2 s step moves exactly 38 × 0.05 = 1.9 to the left, the distance of 0.05 s at speed
    // 38.
    const DesktopPoint step = model.step(0.2);
    EXPECT_NEAR(step.x, -38 * 0.05, 1e-9);
    model.step(60);
    EXPECT_EQ(model.state(), Z::shamble) << "no timer while drifting";
    // Ending the drift returns to idle and releases the pair lock.
    model.endPackDrift();
    EXPECT_EQ(model.state(), Z::idle);
    EXPECT_FALSE(model.isPairInteractionLocked());
}

TEST(ZombieModel, BumpIsAcceptedWhilePairLockedButShoveAndAnnoyanceAreNot) {
    auto model = zombie(ZombieProfile::shambler);
    // A shove takes the pair lock. While the lock is held, annoyance and a second shove are
    // refused, and a refused shove leaves facing unchanged.
    model.beginShove(1);
    ASSERT_EQ(model.state(), Z::shove);
    model.beginAnnoyed(-1);
    EXPECT_EQ(model.state(), Z::shove);
    model.beginShove(-1);
    EXPECT_EQ(model.facing(), 1) << "a refused pose does not turn it";
    // A bump is accepted under the lock, turns the zombie to face -1, and holds through a 10 s
    // step until endPairInteraction returns it to idle.
    model.beginBumped(-1);
    EXPECT_EQ(model.state(), Z::bumped);
    EXPECT_EQ(model.facing(), -1);
    model.step(10);
    EXPECT_EQ(model.state(), Z::bumped) << "held while pair-locked";
    model.endPairInteraction();
    EXPECT_EQ(model.state(), Z::idle);

    // A grabbed zombie refuses a bump.
    model.grab();
    model.beginBumped(1);
    EXPECT_EQ(model.state(), Z::grabbed);
}

// For a shambler, an arrival draw of 0.049 stumbles and 0.05 does not, so the chance is strictly
// below 0.05. A rusher never stumbles, even on a draw of 0.
TEST(ZombieModel, AShamblerStumblesOnArrivalBelowItsChanceARusherNever) {
    const struct {
        ZombieProfile profile;
        double arrivalDraw;
        Z after;
    } cases[] = {
        {ZombieProfile::shambler, 0.049, Z::stumble},
        {ZombieProfile::shambler, 0.05, Z::idle},
        {ZombieProfile::rusher, 0.0, Z::idle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << rawValue(c.profile) << " " << c.arrivalDraw);
        // The first draw picks the waypoint, the second is the arrival's.
        auto model = zombie(c.profile, draws({0.75, c.arrivalDraw}));
        // Stepping through the idle duration starts a shamble toward a waypoint. Moving the
        // context so the feet are 10 px short of that waypoint lets a single frame arrive.
        model.updateRoamingContext(floorAt(300));
        model.step(model.tuning().idleDuration);
        ASSERT_EQ(model.state(), Z::shamble);
        ASSERT_TRUE(model.roamingTarget());
        model.updateRoamingContext(floorAt(model.roamingTarget()->x - 10));
        model.step(survivorZombieFrame);
        EXPECT_EQ(model.state(), c.after);
        // A solo ambient routine is pending only when the arrival did not stumble.
        EXPECT_EQ(model.isSoloAmbientPending(), c.after == Z::idle);
    }
}

TEST(ZombieModel, SoloRoutinesAndTheStumbleRunTheirChains) {
    // The shambler's second draw of 0.5 is used after arrival. What follows the arrival changes
    // after 0.3 s, and then sway runs 1.4 s and sniff runs 1.2 s before it returns to idle.
    auto shambler = zombie(ZombieProfile::shambler, draws({0.75, 0.5}));
    shambler.updateRoamingContext(floorAt(640));
    shambler.step(2.1);
    shambler.updateRoamingContext(floorAt(shambler.roamingTarget()->x));
    shambler.step(survivorZombieFrame);
    EXPECT_NEAR(secondsUntilChange(shambler), 0.3, 1.5 * survivorZombieFrame);
    for (const auto& [state, seconds] : std::initializer_list<std::pair<Z, double>>{{Z::sway, 1.4}, {Z::sniff, 1.2}}) {
        ASSERT_EQ(shambler.state(), state);
        EXPECT_NEAR(secondsUntilChange(shambler), seconds, 1.5 * survivorZombieFrame);
    }
    EXPECT_EQ(shambler.state(), Z::idle);

    auto rusher = zombie(ZombieProfile::rusher);
    // The rusher arrives after 1.3 s. Another 0.3 s brings twitch, and steps of 0.45 and 0.55
    // bring burstRun.
    rusher.updateRoamingContext(floorAt(640));
    rusher.step(1.3);
    rusher.updateRoamingContext(floorAt(rusher.roamingTarget()->x));
    rusher.step(survivorZombieFrame);
    rusher.step(0.3);
    ASSERT_EQ(rusher.state(), Z::twitch);
    rusher.step(0.45);
    rusher.step(0.55);
    ASSERT_EQ(rusher.state(), Z::burstRun);
    EXPECT_TRUE(rusher.wantsGroundMotion());
    // A 0.1 s burst step moves 95 × 0.05 in the facing direction. Switching Stand Still on ends
    // the burst in idle.
    EXPECT_NEAR(rusher.step(0.1).x, 95 * 0.05 * rusher.facing(), 1e-9);
    rusher.setStandStillEnabled(true);
    EXPECT_EQ(rusher.state(), Z::idle);
}

TEST(ZombieModel, AnImpactSlidesItLimitedToItsStaggerSpeedAndIsRefusedWhileHeld) {
    auto model = zombie(ZombieProfile::shambler);
    model.focusOnTarget(1);
    // A {1000, 300} impact staggers the shambler at {360, 0}: the horizontal speed is capped at
    // 360, the vertical part is dropped, and the target lock is cleared.
    EXPECT_TRUE(model.receiveImpact({1000, 300}));
    ASSERT_EQ(model.state(), Z::staggered);
    EXPECT_EQ(model.velocity(), (DesktopPoint{360, 0}));
    EXPECT_FALSE(model.isTargetLocked());
    // The first 0.05 s slide uses the full 360 before drag lowers it. The stagger lasts 0.78 s in
    // total, so it ends in recover with zero velocity.
    const DesktopPoint slide = model.step(0.05);
    EXPECT_NEAR(slide.x, 360 * 0.05, 1e-9) << "the speed before this step's drag";
    EXPECT_LT(model.velocity().x, 360);
    EXPECT_NEAR(secondsUntilChange(model), 0.78 - 0.05, 1.5 * survivorZombieFrame);
    EXPECT_EQ(model.state(), Z::recover);
    EXPECT_EQ(model.velocity(), (DesktopPoint{}));

    auto rusher = zombie(ZombieProfile::rusher);
    // The rusher's stagger cap is 420, with the sign of the impact kept.
    rusher.receiveImpact({-1000, 0});
    EXPECT_EQ(rusher.velocity().x, -420);

    auto held = zombie(ZombieProfile::shambler);
    // A held zombie refuses the impact and stays grabbed.
    held.grab();
    EXPECT_FALSE(held.receiveImpact({1000, 0}));
    EXPECT_EQ(held.state(), Z::grabbed);
}

TEST(ZombieModel, TheFightAndTheOutcomeFollowTheCoordinator) {
    auto model = zombie(ZombieProfile::rusher);
    // Starting a combat encounter cancels the pack drift and locks the target.
    model.beginPackDrift(1);
    model.beginCombatEncounter();
    EXPECT_FALSE(model.isPackDrifting());
    EXPECT_TRUE(model.isTargetLocked());
    model.beginCombatReady(-1);
    model.beginCombatAttack(-1);
    EXPECT_EQ(model.state(), Z::attack);
    // The impact during the attack staggers the zombie and ends the encounter, so the following
    // hit is ignored. A new encounter lets the hit through, and the hit zeroes velocity.
    model.receiveImpact({200, 0});
    model.beginCombatHit(-1);
    EXPECT_EQ(model.state(), Z::staggered) << "the stagger ended the encounter";
    model.beginCombatEncounter();
    model.beginCombatHit(-1);
    EXPECT_EQ(model.state(), Z::hit);
    EXPECT_EQ(model.velocity(), (DesktopPoint{}));
    model.endCombatEncounter();
    // An outcome defeat starts the fall. Burial reports the idle activity class and holds through
    // a 500 s step until beginRising is called.
    model.beginOutcomeDefeat();
    ASSERT_EQ(model.state(), Z::falling);
    model.beginBuried();
    EXPECT_EQ(model.state(), Z::buried);
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::idle);
    model.step(500);
    EXPECT_EQ(model.state(), Z::buried);
    model.beginRising();
    // Completing the recovery returns it to idle and drops the outcome lock, so a later burial
    // request is refused.
    model.completeOutcomeRecovery();
    EXPECT_EQ(model.state(), Z::idle);
    EXPECT_FALSE(model.isOutcomeInteractionLocked());
    model.beginBuried();
    EXPECT_EQ(model.state(), Z::idle) << "burial needs the outcome lock";
}

TEST(ZombieModel, ContactsTimeAndStandStillShareTheSurvivorsRules) {
    auto model = zombie(ZombieProfile::shambler);
    // The contact impulse threshold is 16: an impulse of 15.9 is ignored and 16 throws the zombie.
    model.applyContactImpulse({15.9, 0});
    EXPECT_EQ(model.state(), Z::idle);
    model.applyContactImpulse({16, 0});
    EXPECT_EQ(model.state(), Z::flying);
    // Landing and then 1.05 s more bring it to a shamble at speed 24. stateElapsed counts the
    // whole 0.2 s step even though it moved only 24 × 0.05.
    model.land();
    model.step(1.05);
    ASSERT_EQ(model.state(), Z::shamble);
    EXPECT_NEAR(model.step(0.2).x, 24 * 0.05 * model.facing(), 1e-9);
    EXPECT_NEAR(model.stateElapsed(), 0.2, 1e-12);
    // With Stand Still on, it stays idle through 60 s.
    model.setStandStillEnabled(true);
    EXPECT_EQ(model.state(), Z::idle);
    model.step(60);
    EXPECT_EQ(model.state(), Z::idle);
    // A rusher built without tuning gets ZombieTuning::rusher().
    EXPECT_EQ(ZombieModel(ZombieProfile::rusher).tuning(), ZombieTuning::rusher());
}

}  // namespace
}  // namespace glimmets
