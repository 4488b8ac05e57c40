// A survivor alone (patrol, waypoint arrival, solo routine), its time step, contacts, Stand Still and
// the operations the pair and encounter coordinators drive.

#include "Characters/SurvivorZombie/SurvivorModel.h"

#include "SurvivorZombieTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace glimmets {
namespace {

constexpr double frame = testsupport::survivorZombieFrame;
using testsupport::floorAt;
using testsupport::secondsUntilChange;
using S = SurvivorState;

// Draws always `unit`: 0.75 faces right and picks the right end of the waypoint range.
SurvivorModel survivor(SurvivorProfile profile, double unit = 0.75) {
    // Passes an empty facing chooser and a unit source that returns the captured value on every
    // draw, which fixes every random choice the model makes.
    return SurvivorModel(profile, std::nullopt, {}, [unit] { return unit; });
}

TEST(SurvivorModel, WithoutAContextItPatrolsStraightForItsProfileTimeThenIdlesWithoutASoloRoutine) {
    // The scout patrols 5.5 s at 34 points per second and the scrapper 6.0 s at 42; the 0.25 draw
    // faces left.
    const struct {
        SurvivorProfile profile;
        double patrol;
        double speed;
    } cases[] = {{SurvivorProfile::scout, 5.5, 34}, {SurvivorProfile::scrapper, 6.0, 42}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(rawValue(c.profile)));
        auto model = survivor(c.profile, 0.25);
        model.step(model.tuning().idleDuration);
        ASSERT_EQ(model.state(), S::patrol);
        EXPECT_EQ(model.facing(), -1);
        EXPECT_TRUE(model.wantsGroundMotion());
        double moved = 0, t = 0;
        // Frames are stepped until the patrol ends. The 20 s cap makes a patrol that never ends
        // fail the checks instead of hanging.
        while (model.state() == S::patrol && t < 20) {
            moved += model.step(frame).x;
            t += frame;
        }
        EXPECT_NEAR(t, c.patrol, 1.5 * frame);
        // A left patrol moves along negative x, for example -34 times 5.5 = -187 points for the
        // scout, within two frames of travel.
        EXPECT_NEAR(moved, -c.speed * c.patrol, c.speed * 2 * frame);
        EXPECT_EQ(model.state(), S::idle);
        EXPECT_FALSE(model.isSoloAmbientPending());
        // The next idle ends in a patrol again, never in the solo routine.
        secondsUntilChange(model);
        EXPECT_EQ(model.state(), S::patrol);
    }
}

TEST(SurvivorModel, AFloorLockedArrivalWithinFourteenPointsStartsTheSoloRoutineAfterThePause) {
    const struct {
        SurvivorProfile profile;
        S routine;
        const char* line;
    } cases[] = {{SurvivorProfile::scout, S::lookout, "Is something out there?"},
                 {SurvivorProfile::scrapper, S::batCheck, "I hope something is out there."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(rawValue(c.profile)));
        auto model = survivor(c.profile);
        double feetX = 300;
        // The floor context at x 300 gives the patrol a roaming target. It must lie more than 14
        // points ahead so that walking can reach an arrival.
        model.updateRoamingContext(floorAt(feetX));
        model.step(model.tuning().idleDuration);
        ASSERT_EQ(model.state(), S::patrol);
        ASSERT_TRUE(model.roamingTarget());
        const double targetX = model.roamingTarget()->x;
        ASSERT_GT(targetX - feetX, 14);
        EXPECT_EQ(model.facing(), 1);
        // Walk until the feet are 14.5 points short: still walking.
        while (targetX - feetX > 14.5) {
            // The feet position is fed back each frame from the step's displacement before the
            // context is updated.
            feetX += model.step(frame).x;
            model.updateRoamingContext(floorAt(feetX));
            ASSERT_EQ(model.state(), S::patrol);
        }
        // Placing the feet exactly 14 short reaches the arrival boundary. The arrival step still
        // returns motion, then the model idles with the solo routine pending, the target cleared
        // and no line yet.
        feetX = targetX - 14;
        model.updateRoamingContext(floorAt(feetX));
        const DesktopPoint last = model.step(frame);
        EXPECT_GT(last.x, 0) << "the arrival step still moves";
        EXPECT_EQ(model.state(), S::idle);
        EXPECT_TRUE(model.isSoloAmbientPending());
        EXPECT_FALSE(model.roamingTarget());
        EXPECT_EQ(model.soloLine(), nullptr);
        // The routine and its line begin after a 0.35 s pause.
        EXPECT_NEAR(secondsUntilChange(model), 0.35, 1.5 * frame);
        EXPECT_EQ(model.state(), c.routine);
        EXPECT_STREQ(model.soloLine(), c.line);
    }
}

