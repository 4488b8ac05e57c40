/*
 * Tests the ZavoModel state machine: how an idle picks a prop gag, and how the prop token is
 * requested and given back. It also checks how long each timed state lasts, and how snowballs,
 * pokes, edge chills, the lounge and stand-still toggles, window peeks, impulses and flight
 * behave. The offdutytest Script supplies draws and token grants and counts requests and releases.
 * quick() tuning gives short idles and walks. Parameter tables cover the idle choice, the state
 * durations and every way out of a prop gag.
 */
#include "Characters/OffDuty/ZavoModel.h"
#include "OffDutyLoungerScript.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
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

// Zavo's tuning with one-second idles and walks, no initial delay and no drink offer.
ZavoTuning quick() {
    ZavoTuning t = offdutytest::quickTuning<ZavoTuning>();
    // A zero drink chance means a lapsed offer ends in a walk unless a test raises it.
    t.drinkChanceAfterIdle = 0;
    return t;
}

struct ChoiceRow {
    std::string name;
    double offerDraw;
    double pickDraw;
    ZavoState expected;
};

class ZavoModelIdleChoice : public testing::TestWithParam<ChoiceRow> {};

// The first draw must fall below the 0.22 offer, and the second picks chair, mug or lunch. Each of
// these is a prop gag, so exactly one token request is made and the token is then held.
TEST_P(ZavoModelIdleChoice, TheOfferOfTwentyTwoHundredthsIsSplitOverChairMugAndLunchByASecondDraw) {
    Script script;
    ZavoModel zavo(quick(), script.sources<ZavoModel::Sources>());
    completeWander(zavo);
    const ChoiceRow& row = GetParam();
    EXPECT_EQ(idleEndWith(zavo, script, {row.offerDraw, row.pickDraw}), row.expected);
    const bool prop = row.expected != ZavoState::walking;
    EXPECT_EQ(script.requests, prop ? 1 : 0) << "the token is asked only for a prop gag";
    EXPECT_EQ(zavo.holdsPropAdmission(), prop);
}

INSTANTIATE_TEST_SUITE_P(ZavoModel, ZavoModelIdleChoice,
                         testing::Values(ChoiceRow{"LawnChair", 0, 0.2, ZavoState::lawnChairDeploy},
                                         ChoiceRow{"MugAtTheChairsEnd", 0.1, 0.23, ZavoState::mountainMug},
                                         ChoiceRow{"Mug", 0.21, 0.7, ZavoState::mountainMug},
                                         ChoiceRow{"Lunch", 0.2, 0.8, ZavoState::lunch},
                                         ChoiceRow{"LunchAtTheTop", 0.2, 0.9999, ZavoState::lunch},
                                         ChoiceRow{"NoOfferAtTheChance", 0.22, 0.1, ZavoState::walking},
                                         ChoiceRow{"NoOffer", 0.9, 0.1, ZavoState::walking}),
                         [](const testing::TestParamInfo<ChoiceRow>& info) { return info.param.name; });

TEST(ZavoModel, ARefusedTokenTurnsTheGagIntoTheDrinkOfferOrElseAWalk) {
    for (const double drinkDraw : {0.1, 0.5}) {
        Script script;
        script.grant = false;
        script.fallback = 0.99;  // no drink on the way
        ZavoTuning tuning = quick();
        tuning.drinkChanceAfterIdle = 0.35;
        ZavoModel zavo(tuning, script.sources<ZavoModel::Sources>());
        completeWander(zavo);
        script.fallback = 0;
        // Offer 0 and pick 0.1 choose a gag whose token is refused. The third draw then becomes
        // the drink roll: 0.1 < 0.35 drinks and 0.5 walks.
        const ZavoState after = idleEndWith(zavo, script, {0, 0.1, drinkDraw});
        EXPECT_EQ(script.requests, 1);
        EXPECT_FALSE(zavo.holdsPropAdmission());
        EXPECT_EQ(after, drinkDraw < 0.35 ? ZavoState::drink : ZavoState::walking) << drinkDraw;
    }
}

