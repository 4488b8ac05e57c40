/*
 * Exercises GuitaristModel: its draws from an injected unit source, ambient mode rotation, walking
 * and pausing, flight and landing, the headbang and stand-still switches, and its hosted
 * foundation visual performance. ScriptedUnits feeds a fixed list of values in [0, 1] and counts
 * draws, so each test can tell which draw decides which choice. ManualClock drives the time used
 * by begin and reconcile. Fixed tuning pins the durations, so only facing, walk-start turns and
 * mode changes consume draws.
 */
#include "Characters/Guitarist/GuitaristModel.h"
#include "GuitaristTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace glimmets {
namespace {

using guitaristtest::ManualClock;
using guitaristtest::ScriptedUnits;
using Mode = GuitaristChoreographyMode;
using Phase = VisualPerformanceSessionPhase;
using guitaristtest::inf;
using guitaristtest::notANumber;

// Pauses and walks of exactly 1 s and ambient modes of 0.1 s draw nothing, so the only draws
// are the facing, the turn at each walk start and the next mode at each change.
GuitaristTuning fixedTuning() {
    // Equal minimum and maximum durations give each range a single value, so those lengths no
    // longer depend on a drawn unit.
    GuitaristTuning tuning;
    tuning.pauseDurationMin = tuning.pauseDurationMax = 1;
    tuning.walkDurationMin = tuning.walkDurationMax = 1;
    tuning.ambientModeDurationMin = tuning.ambientModeDurationMax = 100;
    return tuning;
}

// Steps of 0.05 s until `seconds` have passed.
void stepFor(GuitaristModel& model, double seconds) {
    // lround keeps 1.0 / 0.05 at 20 steps even if the division lands just below 20.
    for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.05)); ++i) model.step(0.05);
}

// The creation draws go in order: 0.25 gives a pause of 1.2 + 2.3 × 0.25 = 1.775 s, 0.75 gives a
// 21.5 s mode length, and 0.4 faces left.
TEST(GuitaristModel, CreationDrawsPauseModeLengthAndFacing) {
    ScriptedUnits units{{0.25, 0.75, 0.4}};
    GuitaristModel model({}, units.source());
    EXPECT_EQ(units.drawn, 3);
    EXPECT_NEAR(model.groundPhaseDuration(), 1.775, 1e-12);
    EXPECT_NEAR(model.ambientModeDuration(), 21.5, 1e-12);
    EXPECT_EQ(model.facing(), -1);
    EXPECT_EQ(model.state(), GuitaristState::idle);
    EXPECT_EQ(model.ambientMode(), Mode::medium);
    EXPECT_EQ(model.activeVisualPerformanceProfileID().rawValue, "guitarist-foundation-synthetic");
    EXPECT_EQ(model.performancePhase(), Phase::idle);
}

// From each mode the unit picks one of the other two. Medium goes low below 0.5 and high from 0.5;
// the remaining rows pin the split for low and high, including the unit 1.0.
TEST(GuitaristModel, NextAmbientModeNeverRepeats) {
    struct Case {
        Mode current;
        double unit;
        Mode next;
    };
    for (const Case& c : {Case{Mode::medium, 0.49, Mode::low}, Case{Mode::medium, 0.5, Mode::high},
                          Case{Mode::low, 0.3, Mode::medium}, Case{Mode::low, 0.99, Mode::high},
                          Case{Mode::high, 0.0, Mode::low}, Case{Mode::high, 0.7, Mode::medium},
                          Case{Mode::low, 1.0, Mode::medium}}) {
        EXPECT_EQ(GuitaristModel::nextAmbientMode(c.current, c.unit), c.next)
            << static_cast<int>(c.current) << " " << c.unit;
    }
}

// Draws: 0.9 for facing, 0.49 moves medium to low, then 0.3 moves low back to medium. The pose
// clock keeps counting through both changes, reaching 0.2.
TEST(GuitaristModel, AmbientModeRotatesWhenItsTimeIsUp) {
    GuitaristTuning tuning = fixedTuning();
    tuning.ambientModeDurationMin = tuning.ambientModeDurationMax = 0.1;
    ScriptedUnits units{{0.9, 0.49, 0.3}};
    GuitaristModel model(tuning, units.source());
    model.setStandStillEnabled(true);  // no walks, so no turn draws
    stepFor(model, 0.1);
    EXPECT_EQ(model.ambientMode(), Mode::low);
    stepFor(model, 0.1);
    EXPECT_EQ(model.ambientMode(), Mode::medium);
    EXPECT_NEAR(model.ambientPoseClock(), 0.2, 1e-9);
}

