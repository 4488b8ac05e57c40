// The Knight's day at 60 Hz (idle, patrol, investigation, guard rounds that train or rest), the threat lock
// of the battle, the click's slash and victory, a throw, contact impulses and Stand Still.

#include "Characters/Knight/KnightModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace glimmets {
namespace {

// One 60 Hz step in seconds; timing checks allow 1.5 frames of slack, since a state change lands
// on a frame boundary.
constexpr double frame = 1.0 / 60;

// A Knight whose patrols go the ways given in turn (the last one repeats).
KnightModel knight(std::vector<double> ways = {1}, KnightTuning tuning = {}) {
    // The lambda is not mutable and captures by value, so the index lives behind a shared pointer
    // that it can still advance on each call.
    auto next = std::make_shared<std::size_t>(0);
    return KnightModel(tuning, [ways, next] {
        // std::min pins the index to the last entry once the list is used up, so later patrols
        // repeat its final way; the list must not be empty.
        const double way = ways[std::min(*next, ways.size() - 1)];
        ++*next;
        return way;
    });
}

// Steps at 60 Hz until the state changes (at most `limit` seconds); the time it took.
double secondsUntilChange(KnightModel& model, double limit = 30) {
    // Counts whole frames, so the result can pass the true boundary by up to one frame; if the
    // state never changes it returns about the limit.
    const KnightState start = model.state();
    double t = 0;
    while (model.state() == start && t < limit) {
        model.step(frame);
        t += frame;
    }
    return t;
}

// Steps of 0.05 s until `rounds` guard rounds are complete.
void runGuardRounds(KnightModel& model, int rounds) {
    // The cap of 200000 steps, 10000 s, keeps a stuck model from looping forever; the assert then
    // fails.
    for (int i = 0; i < 200000 && model.completedGuardRounds() < rounds; ++i) model.step(0.05);
    ASSERT_EQ(model.completedGuardRounds(), rounds);
}

// With the way -1, idle lasts 1.5 s, then he patrols 6 s at 42 points a second toward negative x,
// investigates 1.25 s and then guards, blocking.
TEST(KnightModel, AtSixtyHertzHePatrolsAfterTheIdlePauseThenInvestigatesAndStandsGuard) {
    auto model = knight({-1});
    EXPECT_EQ(model.state(), KnightState::idle);
    EXPECT_NEAR(secondsUntilChange(model), 1.5, 1.5 * frame);
    ASSERT_EQ(model.state(), KnightState::patrol);
    EXPECT_EQ(model.facing(), -1);
    EXPECT_TRUE(model.wantsGroundMotion());
    double walked = 0;
    double t = 0;
    while (model.state() == KnightState::patrol && t < 10) {
        walked += model.step(frame).x;
        t += frame;
    }
    EXPECT_NEAR(t, 6.0, 1.5 * frame);
    EXPECT_NEAR(walked, -42 * 6.0, 42 * frame * 1.5) << "42 points a second the chosen way";
    EXPECT_EQ(model.state(), KnightState::investigate);
    EXPECT_NEAR(secondsUntilChange(model), 1.25, 1.5 * frame);
    EXPECT_EQ(model.state(), KnightState::guarding);
    EXPECT_TRUE(model.isBlocking());
}

// From these cases, rounds divisible by 3 train and those divisible by 5 rest; round 15 is
// divisible by both and rests, and the others return to patrol.
TEST(KnightModel, GuardRoundsTrainOnEveryThirdAndRestOnEveryFifthRestWinning) {
    struct Case {
        int round;
        KnightState next;
    };
    const Case cases[] = {{1, KnightState::patrol}, {2, KnightState::patrol}, {3, KnightState::trainSlash},
                          {5, KnightState::rest},   {6, KnightState::trainSlash}, {10, KnightState::rest},
                          {15, KnightState::rest}};
    auto model = knight();
    for (const Case& c : cases) {
        // runGuardRounds carries on from the model's current count, so one model walks through the
        // listed rounds in order.
        runGuardRounds(model, c.round);
        EXPECT_EQ(model.state(), c.next) << "after round " << c.round;
    }
}

// Training runs slash 0.55 s, block 0.85 s and recover 0.75 s, then patrol; after round 5, a 5 s
// rest and a 1 s wake lead back to patrol.
TEST(KnightModel, TrainingIsASlashABlockAndARecoveryAndARestEndsInAWake) {
    auto model = knight();
    runGuardRounds(model, 3);
    ASSERT_EQ(model.state(), KnightState::trainSlash);
    const std::vector<std::pair<KnightState, double>> training{
        {KnightState::trainSlash, 0.55}, {KnightState::trainBlock, 0.85}, {KnightState::recover, 0.75}};
    for (const auto& [state, seconds] : training) {
        EXPECT_EQ(model.state(), state);
        EXPECT_NEAR(secondsUntilChange(model), seconds, 1.5 * frame);
    }
    EXPECT_EQ(model.state(), KnightState::patrol);
    runGuardRounds(model, 5);
    EXPECT_NEAR(secondsUntilChange(model), 5.0, 1.5 * frame);
    EXPECT_EQ(model.state(), KnightState::wake);
    EXPECT_NEAR(secondsUntilChange(model), 1.0, 1.5 * frame);
    EXPECT_EQ(model.state(), KnightState::patrol);
}

TEST(KnightModel, WithoutTrainingOrRestEveryRoundReturnsToPatrol) {
    KnightTuning tuning;
    tuning.trainingEveryRounds = 0;
    tuning.restEveryRounds = 0;
    // A zero interval turns that activity off, so rounds 1 to 15 all go back to patrol.
    auto model = knight({1}, tuning);
    for (int round = 1; round <= 15; ++round) {
        runGuardRounds(model, round);
        EXPECT_EQ(model.state(), KnightState::patrol) << "after round " << round;
    }
}

TEST(KnightModel, APlantedThreatHoldsTheGuardUntilTheLockEndsThenOneGuardRoundRunsOut) {
    auto model = knight();
    while (model.state() != KnightState::patrol) model.step(frame);
    // Planting faces the sign of the threat's offset (-30 gives -1), stops ground motion and holds
    // guard.
    EXPECT_TRUE(model.plantAgainstThreat(-30));
    EXPECT_EQ(model.state(), KnightState::guarding);
    EXPECT_EQ(model.facing(), -1);
    EXPECT_FALSE(model.wantsGroundMotion());
    // 20 s of steps move nothing and finish no round; only after the lock ends does the guard run
    // 2.25 s more and count as round one.
    for (int i = 0; i < 60 * 20; ++i) EXPECT_EQ(model.step(frame), DesktopPoint{});
    EXPECT_EQ(model.state(), KnightState::guarding) << "held on guard";
    EXPECT_EQ(model.completedGuardRounds(), 0);
    model.endThreatLock();
    EXPECT_NEAR(secondsUntilChange(model), 2.25, 1.5 * frame);
    EXPECT_EQ(model.completedGuardRounds(), 1);
}

TEST(KnightModel, PlantingDuringABlockLetsTheBlockRunOnAndABlockRestarts) {
    auto model = knight();
    ASSERT_TRUE(model.blockThreat(1));
    for (int i = 0; i < 30; ++i) model.step(frame);
    // A plant during a block keeps trainBlock rather than switching to guard; the second
    // blockThreat restarts it, so recover comes a full 0.85 s later, not the 0.35 s left of the
    // first.
    EXPECT_TRUE(model.plantAgainstThreat(1));
    EXPECT_EQ(model.state(), KnightState::trainBlock);
    ASSERT_TRUE(model.blockThreat(1));  // a second breath: the block starts over
    EXPECT_NEAR(secondsUntilChange(model), 0.85, 1.5 * frame);
    EXPECT_EQ(model.state(), KnightState::recover);
}

TEST(KnightModel, AClickSlashesCelebratesAndPatrolsANewWayKeepingItsLockThroughout) {
    auto model = knight({1, -1});
    while (model.state() != KnightState::patrol) model.step(frame);
    for (int i = 0; i < 60; ++i) model.step(frame);
    // After a second of patrol the click starts the slash. endThreatLock is ignored through the
    // slash and the victory; the lock lifts only after victory's 1.6 s, when the next patrol takes
    // the second way, -1.
    ASSERT_TRUE(model.reactToClick());
    EXPECT_EQ(model.state(), KnightState::trainSlash);
    EXPECT_TRUE(model.slashThenVictory()) << "a second click does not restart the slash";
    model.endThreatLock();
    EXPECT_TRUE(model.isThreatLocked());
    EXPECT_NEAR(secondsUntilChange(model), 0.55, 1.5 * frame);
    ASSERT_EQ(model.state(), KnightState::victory);
    EXPECT_TRUE(model.isCelebrating());
    model.endThreatLock();
    EXPECT_TRUE(model.isThreatLocked());
    EXPECT_NEAR(secondsUntilChange(model), 1.6, 1.5 * frame);
    EXPECT_EQ(model.state(), KnightState::patrol);
    EXPECT_EQ(model.facing(), -1) << "the new patrol's way";
    EXPECT_FALSE(model.isThreatLocked());
    EXPECT_TRUE(model.wantsGroundMotion());
}

TEST(KnightModel, BattleCallsAndTheClickAreRefusedWhileHeldFlyingOrCelebrating) {
    enum class Setup { held, flying, celebrating };
    // Each setup leaves the Knight held, in flight or celebrating, where every battle and click
    // call must return false and leave the state alone.
    for (Setup setup : {Setup::held, Setup::flying, Setup::celebrating}) {
        auto model = knight();
        if (setup == Setup::held) model.grab();
        if (setup == Setup::flying) model.release({10, 300});
        if (setup == Setup::celebrating) {
            model.slashThenVictory();
            while (model.state() != KnightState::victory) model.step(frame);
        }
        const KnightState before = model.state();
        EXPECT_FALSE(model.plantAgainstThreat(1));
        EXPECT_FALSE(model.blockThreat(1));
        EXPECT_FALSE(model.slashThenVictory());
        EXPECT_FALSE(model.reactToClick());
        EXPECT_EQ(model.state(), before);
    }
}

TEST(KnightModel, AThrowFacesItsWayAndFliesUnderGravityWithAirDrag) {
    auto model = knight({-1});
    model.faceToward(-5);
    // Release faces him along the throw's x, +1, over the earlier faceToward(-5). After 60 frames
    // x has dropped from 300 to 294 and y from 200 to -1500; negative y is falling, as the ceiling
    // check shows.
    model.release({300, 200});
    EXPECT_EQ(model.state(), KnightState::flying);
    EXPECT_EQ(model.facing(), 1);
    EXPECT_TRUE(model.isAirborne());
    for (int i = 0; i < 60; ++i) model.step(frame);
    EXPECT_NEAR(model.velocity().x, 294, 1e-6);
    EXPECT_NEAR(model.velocity().y, -1500, 1e-6);
    model.hitCeiling();
    EXPECT_NEAR(model.velocity().y, -1500, 1e-6) << "only a rising Knight stops at the ceiling";
    model.hitHorizontalBoundary();
    // A side wall reverses x and keeps 30 % of it: 294 becomes -88.2.
    EXPECT_NEAR(model.velocity().x, -294 * 0.3, 1e-6);
    model.land();
    EXPECT_EQ(model.state(), KnightState::landing);
    EXPECT_EQ(model.velocity(), DesktopPoint{});
    EXPECT_NEAR(secondsUntilChange(model), 0.75, 1.5 * frame);
    EXPECT_EQ(model.state(), KnightState::patrol);
}

TEST(KnightModel, AContactImpulseOfSixteenKnocksHimOffHisFeetAndFifteenDoesNot) {
    auto model = knight();
    while (model.state() != KnightState::patrol) model.step(frame);
    model.applyContactImpulse({9, 12});  // 15 long
    EXPECT_EQ(model.state(), KnightState::patrol);
    // The check is on the impulse's length: (9, 12) is exactly 15 and stays on patrol, (-9.6,
    // 12.8) is exactly 16 and knocks him into flight facing the push's x sign, -1.
    model.applyContactImpulse({-9.6, 12.8});  // 16 long
    EXPECT_EQ(model.state(), KnightState::flying);
    EXPECT_EQ(model.facing(), -1);
    model.applyContactImpulse({1, 1});
    EXPECT_EQ(model.velocity(), (DesktopPoint{1, 1})) << "in flight any push sets the velocity";
}

TEST(KnightModel, StandStillStopsAPatrolAndTheIdlePauseRunsOnOnceItIsOff) {
    auto model = knight();
    while (model.state() != KnightState::patrol) model.step(frame);
    // Stand Still on patrol drops him to idle with no ground motion, and 10 s of steps leave him
    // there; once it is off, the full 1.5 s idle pause runs before patrol.
    model.setStandStillEnabled(true);
    EXPECT_EQ(model.state(), KnightState::idle);
    EXPECT_FALSE(model.wantsGroundMotion());
    for (int i = 0; i < 600; ++i) EXPECT_EQ(model.step(frame), DesktopPoint{});
    EXPECT_EQ(model.state(), KnightState::idle) << "he stays";
    model.setStandStillEnabled(false);
    EXPECT_NEAR(secondsUntilChange(model), 1.5, 1.5 * frame);
    EXPECT_EQ(model.state(), KnightState::patrol);
}

TEST(KnightModel, TheWalkFrameAlternatesEverySixteenHundredthsOnlyOnAFreePatrol) {
    auto model = knight();
    EXPECT_EQ(model.walkFrame(), 0);
    while (model.state() != KnightState::patrol) model.step(0.01);
    std::vector<int> frames;
    for (int i = 0; i < 4; ++i) {
        frames.push_back(model.walkFrame());
        for (int k = 0; k < 16; ++k) model.step(0.01);
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 0, 1}));
    model.step(0.01);
    // Called only for its effect on the walk frame; its result is not checked.
    model.plantAgainstThreat(0);
    EXPECT_EQ(model.walkFrame(), 0);
}

TEST(KnightModel, PausesAreIdleClassPatrolsActiveAndBeatsRealtime) {
    auto model = knight();
    // Timed pauses such as idle and guarding are idle class, moving states are active, and the
    // slash and being held need realtime steps.
    const std::vector<std::pair<KnightState, GlimmetActivityClass>> seen{
        {KnightState::idle, GlimmetActivityClass::idle},      {KnightState::patrol, GlimmetActivityClass::active},
        {KnightState::investigate, GlimmetActivityClass::active}, {KnightState::guarding, GlimmetActivityClass::idle}};
    for (const auto& [state, activity] : seen) {
        while (model.state() != state) model.step(0.05);
        EXPECT_EQ(model.simulationActivityClass(), activity);
    }
    model.slashThenVictory();
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::realtime);
    model.grab();
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::realtime);
    // While he is held, his presentation equals {false, false, 0}.
    EXPECT_EQ(model.presentation(), (GlimmetPresentation{false, false, 0}));
}

}  // namespace
}  // namespace glimmets