TEST(ZavoModel, NoGagBeforeTheInitialDelayOrBeforeACompletedWander) {
    {
        Script script;
        ZavoTuning tuning = quick();
        // A 35 s delay blocks the offer two seconds in, and a model with no completed wander makes
        // no offer either. No token is asked in either case.
        tuning.initialAmbientDelay = 35;
        ZavoModel zavo(tuning, script.sources<ZavoModel::Sources>());
        completeWander(zavo);
        EXPECT_EQ(idleEndWith(zavo, script, {0, 0}), ZavoState::walking) << "only two seconds in";
        EXPECT_EQ(script.requests, 0);
    }
    {
        Script script;
        ZavoModel zavo(quick(), script.sources<ZavoModel::Sources>());
        EXPECT_EQ(idleEndWith(zavo, script, {0, 0}), ZavoState::walking) << "no walk yet";
        EXPECT_EQ(script.requests, 0);
    }
}

TEST(ZavoModel, AFinishedGagGivesTheTokenBackAndNoGagFollowsForTheCooldown) {
    Script script;
    ZavoModel zavo(quick(), script.sources<ZavoModel::Sources>());
    completeWander(zavo);
    // An offer of 0.1 with a pick of 0.5 gives the mug.
    ASSERT_EQ(idleEndWith(zavo, script, {0.1, 0.5}), ZavoState::mountainMug);
    timeIn(zavo, ZavoState::mountainMug);
    EXPECT_EQ(zavo.state(), ZavoState::walking) << "a finished gag ends in a walk";
    EXPECT_EQ(script.releases, 1);
    EXPECT_FALSE(zavo.holdsPropAdmission());
    EXPECT_FALSE(zavo.hasCompletedWanderSinceAmbient()) << "a new walk must come first";
    // Giving the token back starts a 110 s cooldown, during which even an offer draw of 0 yields a
    // walk.
    EXPECT_NEAR(zavo.ambientCooldownRemaining(), 110, tick);
    timeIn(zavo, ZavoState::walking);
    EXPECT_EQ(idleEndWith(zavo, script, {0, 0}), ZavoState::walking) << "inside the cooldown";
    EXPECT_EQ(script.requests, 1);
    // Draws that would always offer a gag: none is asked for until the cooldown is over.
    while (zavo.ambientCooldownRemaining() > 0) {
        zavo.step(0.05);
        // Every step is checked, so a request made at any moment inside the cooldown would fail
        // here.
        ASSERT_EQ(script.requests, 1);
    }
    // After the cooldown, a fallback of 0.99 lets the waiting idles pass without a gag until he is
    // idle after a completed wander. The listed draws then give the mug.
    script.fallback = 0.99;
    while (zavo.state() != ZavoState::idle || !zavo.hasCompletedWanderSinceAmbient()) zavo.step(0.05);
    EXPECT_EQ(idleEndWith(zavo, script, {0, 0.5}), ZavoState::mountainMug) << "after the cooldown";
}

struct DurationRow {
    std::string name;
    std::function<bool(ZavoModel&, Script&)> begin;
    ZavoState state;
    double seconds;
    ZavoState after;
};

class ZavoModelDurations : public testing::TestWithParam<DurationRow> {};

TEST_P(ZavoModelDurations, EachTimedStateLastsItsAuthoredTime) {
    const DurationRow& row = GetParam();
    Script script;
    ZavoModel zavo(quick(), script.sources<ZavoModel::Sources>());
    ASSERT_TRUE(row.begin(zavo, script));
    ASSERT_EQ(zavo.state(), row.state);
    // timeIn steps in 0.005 s here, so each duration is checked to within 0.006 s.
    EXPECT_NEAR(timeIn(zavo, row.state, 100, 0.005), row.seconds, 0.006);
    EXPECT_EQ(zavo.state(), row.after);
}

// An offer draw of 0 is below the 0.22 offer, so the pick alone selects the gag. It returns true
// when a gag began.
bool viaIdleChoice(ZavoModel& zavo, Script& script, double pick) {
    completeWander(zavo);
    return idleEndWith(zavo, script, {0, pick}) != ZavoState::walking;
}