TEST(SurvivorModel, SoloRoutinesRunTheirChainsBackToIdle) {
    const struct {
        SurvivorProfile profile;
        std::vector<std::pair<S, double>> chain;
    } cases[] = {
        {SurvivorProfile::scout, {{S::lookout, 2.2}, {S::crouchScan, 1.8}}},
        {SurvivorProfile::scrapper, {{S::batCheck, 1.6}, {S::batTap, 0.45}, {S::practiceSwing, 0.55}, {S::batShoulder, 0.85}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(rawValue(c.profile)));
        auto model = survivor(c.profile);
        // Setup reaches the routine quickly: idle into patrol, feet placed on the target so the
        // next frame arrives, then the 0.35 s pause.
        model.updateRoamingContext(floorAt(640));
        model.step(model.tuning().idleDuration);
        model.updateRoamingContext(floorAt(model.roamingTarget()->x));
        model.step(frame);
        model.step(0.35);
        // Each link in the chain lasts its listed seconds and sits in the idle activity class, and
        // the last one returns to idle.
        for (const auto& [state, seconds] : c.chain) {
            ASSERT_EQ(model.state(), state);
            EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::idle);
            EXPECT_NEAR(secondsUntilChange(model), seconds, 1.5 * frame);
        }
        EXPECT_EQ(model.state(), S::idle);
    }
}

TEST(SurvivorModel, TimersTakeTheWholeStepButMotionAtMostFiftyMilliseconds) {
    auto model = survivor(SurvivorProfile::scout);
    model.step(model.tuning().idleDuration);
    ASSERT_EQ(model.state(), S::patrol);
    // The state clock counts the full 0.2 s, but walking uses only 0.05 s: 34 times 0.05 = 1.7
    // points.
    const DesktopPoint walked = model.step(0.2);
    EXPECT_NEAR(model.stateElapsed(), 0.2, 1e-12);
    EXPECT_NEAR(walked.x, 34 * 0.05, 1e-9);

    model.release({100, 0});
    // In flight the same cap applies. Vertical speed becomes -1700 times 0.05 = -85, the move is
    // -85 times 0.05 = -4.25, and horizontal speed is damped by 0.98 raised to 0.05.
    const DesktopPoint flown = model.step(0.2);
    EXPECT_NEAR(flown.y, -1700 * 0.05 * 0.05, 1e-9);
    EXPECT_NEAR(model.velocity().y, -1700 * 0.05, 1e-9);
    EXPECT_NEAR(flown.x, 100 * std::pow(0.98, 0.05) * 0.05, 1e-9);

    // Nothing at all for a step that is not positive.
    for (double dt : {0.0, -1.0, std::nan("")}) {
        const DesktopPoint before = model.velocity();
        EXPECT_EQ(model.step(dt), (DesktopPoint{})) << dt;
        EXPECT_EQ(model.velocity(), before);
    }
}

TEST(SurvivorModel, ContactsLaunchAtSixteenPointsPerSecondAndReplaceAFlightsVelocity) {
    auto model = survivor(SurvivorProfile::scout);
    // A knock of size 15.9 is ignored, 16 launches it with that velocity, and in flight a later
    // knock replaces the velocity.
    model.applyContactImpulse({15.9, 0});
    EXPECT_EQ(model.state(), S::idle);
    model.applyContactImpulse({0, 16});
    EXPECT_EQ(model.state(), S::flying);
    EXPECT_EQ(model.velocity(), (DesktopPoint{0, 16}));
    model.applyContactImpulse({3, 0});
    EXPECT_EQ(model.velocity(), (DesktopPoint{3, 0}));
    model.hitHorizontalBoundary();
    // A side hit reverses the horizontal speed and scales it to 0.3 of its size, so 3 becomes
    // -0.9.
    EXPECT_NEAR(model.velocity().x, -0.9, 1e-12);
    model.land();
    EXPECT_EQ(model.state(), S::landing);
    EXPECT_EQ(model.velocity(), (DesktopPoint{}));
    // Landing plays a 0.72 s pose and then starts a patrol.
    EXPECT_NEAR(secondsUntilChange(model), 0.72, 1.5 * frame);
    EXPECT_EQ(model.state(), S::patrol);
}