// After the fixed 1 s pause a walk starts and draws a turn: 0.34 flips the facing from 1 to -1,
// while 0.35 keeps it.
TEST(GuitaristModel, WalkStartTurnsBelowThirtyFivePercent) {
    for (double unit : {0.34, 0.35}) {
        ScriptedUnits units{{0.9, unit}};
        GuitaristModel model(fixedTuning(), units.source());
        EXPECT_EQ(model.facing(), 1);
        stepFor(model, 1.0);
        EXPECT_EQ(model.groundPhase(), GuitaristModel::GroundPhase::walking);
        EXPECT_TRUE(model.wantsGroundMotion());
        EXPECT_EQ(model.facing(), unit < 0.35 ? -1 : 1) << unit;
    }
}

// A 0.2 s step is clamped to 0.05 and moves 0.05 × 42 in the facing direction. Negative and NaN
// steps move nothing. The walk ends in a pause after its 1 s (0.05 + 0.95).
TEST(GuitaristModel, StepsAreClampedAndWalksEndInAPause) {
    ScriptedUnits units{{0.9, 0.9}};
    GuitaristModel model(fixedTuning(), units.source());
    stepFor(model, 1.0);
    EXPECT_EQ(model.step(0.2), (DesktopPoint{0.05 * 42, 0}));
    EXPECT_EQ(model.step(-1), DesktopPoint{});
    EXPECT_EQ(model.step(notANumber), DesktopPoint{});
    stepFor(model, 0.95);
    EXPECT_EQ(model.groundPhase(), GuitaristModel::GroundPhase::paused);
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::active);
}

// After one 0.05 s step vy is -85 and y moves -4.25; x moves a little under 300 × 0.05 = 15, which
// the expectation tolerates to within 0.01.
TEST(GuitaristModel, ThrowFliesUnderGravityAndBouncesOffWalls) {
    ScriptedUnits units{{0.9}};
    GuitaristModel model(fixedTuning(), units.source());
    model.release({300, 0});
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::realtime);
    const DesktopPoint moved = model.step(0.05);
    EXPECT_NEAR(model.velocity().y, -85, 1e-9);
    EXPECT_NEAR(moved.x, 14.98, 0.01);
    EXPECT_NEAR(moved.y, -4.25, 1e-9);
    const double dx = model.velocity().x;
    model.hitHorizontalBoundary();
    EXPECT_NEAR(model.velocity().x, -0.3 * dx, 1e-9);
    EXPECT_EQ(model.presentation(), (GlimmetPresentation{false, false, 0}));
}

// Four steps of 0.035 give progress 0.5, so landing lasts 0.28 s. The eighth step ends it and
// draws a new pause from the 0.5 supplied here: 1.2 + 2.3 × 0.5.
TEST(GuitaristModel, LandingRunsItsCourseThenPauses) {
    ScriptedUnits units{{0.25, 0.75, 0.4}};
    GuitaristModel model({}, units.source());
    model.release({0, -50});
    model.land();
    EXPECT_EQ(model.state(), GuitaristState::landing);
    EXPECT_EQ(model.velocity(), DesktopPoint{});
    for (int i = 0; i < 4; ++i) model.step(0.035);
    EXPECT_NEAR(model.landingProgress(), 0.5, 1e-9);
    EXPECT_NEAR(model.presentation().landingProgress, 0.5, 1e-9);
    units.values = {0.5};
    for (int i = 0; i < 3; ++i) model.step(0.035);
    EXPECT_EQ(model.state(), GuitaristState::landing);
    EXPECT_EQ(units.drawn, 3);
    model.step(0.035);
    EXPECT_EQ(model.state(), GuitaristState::idle);
    EXPECT_EQ(units.drawn, 4) << "a new pause was drawn";
    EXPECT_NEAR(model.groundPhaseDuration(), 1.2 + 2.3 * 0.5, 1e-12);
    EXPECT_EQ(model.presentation(), (GlimmetPresentation{false, true, 1}));
}