INSTANTIATE_TEST_SUITE_P(
    ZavoModel, ZavoModelDurations,
    testing::Values(
        DurationRow{"MountainMug", [](ZavoModel& z, Script& s) { return viaIdleChoice(z, s, 0.5); }, ZavoState::mountainMug, 5.775, ZavoState::walking},
        DurationRow{"Lunch", [](ZavoModel& z, Script& s) { return viaIdleChoice(z, s, 0.9); }, ZavoState::lunch, 40.25, ZavoState::walking},
        DurationRow{"LawnChairDeploy", [](ZavoModel& z, Script& s) { return viaIdleChoice(z, s, 0.1); }, ZavoState::lawnChairDeploy, 0.65, ZavoState::lawnChairLounge},
        DurationRow{"Snowball", [](ZavoModel& z, Script&) { return z.beginSnowballImpact(-3); }, ZavoState::snowballImpact, 5.04, ZavoState::idle},
        DurationRow{"Drink", [](ZavoModel& z, Script&) { return z.beginThermosDrink(); }, ZavoState::drink, 1.32, ZavoState::idle},
        DurationRow{"PokeWhileIdle", [](ZavoModel& z, Script&) { return z.beginClickPoke(); }, ZavoState::poking, 3, ZavoState::idle}),
    [](const testing::TestParamInfo<DurationRow>& info) { return info.param.name; });

TEST(ZavoModel, ARepeatedSnowballAnswersFalseAndDoesNotRestartTheHit) {
    Script script;
    ZavoModel zavo(quick(), script.sources<ZavoModel::Sources>());
    // An argument of −2 turns him to face −1.
    ASSERT_TRUE(zavo.beginSnowballImpact(-2));
    EXPECT_EQ(zavo.facing(), -1);
    run(zavo, 1);
    const double elapsed = zavo.actionElapsed();
    // A second hit during the first is refused. It changes neither the elapsed time nor the
    // facing, and 1 s in the frame reads 8.
    EXPECT_FALSE(zavo.beginSnowballImpact(5));
    EXPECT_EQ(zavo.actionElapsed(), elapsed);
    EXPECT_EQ(zavo.facing(), -1);
    EXPECT_EQ(zavo.snowballImpactFrame(), 8);
    // 1 s plus 4.1 s passes the 5.04 s hit, so he is idle again.
    run(zavo, 4.1);
    EXPECT_EQ(zavo.state(), ZavoState::idle);
}

TEST(ZavoModel, ASnowballIsRefusedWhileHeLoungesPeeksIsPokedFliesOrIsHeld) {
    // Each situation puts a fresh model where a snowball must be refused, and the refusal must
    // leave the state unchanged.
    const std::function<void(ZavoModel&)> situations[] = {
        [](ZavoModel& z) { z.setLoungeEnabled(true); },
        [](ZavoModel& z) { z.stickWindowPeek(WindowPeekPose::top, std::nullopt); },
        [](ZavoModel& z) { z.beginClickPoke(); },
        [](ZavoModel& z) { z.release({40, 40}); },
        [](ZavoModel& z) { z.grab(); },
    };
    for (const auto& situation : situations) {
        Script script;
        ZavoModel zavo(quick(), script.sources<ZavoModel::Sources>());
        situation(zavo);
        const ZavoState before = zavo.state();
        EXPECT_FALSE(zavo.beginSnowballImpact(1)) << toString(before);
        EXPECT_EQ(zavo.state(), before);
    }
}