TEST(SurvivorModel, PairPosesAreRefusedWhilePairLockedAndRelaxOnlyUnderTheLock) {
    auto model = survivor(SurvivorProfile::scrapper);
    model.beginRelax();
    EXPECT_EQ(model.state(), S::idle) << "relax needs the pair lock";
    // beginPoint takes the pair lock and faces the sign of its argument, here left.
    model.beginPoint(-5);
    ASSERT_EQ(model.state(), S::point);
    EXPECT_TRUE(model.isPairInteractionLocked());
    EXPECT_EQ(model.facing(), -1);
    model.beginWave(5);
    EXPECT_EQ(model.state(), S::point) << "already pair-locked";
    // Held past its time while locked.
    model.step(5);
    EXPECT_EQ(model.state(), S::point);
    // While locked, the point pose outlasts a 5 s step and relax is now accepted. Ending the pair
    // interaction returns to idle and drops the lock.
    model.beginRelax();
    EXPECT_EQ(model.state(), S::relax);
    model.endPairInteraction();
    EXPECT_EQ(model.state(), S::idle);
    EXPECT_FALSE(model.isPairInteractionLocked());

    // Busy and fighting states refuse the poses too.
    model.focusOnThreat(1);
    // Once it is alert after a threat, a pair pose such as a nod is refused.
    model.beginNod(1);
    EXPECT_EQ(model.state(), S::alert);
}

TEST(SurvivorModel, ReadyWithoutThePairLockRelaxesThenIdlesButIsHeldWhileLocked) {
    auto model = survivor(SurvivorProfile::scrapper);
    // beginReady itself takes the pair lock, which is why the 3 s step cannot move it on.
    model.beginReady(1);
    model.step(3);
    EXPECT_EQ(model.state(), S::ready) << "held while locked";
    model.beginCombatEncounter();  // clears the pair lock
    EXPECT_FALSE(model.isPairInteractionLocked());
    model.endCombatEncounter();
    ASSERT_EQ(model.state(), S::ready);
    // The encounter round trip clears the lock but keeps the ready state. The 3 s already counted
    // exceed the ready time, so one frame moves it to relax, which lasts 0.85 s.
    model.step(frame);
    EXPECT_EQ(model.state(), S::relax) << "1 s already gone";
    EXPECT_NEAR(secondsUntilChange(model), 0.85, 1.5 * frame);
    EXPECT_EQ(model.state(), S::idle);
}

TEST(SurvivorModel, AlertTurnsIntoCombatReadyOnlyWhileThreatLocked) {
    auto locked = survivor(SurvivorProfile::scout);
    // focusOnThreat reports whether it was accepted. Alert runs in the realtime class and, after
    // 0.55 s, becomes combat ready because the threat lock is held.
    EXPECT_TRUE(locked.focusOnThreat(-1));
    ASSERT_EQ(locked.state(), S::alert);
    EXPECT_EQ(locked.simulationActivityClass(), GlimmetActivityClass::realtime);
    EXPECT_NEAR(secondsUntilChange(locked), 0.55, 1.5 * frame);
    EXPECT_EQ(locked.state(), S::combatReady);
    EXPECT_TRUE(locked.isThreatLocked());
    locked.step(30);
    EXPECT_EQ(locked.state(), S::combatReady) << "only a caller moves it on";
    locked.endThreatFocus();
    EXPECT_EQ(locked.state(), S::recover);

    auto loose = survivor(SurvivorProfile::scout);
    // Ending the focus during alert goes to recover, which lasts 0.72 s, and then back to patrol.
    loose.focusOnThreat(1);
    loose.endThreatFocus();
    ASSERT_EQ(loose.state(), S::recover);
    EXPECT_NEAR(secondsUntilChange(loose), 0.72, 1.5 * frame);
    EXPECT_EQ(loose.state(), S::patrol);

    auto grabbed = survivor(SurvivorProfile::scout);
    grabbed.grab();
    // A grabbed survivor refuses the focus and takes no threat lock.
    EXPECT_FALSE(grabbed.focusOnThreat(1));
    EXPECT_FALSE(grabbed.isThreatLocked());
}

TEST(SurvivorModel, CombatPosesNeedTheEncounterAndEndingItReturnsToIdle) {
    auto model = survivor(SurvivorProfile::scout);
    // A swing outside an encounter is ignored. The encounter sets the threat lock, and a windup
    // followed by a swing makes it striking.
    model.beginSwing(1);
    EXPECT_EQ(model.state(), S::idle);
    model.beginCombatEncounter();
    EXPECT_TRUE(model.isThreatLocked());
    model.beginWindup(-1);
    EXPECT_EQ(model.state(), S::windup);
    model.beginSwing(-1);
    EXPECT_TRUE(model.isStriking());
    // Ending the encounter returns to idle and clears both the combat lock and the threat lock.
    model.endCombatEncounter();
    EXPECT_EQ(model.state(), S::idle);
    EXPECT_FALSE(model.isCombatInteractionLocked());
    EXPECT_FALSE(model.isThreatLocked());
}