// An impulse of length 16 or more throws the guitarist and faces it along the impulse; in flight
// any impulse replaces the velocity outright.
TEST(GuitaristModel, ContactImpulsesThrowOnlyFromSixteenUp) {
    ScriptedUnits units{{0.9}};
    GuitaristModel model(fixedTuning(), units.source());
    model.applyContactImpulse({15.9, 0});
    EXPECT_EQ(model.state(), GuitaristState::idle);
    model.applyContactImpulse({-16, 0});
    EXPECT_EQ(model.state(), GuitaristState::flying);
    EXPECT_EQ(model.facing(), -1);
    model.applyContactImpulse({1, 2});
    EXPECT_EQ(model.velocity(), (DesktopPoint{1, 2}));
}

// Enabling headbang mid-walk forces a pause and the high mode. Forty 0.05 s steps carry the clock
// to 3 s, past the 2.5 s mode length, yet nothing is drawn and the ambient mode stays medium.
// Toggling back exposes that ambient mode again.
TEST(GuitaristModel, HeadbangStopsTheWalkAndFreezesTheMood) {
    GuitaristTuning tuning = fixedTuning();
    tuning.ambientModeDurationMin = tuning.ambientModeDurationMax = 2.5;
    ScriptedUnits units{{0.9, 0.9}};
    GuitaristModel model(tuning, units.source());
    stepFor(model, 1.0);
    ASSERT_TRUE(model.wantsGroundMotion());
    model.setHeadbangEnabled(true);
    EXPECT_EQ(model.groundPhase(), GuitaristModel::GroundPhase::paused);
    EXPECT_FALSE(model.wantsGroundMotion());
    EXPECT_EQ(model.effectiveChoreographyMode(), Mode::high);
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::realtime);
    const int drawn = units.drawn;
    for (int i = 0; i < 40; ++i) EXPECT_EQ(model.step(0.05), DesktopPoint{});
    EXPECT_EQ(units.drawn, drawn);
    EXPECT_EQ(model.ambientMode(), Mode::medium);
    model.toggleHeadbangEnabled();
    EXPECT_EQ(model.effectiveChoreographyMode(), Mode::medium);
}

TEST(GuitaristModel, HeadbangIntensityIsLimited) {
    ScriptedUnits units{{0.9}};
    GuitaristModel model(fixedTuning(), units.source());
    // Finite values are clamped to [0, 1]; NaN and infinity store 0.45.
    for (auto [given, stored] : {std::pair{1.7, 1.0}, {-0.2, 0.0}, {notANumber, 0.45}, {inf, 0.45}, {0.3, 0.3}}) {
        model.setHeadbangIntensity(given);
        EXPECT_DOUBLE_EQ(model.headbangIntensity(), stored) << given;
    }
}

TEST(GuitaristModel, StandStillEndsAWalkAndHoldsThePause) {
    ScriptedUnits units{{0.9, 0.9}};
    GuitaristModel model(fixedTuning(), units.source());
    stepFor(model, 1.0);
    model.setStandStillEnabled(true);
    EXPECT_FALSE(model.wantsGroundMotion());
    stepFor(model, 3.0);
    EXPECT_EQ(model.groundPhase(), GuitaristModel::GroundPhase::paused);
    // A target at 0 counts as facing right.
    model.faceToward(0);
    EXPECT_EQ(model.facing(), 1);
    model.faceToward(-3);
    EXPECT_EQ(model.facing(), -1);
}

// Before any begin, reconcile still yields an idle snapshot; begin clears it until the next
// reconcile. Once active, two seconds of steps start no walk, though the fixed 1 s pause would
// otherwise have ended.
TEST(GuitaristModel, FoundationBeginCountsDownAndClearsTheSnapshot) {
    ManualClock clock;
    ScriptedUnits units{{0.9}};
    GuitaristModel model(fixedTuning(), units.source());
    model.reconcileVisualPerformance(clock.now());
    ASSERT_TRUE(model.performanceSnapshot().has_value());
    EXPECT_TRUE(model.beginFoundationPerformance(clock.now() + 3, std::nullopt));
    EXPECT_EQ(model.performancePhase(), Phase::preparing);
    EXPECT_EQ(model.performanceSnapshot(), std::nullopt);
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::realtime);
    // A zero step still reconciles with the clock.
    clock.set(clock.now() + 3.5);
    EXPECT_EQ(model.step(0), DesktopPoint{});
    ASSERT_TRUE(model.performanceSnapshot().has_value());
    EXPECT_EQ(model.performanceSnapshot()->session.phase, Phase::active);
    EXPECT_FALSE(model.reconcileVisualPerformance(clock.now())) << "same moment, same report";
    EXPECT_TRUE(model.reconcileVisualPerformance(clock.now() + 0.1));
    // No walking while performing.
    stepFor(model, 2.0);
    EXPECT_EQ(model.groundPhase(), GuitaristModel::GroundPhase::paused);
}