TEST(ZavoModel, APokeDuringAWalkResumesTheWalkInPhaseWithTheSameFacing) {
    Script script;
    ZavoTuning tuning = quick();
    tuning.walkDuration = tuning.maximumWalkDuration = 10;
    ZavoModel zavo(tuning, script.sources<ZavoModel::Sources>());
    timeIn(zavo, ZavoState::idle);
    zavo.faceToward(-1);
    // Half a second of walking left builds up a walk phase. The poke freezes it, and 0.5 + 2.5 = 3
    // s later (the poke's length) the walk resumes at the same phase, frame and facing.
    run(zavo, 0.5);
    ASSERT_EQ(zavo.state(), ZavoState::walking);
    const double phase = zavo.walkElapsed();
    const int frame = zavo.walkFrame();
    ASSERT_TRUE(zavo.beginClickPoke());
    EXPECT_EQ(zavo.pokeFrame(), 1);
    EXPECT_FALSE(zavo.beginClickPoke()) << "already poking";
    EXPECT_EQ(zavo.step(0.5).x, 0) << "he does not walk while poked";
    zavo.step(2.5);
    ASSERT_EQ(zavo.state(), ZavoState::walking);
    EXPECT_EQ(zavo.facing(), -1);
    EXPECT_NEAR(zavo.walkElapsed(), phase, 1e-9);
    EXPECT_EQ(zavo.walkFrame(), frame);
}

TEST(ZavoModel, AtAChosenLeftEdgeTheSipSheetLoopsEightTimesThenHoldsItsFirstFrame) {
    Script script;
    ZavoModel zavo(quick(), script.sources<ZavoModel::Sources>());
    zavo.setEdgeChill(GlimmetEdgeSide::left);
    ASSERT_EQ(zavo.state(), ZavoState::walking);
    EXPECT_EQ(zavo.facing(), -1);
    zavo.hitHorizontalBoundary();
    ASSERT_EQ(zavo.state(), ZavoState::edgeChill);
    EXPECT_EQ(zavo.facing(), 1) << "facing inward";
    // Sampled in the middle of each 0.16 s frame.
    zavo.step(0.08);
    // Frame i shows i % 8 for eight loops, which is 64 frames or 10.24 s; after that it holds
    // frame 0.
    for (int frame = 0; frame < 80; ++frame) {
        ASSERT_EQ(zavo.edgeChillFrame(), std::min(frame, 64) % 8) << "frame " << frame;
        zavo.step(0.16);
    }
    run(zavo, 300, 0.05);
    EXPECT_EQ(zavo.state(), ZavoState::edgeChill) << "a chosen edge never times out";
    EXPECT_EQ(zavo.edgeChillFrame(), 0);
}

TEST(ZavoModel, AtAChosenRightEdgeHeSipsForOnePointTwoEightSecondsBetweenPauses) {
    Script script;
    ZavoModel zavo(quick(), script.sources<ZavoModel::Sources>());
    zavo.setEdgeChill(GlimmetEdgeSide::right);
    zavo.hitHorizontalBoundary();
    ASSERT_EQ(zavo.state(), ZavoState::edgeChill);
    // −1 means no sip frame is showing between sips.
    EXPECT_EQ(zavo.edgeChillFrame(), -1);
    double t = 0;
    double sipStart = -1;
    double sipEnd = -1;
    int highest = -1;
    // Steps until the first sip ends. It starts after 8 s and spans frames 0 to 7, eight frames in
    // 1.28 s, or 0.16 s each.
    for (; t < 40 && sipEnd < 0; t += tick) {
        zavo.step(tick);
        const int frame = zavo.edgeChillFrame();
        if (frame >= 0 && sipStart < 0) sipStart = t;
        if (frame >= 0) highest = std::max(highest, frame);
        if (frame < 0 && sipStart >= 0) sipEnd = t;
    }
    EXPECT_NEAR(sipStart, 8, 2 * tick) << "the first wait is drawn between 8 and 18 s";
    EXPECT_NEAR(sipEnd - sipStart, 1.28, 2 * tick);
    EXPECT_EQ(highest, 7);
    EXPECT_EQ(zavo.state(), ZavoState::edgeChill);
}