TEST(SurvivorModel, DownedAndTurningAreHeldAndOnlyAGrabClearsTheOutcomeLock) {
    auto model = survivor(SurvivorProfile::scout);
    model.beginCombatEncounter();
    // Defeat swaps the combat and threat locks for the outcome lock. Downed and turning both
    // outlast long steps.
    model.beginOutcomeDefeat();
    ASSERT_EQ(model.state(), S::downed);
    EXPECT_TRUE(model.isOutcomeInteractionLocked());
    EXPECT_FALSE(model.isCombatInteractionLocked());
    EXPECT_FALSE(model.isThreatLocked());
    model.step(10);
    EXPECT_EQ(model.state(), S::downed);
    model.beginTurning();
    model.step(500);
    EXPECT_EQ(model.state(), S::turning);

    // A 40 point knock throws it into flight, yet only a grab clears the outcome lock.
    model.applyContactImpulse({40, 0});
    EXPECT_EQ(model.state(), S::flying);
    EXPECT_TRUE(model.isOutcomeInteractionLocked()) << "a strong contact keeps it";
    model.release({0, 0});
    EXPECT_TRUE(model.isOutcomeInteractionLocked()) << "a release keeps it";
    model.grab();
    EXPECT_FALSE(model.isOutcomeInteractionLocked());

    auto recovered = survivor(SurvivorProfile::scout);
    recovered.beginTurning();
    // Without the outcome lock, turning is ignored. Defeat is accepted even without an encounter,
    // and completeOutcomeRecovery returns to idle with the lock cleared.
    EXPECT_EQ(recovered.state(), S::idle) << "turning needs the outcome lock";
    recovered.beginOutcomeDefeat();
    recovered.completeOutcomeRecovery();
    EXPECT_EQ(recovered.state(), S::idle);
    EXPECT_FALSE(recovered.isOutcomeInteractionLocked());
}

TEST(SurvivorModel, VictoryCelebratesThenIdles) {
    auto model = survivor(SurvivorProfile::scrapper);
    model.beginCombatEncounter();
    // Victory drops the combat lock and celebrates for 1.6 s before idling.
    model.beginVictory();
    EXPECT_TRUE(model.isCelebrating());
    EXPECT_FALSE(model.isCombatInteractionLocked());
    EXPECT_NEAR(secondsUntilChange(model), 1.6, 1.5 * frame);
    EXPECT_EQ(model.state(), S::idle);
}

TEST(SurvivorModel, StandStillStopsAPatrolZeroesTheVelocityAndKeepsItIdle) {
    auto model = survivor(SurvivorProfile::scout);
    model.step(model.tuning().idleDuration);
    ASSERT_EQ(model.state(), S::patrol);
    // Turning Stand Still on mid-patrol idles at once and stops ground motion, and a minute of
    // steps does not start a new patrol.
    model.setStandStillEnabled(true);
    EXPECT_EQ(model.state(), S::idle);
    EXPECT_FALSE(model.wantsGroundMotion());
    model.step(60);
    EXPECT_EQ(model.state(), S::idle);
    model.release({50, 50});
    // After a throw and a landing, the 0.72 s landing pose is followed by idle rather than patrol.
    model.land();
    model.step(1);
    EXPECT_EQ(model.state(), S::idle) << "landing ends in idle instead of a patrol";
}

TEST(SurvivorModel, WithoutAUnitSourceTheDrawsComeFromTheFacingChooser) {
    // With no unit source, the facing chooser's value decides the facing: -1.0 faces left and 0.0
    // faces right after the 2.8 s step.
    SurvivorModel left(SurvivorProfile::scout, std::nullopt, [] { return -1.0; });
    left.step(2.8);
    EXPECT_EQ(left.facing(), -1);
    SurvivorModel right(SurvivorProfile::scout, std::nullopt, [] { return 0.0; });
    right.step(2.8);
    EXPECT_EQ(right.facing(), 1);
    // A model built from the scrapper profile alone carries the scrapper tuning, whose patrol
    // speed is 42.
    EXPECT_EQ(SurvivorTuning::scrapper().patrolSpeed, 42);
    EXPECT_EQ(SurvivorModel(SurvivorProfile::scrapper).tuning(), SurvivorTuning::scrapper());
}

TEST(SurvivorModel, StateGroups) {
    EXPECT_TRUE(isSoloAmbient(S::lookout) && isSoloAmbient(S::batShoulder) && !isSoloAmbient(S::point));
    EXPECT_TRUE(isPairAmbient(S::point) && isPairAmbient(S::backWatch) && !isPairAmbient(S::combatReady));
    EXPECT_TRUE(isCombatAmbient(S::combatReady) && isCombatAmbient(S::hit) && !isCombatAmbient(S::downed));
    EXPECT_TRUE(isOutcomeAmbient(S::downed) && isOutcomeAmbient(S::turning));
    using Group = bool (*)(S);
    // Victory belongs to none of the four groups.
    for (Group group : std::initializer_list<Group>{isSoloAmbient, isPairAmbient, isCombatAmbient, isOutcomeAmbient}) {
        EXPECT_FALSE(group(S::victory));
    }
}

}  // namespace
}  // namespace glimmets