// A refused begin leaves generation 0, so no runtime was started. A zero-velocity release still
// counts as airborne and is refused too.
TEST(GuitaristModel, BeginRefusedWhileHeldOrAirborneLeavesTheRuntime) {
    ManualClock clock;
    ScriptedUnits units{{0.9}};
    GuitaristModel model(fixedTuning(), units.source());
    model.grab();
    EXPECT_FALSE(model.beginFoundationPerformance(clock.now() + 3, std::nullopt));
    EXPECT_EQ(model.performanceRuntime().session().generation(), 0u);
    model.release({});
    EXPECT_FALSE(model.beginFoundationPerformance(clock.now() + 3, std::nullopt));
    EXPECT_EQ(model.performanceRuntime().session().generation(), 0u);
    EXPECT_EQ(model.performancePhase(), Phase::idle);
}

// A non-finite offset not only refuses the begin but discards the earlier run: phase idle,
// generation 0, offset back to 0.
TEST(GuitaristModel, NonFiniteOffsetOrGoLeavesAFreshIdleRuntime) {
    ManualClock clock;
    ScriptedUnits units{{0.9}};
    GuitaristModel model(fixedTuning(), units.source());
    ASSERT_TRUE(model.beginFoundationPerformance(clock.now() + 3, 0.5));
    EXPECT_DOUBLE_EQ(model.visualPerformanceOffset(), 0.5);
    EXPECT_FALSE(model.beginFoundationPerformance(clock.now() + 3, inf));
    EXPECT_EQ(model.performancePhase(), Phase::idle);
    EXPECT_EQ(model.performanceRuntime().session().generation(), 0u);
    EXPECT_DOUBLE_EQ(model.visualPerformanceOffset(), 0);
    EXPECT_FALSE(model.beginFoundationPerformance(notANumber, std::nullopt));
    EXPECT_EQ(model.performancePhase(), Phase::idle);
    EXPECT_FALSE(model.setVisualPerformanceOffset(notANumber, clock.now()));
    EXPECT_TRUE(model.setVisualPerformanceOffset(1.25, clock.now()));
    EXPECT_DOUBLE_EQ(model.visualPerformanceOffset(), 1.25);
}

// A grab during the countdown cancels with userGrab. After a reset a release has nothing to
// cancel. Landing from that flight allows a new begin, which a throw then cancels with
// throwOrAirborne.
TEST(GuitaristModel, GrabAndThrowCancelACountdownWithTheirReasons) {
    ManualClock clock;
    ScriptedUnits units{{0.9}};
    GuitaristModel model(fixedTuning(), units.source());
    ASSERT_TRUE(model.beginFoundationPerformance(clock.now() + 3, std::nullopt));
    model.grab();
    EXPECT_EQ(model.performancePhase(), Phase::cancelled);
    EXPECT_EQ(model.performanceRuntime().session().lastInterruptionReason(),
              VisualPerformanceInterruptionReason::userGrab);
    ASSERT_TRUE(model.performanceSnapshot().has_value());
    EXPECT_EQ(model.performanceSnapshot()->session.phase, Phase::cancelled);
    model.resetVisualPerformance();
    model.release({});
    EXPECT_EQ(model.performancePhase(), Phase::idle) << "no performance, nothing to cancel";
    model.land();
    ASSERT_TRUE(model.beginFoundationPerformance(clock.now() + 3, std::nullopt)) << "landing may begin";
    model.release({10, 0});
    EXPECT_EQ(model.performanceRuntime().session().lastInterruptionReason(),
              VisualPerformanceInterruptionReason::throwOrAirborne);
}

// beginVisualPerformance ends up on the foundation profile here, and stop moves it to stopped.
TEST(GuitaristModel, VisualPerformanceFallsBackToTheFoundation) {
    ManualClock clock;
    ScriptedUnits units{{0.9}};
    GuitaristModel model(fixedTuning(), units.source());
    EXPECT_TRUE(model.beginVisualPerformance(clock.now() + 3, std::nullopt));
    EXPECT_EQ(model.activeVisualPerformanceProfileID().rawValue, "guitarist-foundation-synthetic");
    model.stopVisualPerformance();
    EXPECT_EQ(model.performancePhase(), Phase::stopped);
}

}  // namespace
}  // namespace glimmets