TEST(ZavoModel, RightChosenWhileChillingAtTheLeftEdgeWalksAcrossAndChillsThere) {
    Script script;
    ZavoModel zavo(quick(), script.sources<ZavoModel::Sources>());
    zavo.setEdgeChill(GlimmetEdgeSide::left);
    zavo.hitHorizontalBoundary();
    ASSERT_EQ(zavo.facing(), 1);
    // At the left wall he faces inward (1), and choosing left again changes nothing. Choosing
    // right sends him walking right with no time limit, still facing 1, and at the right wall he
    // chills facing −1.
    zavo.setEdgeChill(GlimmetEdgeSide::left);
    EXPECT_EQ(zavo.state(), ZavoState::edgeChill) << "left again changes nothing";
    zavo.setEdgeChill(GlimmetEdgeSide::right);
    EXPECT_EQ(zavo.state(), ZavoState::walking);
    EXPECT_EQ(zavo.facing(), 1);
    run(zavo, 30);
    EXPECT_EQ(zavo.state(), ZavoState::walking) << "a walk to a chosen edge never times out";
    EXPECT_GT(zavo.step(tick).x, 0);
    zavo.hitHorizontalBoundary();
    EXPECT_EQ(zavo.state(), ZavoState::edgeChill);
    EXPECT_EQ(zavo.facing(), -1);
    run(zavo, 200, 0.05);
    EXPECT_EQ(zavo.state(), ZavoState::edgeChill);
}

TEST(ZavoModel, AnEdgeChillByChanceEndsAfterItsDrawnTimeAndCountsAsAWander) {
    Script script;
    // A chill won by the roll, not a chosen edge, ends after its drawn 24 s. It returns him to
    // idle and counts as a completed wander, so a gag may follow.
    script.edgeChillRoll = true;
    ZavoModel zavo(quick(), script.sources<ZavoModel::Sources>());
    timeIn(zavo, ZavoState::idle);
    zavo.hitHorizontalBoundary();
    ASSERT_EQ(zavo.state(), ZavoState::edgeChill);
    EXPECT_NEAR(timeIn(zavo, ZavoState::edgeChill), 24, 2 * tick);
    EXPECT_EQ(zavo.state(), ZavoState::idle);
    EXPECT_TRUE(zavo.hasCompletedWanderSinceAmbient());
}

struct ExitRow {
    std::string name;
    std::function<void(ZavoModel&)> exit;
    bool cooldown;
};

class ZavoModelPropExits : public testing::TestWithParam<ExitRow> {};

// Each row leaves the mug gag 1 s in by a different route. The route must give the token back
// once, start the 110 s cooldown and leave no prop state, and destroying the model afterwards must
// not release it again.
TEST_P(ZavoModelPropExits, TheTokenIsGivenBackOnEveryWayOutOfAPropGag) {
    Script script;
    auto zavo = std::make_unique<ZavoModel>(quick(), script.sources<ZavoModel::Sources>());
    completeWander(*zavo);
    ASSERT_EQ(idleEndWith(*zavo, script, {0.1, 0.5}), ZavoState::mountainMug);
    run(*zavo, 1);
    GetParam().exit(*zavo);
    if (zavo) {
        EXPECT_FALSE(isZavoPropState(zavo->state())) << toString(zavo->state());
        EXPECT_FALSE(zavo->holdsPropAdmission());
        EXPECT_NEAR(zavo->ambientCooldownRemaining(), 110, 1e-9);
    }
    EXPECT_EQ(script.releases, 1);
    zavo.reset();
    EXPECT_EQ(script.releases, 1) << "given back once";
}

INSTANTIATE_TEST_SUITE_P(
    ZavoModel, ZavoModelPropExits,
    testing::Values(ExitRow{"Grab", [](ZavoModel& z) { z.grab(); }, true},
                    ExitRow{"StrongImpulse", [](ZavoModel& z) { z.applyContactImpulse({16, 0}); }, true},
                    ExitRow{"Poke", [](ZavoModel& z) { z.beginClickPoke(); }, true},
                    ExitRow{"Drink", [](ZavoModel& z) { z.beginThermosDrink(); }, true},
                    ExitRow{"Snowball", [](ZavoModel& z) { z.beginSnowballImpact(1); }, true},
                    ExitRow{"WindowPeek", [](ZavoModel& z) { z.stickWindowPeek(WindowPeekPose::side, -1); }, true},
                    ExitRow{"EdgeSeek", [](ZavoModel& z) { z.setEdgeChill(GlimmetEdgeSide::right); }, true}),
    [](const testing::TestParamInfo<ExitRow>& info) { return info.param.name; });

