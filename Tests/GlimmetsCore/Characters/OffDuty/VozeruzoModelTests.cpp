/*
 * Tests the Vozeruzo tuning repair, his peek clock settings and the VozeruzoModel state machine,
 * driven through the offdutytest helpers. A Script supplies the model's sources and counts token
 * requests and releases. Its fallback, grant and edgeChillRoll fields steer unlisted draws, token
 * grants and the wall roll. Each test builds a model on quick() tuning, steps it or calls its
 * commands, and then checks the state reached, the timers, the facing and the token bookkeeping.
 */
#include "Characters/OffDuty/VozeruzoModel.h"
#include "OffDutyLoungerScript.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <string>

using namespace glimmets;

namespace {

using offdutytest::run;
using offdutytest::Script;
using offdutytest::tick;
using offdutytest::timeIn;
using offdutytest::completeWander;
using offdutytest::idleEndWith;
using S = VozeruzoState;

// His tuning with one-second idles and walks, no initial delay and no drink offer.
VozeruzoTuning quick() {
    VozeruzoTuning t = offdutytest::quickTuning<VozeruzoTuning>();
    // A zero drink chance means no idle ends in a drink unless a test raises it.
    t.drinkChanceAfterIdle = 0;
    return t;
}

// The same with his drink offer of 0.35.
VozeruzoTuning quickWithDrink() {
    VozeruzoTuning t = quick();
    t.drinkChanceAfterIdle = 0.35;
    return t;
}

TEST(VozeruzoTuning, RepairsDurationsRangesChancesAndDelays) {
    VozeruzoTuning t;
    t.idleDuration = std::numeric_limits<double>::infinity();
    t.maximumIdleDuration = 2;
    t.walkFrameDuration = 0;
    t.camouflageDuration = 50;
    t.edgeChillChanceOnWall = 1.5;
    t.drinkChanceAfterIdle = std::nan("");
    t.initialAmbientDelay = -3;
    t.ambientCooldown = std::nan("");
    t.walkSpeed = -4;
    // Repairs seen here: an infinite idle falls back to 14, and a maximum below its minimum rises
    // to it. A zero frame length becomes 0.01, and a camouflage of 50 lifts its maximum to 50.
    // Chances clamp into [0, 1] with NaN as 0, a negative delay becomes 0 and a NaN cooldown
    // becomes 120. walkSpeed is left alone, even when negative.
    const VozeruzoTuning c = VozeruzoTuning::cleaned(t);
    EXPECT_EQ(c.idleDuration, 14);
    EXPECT_EQ(c.maximumIdleDuration, 14) << "raised to its minimum";
    EXPECT_EQ(c.walkFrameDuration, 0.01);
    EXPECT_EQ(c.maximumCamouflageDuration, 50);
    EXPECT_EQ(c.edgeChillChanceOnWall, 1);
    EXPECT_EQ(c.drinkChanceAfterIdle, 0);
    EXPECT_EQ(c.initialAmbientDelay, 0);
    EXPECT_EQ(c.ambientCooldown, 120);
    EXPECT_EQ(c.walkSpeed, -4) << "stored unchanged";
    EXPECT_EQ(VozeruzoTuning::cleaned(VozeruzoTuning{}), VozeruzoTuning{});
}

TEST(VozeruzoTuning, ThePeekClockSettingsAreHisOwn) {
    const auto s = VozeruzoTuning::windowPeekAmbientSettings();
    EXPECT_EQ(s.hangInterval, 22);
    EXPECT_EQ(s.hangMaximumInterval, 42);
    EXPECT_EQ(s.blinkInterval, 8);
    EXPECT_EQ(s.blinkMaximumInterval, 18);
    // Unlike Vizud, he plays sheets on top and side, each with its own frame count. Hang frames
    // last 0.2 s; the others last 0.12 s.
    EXPECT_TRUE(s.topPlaysSheet && s.sidePlaysSheet);
    EXPECT_EQ(s.sheetFrameCount, 6);
    EXPECT_EQ(s.topSheetFrameCount, 9);
    EXPECT_EQ(s.sideSheetFrameCount, 8);
    EXPECT_EQ(s.sheetFrameDuration, 0.12);
    EXPECT_EQ(s.hangFrameDuration, 0.2);
}

TEST(VozeruzoModel, TimersAdvanceByTheWholeStepAndMotionByAtMostFiveHundredths) {
    Script script;
    VozeruzoTuning tuning = quick();
    // Equal walk bounds fix the walk at 10 s, so the 0.1 s step below falls inside it.
    tuning.walkDuration = tuning.maximumWalkDuration = 10;
    VozeruzoModel v(tuning, script.sources<VozeruzoModel::Sources>());
    timeIn(v, S::idle);
    ASSERT_EQ(v.state(), S::walking);
    // Motion uses at most 0.05 s of the step, so x is 0.05 × 22 = 1.1, while the state timer takes
    // the whole 0.1 s.
    const DesktopPoint moved = v.step(0.1);
    EXPECT_NEAR(moved.x, 0.05 * 22, 1e-9);
    EXPECT_NEAR(v.stateElapsed(), 0.1, 1e-9);
    // Zero, negative, NaN and infinite steps move nothing and leave both the state timer and the
    // cooldown untouched.
    for (const double bad : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        const double cooldown = v.ambientCooldownRemaining();
        EXPECT_EQ(v.step(bad).x, 0);
        EXPECT_NEAR(v.stateElapsed(), 0.1, 1e-9);
        EXPECT_EQ(v.ambientCooldownRemaining(), cooldown);
    }
}

TEST(VozeruzoModel, NoAmbientBeatBeforeFortySecondsAndAFinishedWanderOnlyADrinkRollThenAWalk) {
    {
        Script script;
        // A fallback of 0.99 keeps any draw beyond the listed ones from offering or drinking.
        script.fallback = 0.99;
        VozeruzoTuning tuning = quickWithDrink();
        // With a 40 s initial delay, the gag offer is skipped. Only the drink roll is made, and
        // 0.99 ≥ 0.35 gives a walk; no token is requested.
        tuning.initialAmbientDelay = 40;
        VozeruzoModel v(tuning, script.sources<VozeruzoModel::Sources>());
        completeWander(v);
        EXPECT_EQ(idleEndWith(v, script, {0.99}), S::walking) << "only two seconds in: the first draw is the drink roll";
        EXPECT_EQ(script.requests, 0);
        timeIn(v, S::walking);
        EXPECT_EQ(idleEndWith(v, script, {0.1}), S::drink) << "the drink is rolled at once";
    }
    {
        Script script;
        script.fallback = 0.99;
        VozeruzoModel v(quickWithDrink(), script.sources<VozeruzoModel::Sources>());
        EXPECT_EQ(idleEndWith(v, script, {0.1}), S::drink) << "no wander yet: only the drink is rolled";
        EXPECT_EQ(script.requests, 0);
    }
}

struct ChoiceRow {
    std::string name;
    std::deque<double> draws;
    S expected;
    int requests;
};

class VozeruzoModelIdleChoice : public testing::TestWithParam<ChoiceRow> {};

// Draw order: first the 0.16 offer, then the chair-or-camouflage pick, and when no offer is made,
// the 0.35 drink roll. Only the chair asks for the token, so requests is 1 for it and 0 otherwise.
TEST_P(VozeruzoModelIdleChoice, TheOfferOfSixteenHundredthsSplitsIntoChairAndCamouflageThenTheDrink) {
    Script script;
    script.fallback = 0.99;
    VozeruzoModel v(quickWithDrink(), script.sources<VozeruzoModel::Sources>());
    completeWander(v);
    const ChoiceRow& row = GetParam();
    EXPECT_EQ(idleEndWith(v, script, row.draws), row.expected);
    EXPECT_EQ(script.requests, row.requests);
}

INSTANTIATE_TEST_SUITE_P(
    VozeruzoModel, VozeruzoModelIdleChoice,
    testing::Values(ChoiceRow{"Chair", {0.1, 0.37}, S::lawnChairSit, 1},
                    ChoiceRow{"CamouflageJustPastTheChair", {0.1, 0.38}, S::camouflage, 0},
                    ChoiceRow{"CamouflageAtTheTop", {0.15, 0.9999}, S::camouflage, 0},
                    ChoiceRow{"NoOfferThenADrink", {0.16, 0.34}, S::drink, 0},
                    ChoiceRow{"NoOfferNoDrink", {0.16, 0.35}, S::walking, 0}),
    [](const testing::TestParamInfo<ChoiceRow>& info) { return info.param.name; });

TEST(VozeruzoModel, AChairRefusedTheTokenBecomesADrinkRollThenAWalk) {
    for (const double drinkDraw : {0.1, 0.5}) {
        Script script;
        // A refused token turns the chosen chair into the drink roll, which takes the third draw.
        // 0.1 < 0.35 drinks and 0.5 walks; exactly one request is made and nothing is held.
        script.grant = false;
        script.fallback = 0.99;
        VozeruzoModel v(quickWithDrink(), script.sources<VozeruzoModel::Sources>());
        completeWander(v);
        EXPECT_EQ(idleEndWith(v, script, {0, 0, drinkDraw}), drinkDraw < 0.35 ? S::drink : S::walking);
        EXPECT_EQ(script.requests, 1);
        EXPECT_FALSE(v.holdsPropAdmission());
    }
}

TEST(VozeruzoModel, LeavingAChairThatHeldTheTokenStartsTheCooldownACamouflageDoesNot) {
    Script script;
    script.fallback = 0.99;
    VozeruzoModel v(quick(), script.sources<VozeruzoModel::Sources>());
    completeWander(v);
    // An offer of 0 with a pick of 0.9 gives camouflage. Its time of 18 + 27 × 0.99 ≈ 44.73 s
    // comes from the fallback draw 0.99.
    ASSERT_EQ(idleEndWith(v, script, {0, 0.9}), S::camouflage);
    EXPECT_NEAR(timeIn(v, S::camouflage), 18 + 27 * 0.99, 3 * tick);
    EXPECT_EQ(v.state(), S::walking);
    // Camouflage takes no token, so no cooldown starts. It still clears the completed-wander flag,
    // so a new walk must come first.
    EXPECT_EQ(v.ambientCooldownRemaining(), 0);
    EXPECT_FALSE(v.hasCompletedWanderSinceAmbient());

    completeWander(v);
    // The chair runs sit 0.7 s, lounge 28 + 42 × 0.99, away 40 + 50 × 0.99 and exit 0.7 s, then
    // walks. Releasing the token on the way out starts the 120 s cooldown.
    ASSERT_EQ(idleEndWith(v, script, {0, 0}), S::lawnChairSit);
    EXPECT_TRUE(v.holdsPropAdmission());
    EXPECT_NEAR(timeIn(v, S::lawnChairSit), 0.7, 2 * tick);
    EXPECT_NEAR(timeIn(v, S::lawnChairLounge), 28 + 42 * 0.99, 3 * tick);
    EXPECT_NEAR(timeIn(v, S::lawnChairAway), 40 + 50 * 0.99, 3 * tick);
    EXPECT_NEAR(timeIn(v, S::lawnChairExit), 0.7, 2 * tick);
    EXPECT_EQ(v.state(), S::walking);
    EXPECT_EQ(script.releases, 1);
    EXPECT_NEAR(v.ambientCooldownRemaining(), 120, 2 * tick);
}

TEST(VozeruzoModel, AWallChillsHimWithTheRollAndOtherwiseHeJustTurns) {
    for (const bool roll : {true, false}) {
        Script script;
        // edgeChillRoll decides the wall chance. Either way, the hit turns him to face −1.
        script.edgeChillRoll = roll;
        VozeruzoModel v(quick(), script.sources<VozeruzoModel::Sources>());
        timeIn(v, S::idle);
        v.hitHorizontalBoundary();
        EXPECT_EQ(v.facing(), -1);
        EXPECT_EQ(v.state(), roll ? S::edgeChill : S::walking);
    }
    VozeruzoModel defaults;
    EXPECT_EQ(defaults.tuning().edgeChillChanceOnWall, 0.62);
}

TEST(VozeruzoModel, WithLeftChosenHeWalksLeftAndChillsThereForGoodUntilNoneSendsHimOff) {
    Script script;
    VozeruzoModel v(quick(), script.sources<VozeruzoModel::Sources>());
    // Choosing an edge sends him walking toward it with no time limit. On reaching it he chills
    // facing into the screen, and stays there through 400 s until the choice is cleared.
    v.setEdgeChill(GlimmetEdgeSide::left);
    EXPECT_EQ(v.state(), S::walking);
    run(v, 30);
    EXPECT_EQ(v.state(), S::walking) << "no time limit toward the edge";
    EXPECT_LT(v.step(tick).x, 0);
    v.hitHorizontalBoundary();
    ASSERT_EQ(v.state(), S::edgeChill);
    EXPECT_EQ(v.facing(), 1) << "looking into the screen";
    run(v, 400, 0.1);
    EXPECT_EQ(v.state(), S::edgeChill);
    v.setEdgeChill(std::nullopt);
    EXPECT_EQ(v.state(), S::walking);
}

TEST(VozeruzoModel, AtTheEdgeHeSipsForTwoPointOneSixSecondsAfterEachWait) {
    Script script;
    VozeruzoModel v(quick(), script.sources<VozeruzoModel::Sources>());
    v.setEdgeChill(GlimmetEdgeSide::right);
    v.hitHorizontalBoundary();
    ASSERT_EQ(v.state(), S::edgeChill);
    // −1 means no sip frame is showing.
    EXPECT_EQ(v.edgeChillFrame(), -1);
    double t = 0, sipStart = -1, sipEnd = -1;
    int highest = -1;
    // Steps until the first sip has begun and ended, for at most 40 s.
    for (; t < 40 && sipEnd < 0; t += tick) {
        v.step(tick);
        const int frame = v.edgeChillFrame();
        if (frame >= 0 && sipStart < 0) sipStart = t;
        highest = std::max(highest, frame);
        if (frame < 0 && sipStart >= 0) sipEnd = t;
    }
    // The first sip comes after 8 s and runs 2.16 s over frames 0 to 17, which is 18 frames of
    // 0.12 s each.
    EXPECT_NEAR(sipStart, 8, 2 * tick);
    EXPECT_NEAR(sipEnd - sipStart, 2.16, 2 * tick);
    EXPECT_EQ(highest, 17);
}

TEST(VozeruzoModel, APokeOfOnePointSixEightSecondsResumesTheWalkAndIsRefusedWhenItCannot) {
    Script script;
    VozeruzoTuning tuning = quick();
    tuning.walkDuration = tuning.maximumWalkDuration = 10;
    VozeruzoModel v(tuning, script.sources<VozeruzoModel::Sources>());
    timeIn(v, S::idle);
    v.faceToward(-1);
    // The poke lasts 1.68 s. Afterwards he resumes walking with the facing he had before.
    ASSERT_TRUE(v.beginClickPoke());
    EXPECT_FALSE(v.beginClickPoke()) << "already poking";
    v.step(0.5);
    EXPECT_EQ(v.pokeFrame(), 4);
    // 0.5 s of the poke has already passed, so about 1.18 s remain.
    EXPECT_NEAR(timeIn(v, S::poking), 1.68 - 0.5, 2 * tick);
    EXPECT_EQ(v.state(), S::walking);
    EXPECT_EQ(v.facing(), -1);

    // Each situation puts a fresh model where a poke must be refused: in a window peek, held,
    // flying, landing or lounging. The refusal must leave the state unchanged.
    const std::function<void(VozeruzoModel&)> refusing[] = {
        [](VozeruzoModel& m) { m.stickWindowPeek(WindowPeekPose::top, std::nullopt); },
        [](VozeruzoModel& m) { m.grab(); },
        [](VozeruzoModel& m) { m.release({10, 10}); },
        [](VozeruzoModel& m) { m.release({10, 10}); m.land(); },
        [](VozeruzoModel& m) { m.setLoungeEnabled(true); },
    };
    for (const auto& situation : refusing) {
        Script s;
        VozeruzoModel m(quick(), s.sources<VozeruzoModel::Sources>());
        situation(m);
        const S before = m.state();
        EXPECT_FALSE(m.beginClickPoke()) << toString(before);
        EXPECT_EQ(m.state(), before);
    }
}

TEST(VozeruzoModel, TheThermosDrinkIsRefusedWhileLoungingAndLastsEightFrames) {
    Script script;
    VozeruzoModel v(quick(), script.sources<VozeruzoModel::Sources>());
    ASSERT_TRUE(v.beginThermosDrink());
    EXPECT_FALSE(v.beginThermosDrink());
    // The drink lasts 0.96 s, eight frames of 0.12 s. Once he is lounging, a drink is refused and
    // he stays seated.
    EXPECT_NEAR(timeIn(v, S::drink), 0.96, 2 * tick);
    v.setLoungeEnabled(true);
    EXPECT_FALSE(v.beginThermosDrink());
    EXPECT_EQ(v.state(), S::lawnChairSit);
}

TEST(VozeruzoModel, LoungeOffPassesThroughTheGetUpToAWalk) {
    for (const bool grant : {true, false}) {
        Script script;
        script.grant = grant;
        VozeruzoModel v(quick(), script.sources<VozeruzoModel::Sources>());
        // Starting from a window peek shows that the lounge also ends the peek. He sits whether or
        // not the token is granted, and the exit releases only a granted token.
        v.stickWindowPeek(WindowPeekPose::side, 1);
        v.setLoungeEnabled(true);
        EXPECT_EQ(v.windowPeek(), std::nullopt);
        EXPECT_EQ(v.state(), S::lawnChairSit) << "sits even without the token";
        EXPECT_EQ(v.holdsPropAdmission(), grant);
        run(v, 200, 0.1);
        EXPECT_EQ(v.state(), S::lawnChairLounge) << "held in the chair";
        EXPECT_TRUE(v.isLoungeToggleOn());
        v.setLoungeEnabled(false);
        EXPECT_EQ(v.state(), S::lawnChairExit);
        EXPECT_FALSE(v.isLoungeToggleOn());
        EXPECT_NEAR(timeIn(v, S::lawnChairExit), 0.7, 2 * tick);
        EXPECT_EQ(v.state(), S::walking);
        EXPECT_EQ(script.releases, grant ? 1 : 0);
    }
}

TEST(VozeruzoModel, AnImpulseOfSixteenThrowsHimOutOfTheChairAndGivesTheTokenBack) {
    Script script;
    VozeruzoModel v(quick(), script.sources<VozeruzoModel::Sources>());
    v.setLoungeEnabled(true);
    // Turning the lounge off starts the get-up. Turning it on again during the get-up does not
    // interrupt it; only once it finishes does the next toggle seat him again.
    run(v, 1);
    v.setLoungeEnabled(false);
    v.setLoungeEnabled(true);
    ASSERT_EQ(v.state(), S::lawnChairExit) << "the get-up is not interrupted";
    run(v, 0.7);
    v.setLoungeEnabled(true);
    run(v, 1);
    ASSERT_EQ(v.state(), S::lawnChairLounge);
    const int releases = script.releases;
    // An impulse of 15.9 leaves him lounging. One of 16 throws him into flight, releases the token
    // once and starts the 120 s cooldown.
    v.applyContactImpulse({15.9, 0});
    EXPECT_EQ(v.state(), S::lawnChairLounge);
    v.applyContactImpulse({16, 0});
    EXPECT_EQ(v.state(), S::flying);
    EXPECT_EQ(script.releases, releases + 1);
    EXPECT_FALSE(v.holdsPropAdmission());
    EXPECT_NEAR(v.ambientCooldownRemaining(), 120, 1e-9);
}

TEST(VozeruzoModel, ASetPeekFreezesStepsAndDestructionReleasesTheToken) {
    Script script;
    script.fallback = 0.99;
    auto v = std::make_unique<VozeruzoModel>(quick(), script.sources<VozeruzoModel::Sources>());
    timeIn(*v, S::idle);
    // A stuck peek pins him: he faces −1 as given, steps move nothing and the state timer stays at
    // 0.
    v->stickWindowPeek(WindowPeekPose::bottomHang, -1);
    EXPECT_EQ(v->state(), S::idle);
    EXPECT_EQ(v->facing(), -1);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(v->step(0.1).x, 0);
    EXPECT_EQ(v->state(), S::idle);
    EXPECT_EQ(v->stateElapsed(), 0) << "no state timer runs";
    EXPECT_FALSE(v->wantsGroundMotion());
    v->clearWindowPeek();
    completeWander(*v);
    script.fallback = 0.99;
    ASSERT_EQ(idleEndWith(*v, script, {0, 0}), S::lawnChairSit);
    // Destroying the model while it sits in the chair releases the held token.
    v.reset();
    EXPECT_EQ(script.releases, 1);
}

TEST(VozeruzoModel, FlightFallsWithAClampedStepAndLandsIntoIdle) {
    Script script;
    VozeruzoModel v(quick(), script.sources<VozeruzoModel::Sources>());
    // Flight counts as realtime activity; once he lands into idle, the class drops back to idle.
    v.release({100, 0});
    EXPECT_EQ(v.simulationActivityClass(), GlimmetActivityClass::realtime);
    v.step(1);
    // The 1 s step counts as 0.05 s, so vy is −1700 × 0.05 = −85 and vx is damped by 0.98^0.05.
    EXPECT_NEAR(v.velocity().y, -1700 * 0.05, 1e-9);
    EXPECT_NEAR(v.velocity().x, 100 * std::pow(0.98, 0.05), 1e-9);
    v.hitHorizontalBoundary();
    // A wall hit reverses vx and keeps 0.3 of it, so the damped 100 becomes the damped −30.
    EXPECT_NEAR(v.velocity().x, -30 * std::pow(0.98, 0.05), 1e-9);
    v.land();
    v.step(0.175);
    // The landing takes 0.35 s, so 0.175 s is half of it; the second 0.175 s ends it in idle.
    EXPECT_NEAR(v.landingProgress(), 0.5, 1e-9);
    v.step(0.175);
    EXPECT_EQ(v.state(), S::idle);
    EXPECT_EQ(v.simulationActivityClass(), GlimmetActivityClass::idle);
}

}  // namespace