TEST(ZavoModel, AModelDiscardedInMidGagGivesTheTokenBackOnce) {
    Script script;
    auto zavo = std::make_unique<ZavoModel>(quick(), script.sources<ZavoModel::Sources>());
    completeWander(*zavo);
    // An offer of 0.1 with a pick of 0.9 gives lunch; destroying the model in the middle of it
    // releases the token once.
    ASSERT_EQ(idleEndWith(*zavo, script, {0.1, 0.9}), ZavoState::lunch);
    zavo.reset();
    EXPECT_EQ(script.releases, 1);
}

TEST(ZavoModel, TheLoungeToggleLoungesWithoutTheTokenWhenRefusedAndItsEndThenReleasesNothing) {
    for (const bool grant : {true, false}) {
        Script script;
        script.grant = grant;
        ZavoModel zavo(quick(), script.sources<ZavoModel::Sources>());
        // Setting an edge first shows that the lounge clears it. Lounging asks for the token once
        // and lounges even when refused, and while he is held in the chair, drinks and pokes are
        // refused.
        zavo.setEdgeChill(GlimmetEdgeSide::left);
        zavo.setLoungeEnabled(true);
        EXPECT_EQ(zavo.chosenEdgeChill(), std::nullopt) << "the lounge clears the edge";
        EXPECT_EQ(zavo.state(), ZavoState::lawnChairLounge);
        EXPECT_EQ(script.requests, 1);
        EXPECT_EQ(zavo.holdsPropAdmission(), grant);
        run(zavo, 200, 0.05);
        EXPECT_EQ(zavo.state(), ZavoState::lawnChairLounge) << "the toggle holds him in the chair";
        EXPECT_FALSE(zavo.beginThermosDrink());
        EXPECT_FALSE(zavo.beginClickPoke());
        zavo.setLoungeEnabled(false);
        EXPECT_EQ(zavo.state(), ZavoState::lawnChairExit);
        // The cooldown before the get-up is kept for comparison. A granted token restarts it at
        // about 110 s when released; a refused one leaves it where it was.
        const double cooldown = zavo.ambientCooldownRemaining();
        run(zavo, 0.7);
        EXPECT_EQ(zavo.state(), ZavoState::walking);
        EXPECT_EQ(script.releases, grant ? 1 : 0);
        EXPECT_NEAR(zavo.ambientCooldownRemaining(), grant ? 110 - 0.0 : cooldown, 0.1);
    }
}

TEST(ZavoModel, TheLoungeToggleWaitsOutAFlightAndThenLounges) {
    Script script;
    ZavoModel zavo(quick(), script.sources<ZavoModel::Sources>());
    zavo.release({0, 100});
    // Turning the lounge on during flight waits: he keeps flying, and after landing he reaches the
    // lounge within 0.4 s.
    zavo.setLoungeEnabled(true);
    EXPECT_EQ(zavo.state(), ZavoState::flying);
    zavo.land();
    run(zavo, 0.4);
    EXPECT_EQ(zavo.state(), ZavoState::lawnChairLounge);
}

TEST(ZavoModel, StandStillKeepsAnIdleZavoIdleButAChosenEdgeStillSendsHimWalking) {
    Script script;
    ZavoModel zavo(quick(), script.sources<ZavoModel::Sources>());
    // Stand-still keeps him idle for 60 s while commands still run. A chosen edge overrides it:
    // step moves him right even though wantsGroundMotion reports false.
    zavo.setStandStillEnabled(true);
    run(zavo, 60, 0.05);
    EXPECT_EQ(zavo.state(), ZavoState::idle);
    EXPECT_TRUE(zavo.beginThermosDrink()) << "commands still work";
    run(zavo, 2);
    zavo.setEdgeChill(GlimmetEdgeSide::right);
    EXPECT_EQ(zavo.state(), ZavoState::walking);
    EXPECT_FALSE(zavo.wantsGroundMotion());
    EXPECT_GT(zavo.step(tick).x, 0);
}

TEST(ZavoModel, AWindowPeekHoldsTheStateMachineAndHisMotion) {
    Script script;
    ZavoModel zavo(quick(), script.sources<ZavoModel::Sources>());
    timeIn(zavo, ZavoState::idle);
    // A bottom-hang peek freezes his state and keeps his eyes open for 30 s, and refuses pokes and
    // drinks. A grab ends the peek.
    zavo.stickWindowPeek(WindowPeekPose::bottomHang, -1);
    EXPECT_EQ(zavo.state(), ZavoState::idle);
    EXPECT_EQ(zavo.facing(), -1);
    run(zavo, 30, 0.05);
    EXPECT_EQ(zavo.state(), ZavoState::idle);
    EXPECT_FALSE(zavo.eyesClosed());
    EXPECT_FALSE(zavo.beginClickPoke());
    EXPECT_FALSE(zavo.beginThermosDrink());
    zavo.grab();
    EXPECT_EQ(zavo.windowPeek(), std::nullopt);
}

TEST(ZavoModel, AnImpulseBelowSixteenLeavesHimWalkingAndSixteenThrowsHim) {
    Script script;
    ZavoModel zavo(quick(), script.sources<ZavoModel::Sources>());
    timeIn(zavo, ZavoState::idle);
    // The threshold is an impulse of size 16. −15.9 only sets him walking, while −16 throws him
    // facing the impulse's direction, −1.
    zavo.applyContactImpulse({-15.9, 0});
    EXPECT_EQ(zavo.state(), ZavoState::walking);
    zavo.applyContactImpulse({-16, 0});
    EXPECT_EQ(zavo.state(), ZavoState::flying);
    EXPECT_EQ(zavo.facing(), -1);
}

TEST(ZavoModel, FlightFallsUnderGravityWithAClampedStepAndALandingLastsItsTime) {
    Script script;
    ZavoModel zavo(quick(), script.sources<ZavoModel::Sources>());
    zavo.release({100, 0});
    // The 1 s step is cut to 0.05 s for both velocity and displacement, so moved.y = vy × 0.05.
    const DesktopPoint moved = zavo.step(1);
    EXPECT_NEAR(zavo.velocity().y, -1700 * 0.05, 1e-9) << "motion counts at most 0.05 s";
    EXPECT_NEAR(moved.y, zavo.velocity().y * 0.05, 1e-9);
    EXPECT_NEAR(zavo.velocity().x, 100 * std::pow(0.98, 0.05), 1e-9);
    zavo.hitHorizontalBoundary();
    EXPECT_LT(zavo.velocity().x, 0);
    zavo.land();
    EXPECT_EQ(zavo.presentation(), (GlimmetPresentation{false, true, 0}));
    zavo.step(0.175);
    EXPECT_NEAR(zavo.landingProgress(), 0.5, 1e-9);
    // The presentation flags landing until the 0.35 s landing ends in idle. Negative and NaN steps
    // then move nothing.
    EXPECT_TRUE(zavo.presentation().landing);
    zavo.step(0.175);
    EXPECT_EQ(zavo.state(), ZavoState::idle);
    EXPECT_EQ(zavo.step(-1).x, 0);
    EXPECT_EQ(zavo.step(std::nan("")).x, 0);
}

TEST(ZavoModel, TheMugAndLunchFramesFollowTheirSegments) {
    Script script;
    ZavoModel zavo(quick(), script.sources<ZavoModel::Sources>());
    completeWander(zavo);
    ASSERT_EQ(idleEndWith(zavo, script, {0, 0.5}), ZavoState::mountainMug);
    struct Probe {
        double at;
        int frame;
    };
    double t = 0;
    // Probes are cumulative times into the mug, and each step covers the gap from the previous
    // probe. Frame 0 shows at 0.5 s, frame 1 at 1.2 s, frame 2 from 2 s through 4.8 s, and frame 0
    // again at 5 s.
    for (const Probe& p : {Probe{0.5, 0}, Probe{1.2, 1}, Probe{2, 2}, Probe{4.8, 2}, Probe{5, 0}}) {
        zavo.step(p.at - t);
        t = p.at;
        EXPECT_EQ(zavo.mountainMugFrame(), p.frame) << p.at;
    }
}

}  // namespace
