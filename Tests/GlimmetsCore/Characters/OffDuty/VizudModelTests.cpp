/*
 * Drives the Vizud lounger model with the scripted chance and admission token of
 * OffDutyLoungerScript, stepping it in ticks of 0.01 s and reading back its state, frames, facing,
 * cooldowns and motion. The Script hands out unit draws in order and then its fallback, answers
 * token requests with `grant`, and counts requests and releases, so a test can force an idle
 * length, an offer or a refused lawn chair. One case shares a real OffDutyAmbientAdmission between
 * two models to show the token passing from one to the other. `expectInvariants` checks the rules
 * that tie blinking, the token and velocity to the state.
 */
#include "Characters/OffDuty/VizudModel.h"
#include "OffDutyLoungerScript.h"
#include "World/OffDutyAmbientAdmission.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace glimmets;

namespace {

using offdutytest::run;
using offdutytest::Script;
using offdutytest::tick;
using offdutytest::timeIn;
using S = VizudState;

// Vizud's tuning with one-second idles and walks, no initial delay and no thermos offer.
VizudTuning quick() {
    // A thermos chance of 0 leaves each idle's end to a walk or the chair.
    VizudTuning t = offdutytest::quickTuning<VizudTuning>();
    t.thermosDrinkChanceAfterIdle = 0;
    return t;
}

// The sources capture the Script by pointer, so it must outlive the model.
VizudModel::Sources scripted(Script& script) { return script.sources<VizudModel::Sources>(); }

// Everything the model publishes must hold together after each step.
void expectInvariants(const VizudModel& v) {
    // Eyes may close only in a plain idle without a peek, the token may be held only in a chair
    // state, and any nonzero velocity means flying.
    EXPECT_TRUE(!v.eyesClosed() || (v.state() == S::idle && !v.windowPeek())) << toString(v.state());
    EXPECT_TRUE(!v.holdsPropAdmission() || isVizudChairState(v.state())) << toString(v.state());
    EXPECT_TRUE((v.velocity().x == 0 && v.velocity().y == 0) || v.state() == S::flying) << toString(v.state());
}

// The states he passes through and how long each lasted, over `seconds`.
std::vector<std::pair<S, double>> timeline(VizudModel& v, double seconds) {
    // The first span opens with the starting state at zero length; each tick is credited to the
    // state after its step, so a span may be off by up to a tick.
    std::vector<std::pair<S, double>> spans{{v.state(), 0}};
    for (double t = 0; t < seconds; t += tick) {
        v.step(tick);
        if (v.state() != spans.back().first) spans.push_back({v.state(), 0});
        spans.back().second += tick;
    }
    return spans;
}

TEST(VizudModel, WithEveryDrawZeroHeAlternatesEightSecondIdlesAndDrinksAndNeverWalks) {
    Script script;
    script.fallback = 0;
    VizudModel vizud({}, scripted(script));
    // With draws of 0 each idle takes its shortest 8 s and every thermos offer wins, giving 1.7 s
    // drinks, never a walk and so never a completed wander or chair request; the last span is
    // skipped because the window may cut it short.
    const auto spans = timeline(vizud, 60);
    ASSERT_GE(spans.size(), 6u);
    for (std::size_t i = 0; i + 1 < spans.size(); ++i) {
        const auto [state, length] = spans[i];
        ASSERT_TRUE(state == S::idle || state == S::thermosDrink) << toString(state);
        EXPECT_NEAR(length, state == S::idle ? 8.0 : 1.7, 0.03) << i;
    }
    EXPECT_EQ(script.requests, 0);
}

TEST(VizudModel, WithEveryDrawNearOneHeAlternatesLongIdlesAndWalksWithoutDrinkOrChair) {
    Script script;
    script.fallback = 0.999;
    VizudModel vizud({}, scripted(script));
    // A draw of 0.999 sets each idle to 8 + 14 × 0.999 = 21.986 s and beats every offer, so idles
    // alternate with walks of 8.995 s.
    const auto spans = timeline(vizud, 200);
    ASSERT_GE(spans.size(), 8u);
    for (std::size_t i = 0; i + 1 < spans.size(); ++i) {
        const auto [state, length] = spans[i];
        ASSERT_TRUE(state == S::idle || state == S::walking) << toString(state);
        EXPECT_NEAR(length, state == S::idle ? 21.986 : 8.995, 0.03) << i;
    }
    EXPECT_EQ(script.requests, 0);
}

struct DrawRow {
    std::string name;
    double draw;
    double expectedIdle;
};

// Each row's draw is the first unit scripted, read back as the idle target before any step.
class VizudModelDraws : public testing::TestWithParam<DrawRow> {};

TEST_P(VizudModelDraws, WildDrawsAreTamed) {
    Script script;
    script.units = {GetParam().draw};
    VizudModel vizud({}, scripted(script));
    EXPECT_NEAR(vizud.idleTargetDuration(), GetParam().expectedIdle, 1e-6);
    EXPECT_LT(vizud.idleTargetDuration(), 22);
}

// By 8 + 14u: a draw of 1.5 is held just under one, giving 22 − 14e-9, while -1 and NaN count as 0
// and give 8.
INSTANTIATE_TEST_SUITE_P(VizudModel, VizudModelDraws,
                         testing::Values(DrawRow{"AboveOne", 1.5, 22 - 14e-9},
                                         DrawRow{"Negative", -1, 8},
                                         DrawRow{"NotANumber", std::numeric_limits<double>::quiet_NaN(), 8}),
                         [](const testing::TestParamInfo<DrawRow>& info) { return info.param.name; });

struct OfferRow {
    GlimmetActivityMode mode;
    double chair;
    double thermos;
};

TEST(VizudModel, TheChairAndThermosOffersScaleWithTheActivityMode) {
    // Quiet halves and playful raises by half the normal chances of 0.05 for the chair and 0.35
    // for the thermos.
    for (const OfferRow row : {OfferRow{GlimmetActivityMode::quiet, 0.025, 0.175},
                               OfferRow{GlimmetActivityMode::normal, 0.05, 0.35},
                               OfferRow{GlimmetActivityMode::playful, 0.075, 0.525}}) {
        // A draw 0.0005 under the chance must take the offer and one 0.0005 over must not.
        for (const double margin : {-0.0005, 0.0005}) {
            // The chair: after a completed wander, one draw just under or over its chance.
            Script script;
            script.fallback = 0.99;
            VizudModel::Sources sources = scripted(script);
            sources.activityPolicy = [mode = row.mode] { return GlimmetActivityPolicy::forMode(mode); };
            VizudModel chair(quick(), sources);
            // With no wander yet and no thermos, the first idle ends in a walk, so 2.005 s covers
            // both one-second spans and completes the wander.
            run(chair, 2.005);  // an idle and a walk
            ASSERT_TRUE(chair.hasCompletedWanderSinceAmbient());
            script.units = {row.chair + margin};
            timeIn(chair, S::idle, 5);
            EXPECT_EQ(chair.state() == S::lawnChairDeploy, margin < 0) << row.chair << " " << margin;

            // The thermos: a fresh Vizud, one draw at the end of his first idle.
            Script drink;
            VizudModel::Sources drinkSources = scripted(drink);
            drinkSources.activityPolicy = sources.activityPolicy;
            VizudTuning tuning = quick();
            // The base chance goes back to 0.35 here, which the mode then scales.
            tuning.thermosDrinkChanceAfterIdle = 0.35;
            VizudModel thermos(tuning, drinkSources);
            drink.units = {row.thermos + margin};
            timeIn(thermos, S::idle, 5);
            EXPECT_EQ(thermos.state() == S::thermosDrink, margin < 0) << row.thermos << " " << margin;
        }
    }
}

TEST(VizudModel, NoChairBeforeTheInitialDelayNorBeforeACompletedWanderNorWithinTheCooldown) {
    Script script;
    VizudTuning tuning = quick();
    tuning.initialAmbientDelay = 35;
    tuning.lawnChairLoungeDuration = tuning.maximumLawnChairLoungeDuration = 1;
    tuning.lawnChairAwayDuration = tuning.maximumLawnChairAwayDuration = 1;
    VizudModel vizud(tuning, scripted(script));
    // The first idle ends before any wander: no chair, a walk.
    timeIn(vizud, S::idle, 5);
    EXPECT_EQ(vizud.state(), S::walking);
    // The count starts at 1 for the idle already spent; the chair may first deploy only once 35 s
    // have passed and a wander is done.
    double t = 1;
    while (vizud.state() != S::lawnChairDeploy && t < 60) {
        vizud.step(tick);
        t += tick;
    }
    EXPECT_GE(t, 35 - 1e-6) << "the first chair waits for the initial delay";
    ASSERT_EQ(vizud.state(), S::lawnChairDeploy);
    EXPECT_TRUE(vizud.holdsPropAdmission());
    // The chair runs through and ends with a walk; the token goes back and the pause starts.
    timeIn(vizud, S::lawnChairDeploy, 5);
    timeIn(vizud, S::lawnChairLounge, 5);
    timeIn(vizud, S::lawnChairAway, 5);
    timeIn(vizud, S::lawnChairPackUp, 5);
    EXPECT_EQ(vizud.state(), S::walking);
    EXPECT_EQ(script.releases, 1);
    EXPECT_FALSE(vizud.hasCompletedWanderSinceAmbient());
    EXPECT_NEAR(vizud.ambientCooldownRemaining(), 180, 0.02);
    // Through the pause no chair state appears, yet five seconds more bring a second request,
    // since draws of 0 take every offer.
    for (t = 0; t < 179.9; t += tick) {
        vizud.step(tick);
        ASSERT_FALSE(isVizudChairState(vizud.state())) << t;
    }
    run(vizud, 5);
    EXPECT_EQ(script.requests, 2) << "after the pause and a wander the chair comes again";
}

TEST(VizudModel, GrabbedWhileLoungingHeGivesTheTokenBackAndASecondVizudCanDeploy) {
    OffDutyAmbientAdmission token;
    Script one, two;
    // Both models ask the one token under their own owner name, so only one can hold it at a time.
    auto sourcesFor = [&token](Script& script, const char* owner) {
        VizudModel::Sources s = scripted(script);
        s.requestPropAdmission = [&token, owner] { return token.acquire(owner); };
        s.releasePropAdmission = [&token, owner] { token.release(owner); };
        return s;
    };
    VizudModel first(quick(), sourcesFor(one, "first"));
    VizudModel second(quick(), sourcesFor(two, "second"));
    first.setLoungeEnabled(true);
    run(first, 3);
    ASSERT_EQ(first.state(), S::lawnChairLounge);
    second.setLoungeEnabled(true);
    // The second's requests are refused while the first lounges, but its toggle stays on.
    run(second, 0.5);
    EXPECT_NE(second.state(), S::lawnChairDeploy) << "the token is taken";
    EXPECT_TRUE(second.isLoungeToggleOn());
    first.grab();
    EXPECT_FALSE(first.holdsPropAdmission());
    EXPECT_FALSE(token.owner().has_value());
    // Grabbing the first gives the token back at once, and the second deploys on its very next
    // step.
    second.step(tick);
    EXPECT_EQ(second.state(), S::lawnChairDeploy);
    EXPECT_EQ(token.owner(), "second");
}

TEST(VizudModel, AToggledLoungeWaitsForTheTokenAndDeploysOnTheFirstFreeStepUnlessInTheAir) {
    Script script;
    script.grant = false;
    VizudModel vizud(quick(), scripted(script));
    vizud.setLoungeEnabled(true);
    EXPECT_TRUE(vizud.isLoungeToggleOn());
    // Three seconds of refusals: more than 100 of the 300 steps ask for the token.
    run(vizud, 3);
    EXPECT_FALSE(isVizudChairState(vizud.state()));
    EXPECT_GT(script.requests, 100) << "asks on every step";
    vizud.grab();
    script.grant = true;
    vizud.step(tick);
    EXPECT_EQ(vizud.state(), S::grabbed);
    vizud.release({});
    vizud.land();
    // Released with no speed and landed, he deploys within half a second; switching the toggle off
    // sends the chair straight to packing up.
    run(vizud, 0.5);
    EXPECT_TRUE(isVizudChairState(vizud.state())) << toString(vizud.state());
    vizud.setLoungeEnabled(false);
    EXPECT_EQ(vizud.state(), S::lawnChairPackUp);
    EXPECT_FALSE(vizud.isLoungeToggleOn());
}

TEST(VizudModel, TheRightEdgeChosenAtTheLeftWallWalksHimAcrossToChillWithoutLimit) {
    Script script;
    script.edgeChillRoll = true;
    VizudModel vizud(quick(), scripted(script));
    timeIn(vizud, S::idle, 5);
    vizud.faceToward(-1);
    // With the edge-chill roll granted, walking into the left wall starts a chill facing away from
    // it.
    vizud.hitHorizontalBoundary();  // the left wall
    ASSERT_EQ(vizud.state(), S::edgeChill);
    EXPECT_EQ(vizud.facing(), 1);
    vizud.setEdgeChill(GlimmetEdgeSide::right);
    vizud.step(tick);
    EXPECT_EQ(vizud.state(), S::walking);
    EXPECT_EQ(vizud.facing(), 1);
    double travelled = 0;
    // Thirty seconds at 34 points a second is 1020 points, and the walk does not end although
    // walks last 1 s here.
    for (int i = 0; i < 3000; ++i) travelled += vizud.step(tick).x;
    EXPECT_EQ(vizud.state(), S::walking) << "no time limit on the way";
    EXPECT_NEAR(travelled, 34 * 30, 1);
    vizud.hitHorizontalBoundary();  // the right wall
    EXPECT_EQ(vizud.state(), S::edgeChill);
    EXPECT_EQ(vizud.facing(), -1);
    // The chill has no timer either; clearing the edge resumes the walk.
    run(vizud, 300);
    EXPECT_EQ(vizud.state(), S::edgeChill);
    vizud.setEdgeChill(std::nullopt);
    EXPECT_EQ(vizud.state(), S::walking);
}

TEST(VizudModel, APokeWhileWalkingResumesTheWalkWithTheSameFacingUnlessStandStillCameMeanwhile) {
    for (const bool standStill : {false, true}) {
        Script script;
        VizudModel vizud(quick(), scripted(script));
        timeIn(vizud, S::idle, 5);
        vizud.faceToward(-1);
        ASSERT_TRUE(vizud.beginClickPoke());
        EXPECT_EQ(vizud.pokeFrame(), 1);
        EXPECT_FALSE(vizud.beginClickPoke()) << "no poke during a poke";
        if (standStill) vizud.setStandStillEnabled(true);
        // A poke holds for 1.2 s; a walk it interrupted resumes in its old facing, unless Stand
        // Still came on meanwhile, which leaves him idle.
        const double held = timeIn(vizud, S::poking, 5);
        EXPECT_NEAR(held, 1.2, 0.011);
        EXPECT_EQ(vizud.state(), standStill ? S::idle : S::walking);
        EXPECT_EQ(vizud.facing(), -1);
    }
}

TEST(VizudModel, ASecondSnowTossWithinTheCooldownIsRefusedAndFacingZeroKeepsHisFacing) {
    Script script;
    script.fallback = 0.99;  // no chair meanwhile
    VizudModel vizud(quick(), scripted(script));
    vizud.faceToward(-1);
    // A direction of 0 keeps the facing he had.
    ASSERT_TRUE(vizud.beginSnowToss(0));
    EXPECT_EQ(vizud.facing(), -1);
    EXPECT_EQ(vizud.state(), S::snowToss);
    const double thrown = timeIn(vizud, S::snowToss, 5);
    EXPECT_NEAR(thrown, 2.16, 0.011);
    EXPECT_FALSE(vizud.beginSnowToss(1));
    // The toss ends at about 2.16 s, so 42.8 s more lands just before 45 s from its start and is
    // refused; 0.05 s later a toss is allowed and turns him to face 1.
    run(vizud, 42.8);
    EXPECT_FALSE(vizud.beginSnowToss(1)) << "44.97 s after the first";
    run(vizud, 0.05);
    EXPECT_TRUE(vizud.beginSnowToss(1)) << toString(vizud.state());
    EXPECT_EQ(vizud.facing(), 1);
}

TEST(VizudModel, TheSnowTossNeedsIdleWalkOrChillNoPeekAndNoLounge) {
    Script script;
    VizudModel peeking(quick(), scripted(script));
    peeking.stickWindowPeek(WindowPeekPose::top, 1);
    EXPECT_FALSE(peeking.beginSnowToss(1));
    VizudModel drinking(quick(), scripted(script));
    ASSERT_TRUE(drinking.beginThermosDrink());
    EXPECT_FALSE(drinking.beginSnowToss(1));
    VizudModel lounging(quick(), scripted(script));
    // One Script serves all three models; with the token refused the toggled lounge leaves him
    // idle, yet that idle still refuses both the toss and the drink.
    script.grant = false;
    lounging.setLoungeEnabled(true);
    EXPECT_EQ(lounging.state(), S::idle);
    EXPECT_FALSE(lounging.beginSnowToss(1));
    EXPECT_FALSE(lounging.beginThermosDrink());
}

TEST(VizudModel, ThermosAndTossFramesRunToTheirLastCell) {
    Script script;
    VizudModel vizud(quick(), scripted(script));
    ASSERT_TRUE(vizud.beginThermosDrink());
    // The drink shows cell 15 at 1.55 s and 16 at 1.61 s, holds 16 until its 1.7 s end, then
    // returns to idle.
    run(vizud, 1.55);
    EXPECT_EQ(vizud.thermosDrinkFrame(), 15);
    run(vizud, 0.06);
    EXPECT_EQ(vizud.thermosDrinkFrame(), 16);
    run(vizud, 0.08);
    EXPECT_EQ(vizud.thermosDrinkFrame(), 16);
    EXPECT_EQ(vizud.state(), S::thermosDrink);
    run(vizud, 0.02);
    EXPECT_EQ(vizud.state(), S::idle);

    ASSERT_TRUE(vizud.beginSnowToss(1));
    // The toss reaches cell 15 at 1.8 s and 17 at 2.045 s, before its 2.16 s end.
    run(vizud, 1.8);
    EXPECT_EQ(vizud.snowTossFrame(), 15);
    run(vizud, 0.245);
    EXPECT_EQ(vizud.snowTossFrame(), 17);
}

TEST(VizudModel, OnlyAContactImpulseOfSixteenPointsPerSecondThrowsHim) {
    // The lengths, about 14.1 and 17.0, lie on either side of 16.
    for (const auto& [impulse, thrown] : {std::pair{DesktopPoint{10, 10}, false}, std::pair{DesktopPoint{12, 12}, true}}) {
        Script script;
        VizudModel vizud(quick(), scripted(script));
        timeIn(vizud, S::idle, 5);
        ASSERT_EQ(vizud.state(), S::walking);
        vizud.applyContactImpulse(impulse);
        EXPECT_EQ(vizud.state(), thrown ? S::flying : S::walking) << impulse.x;
    }
}

TEST(VizudModel, WhilePeekingHeDoesNotMoveNorBlinkAndHisCooldownsRun) {
    Script script;
    VizudTuning tuning = quick();
    tuning.initialAmbientDelay = 35;
    VizudModel::Sources sources = scripted(script);
    sources.randomBlinkInterval = [] { return 0.2; };
    VizudModel vizud(tuning, sources);
    ASSERT_TRUE(vizud.beginSnowToss(1));
    // The peek takes over the toss just begun, leaving him idle and facing left.
    vizud.stickWindowPeek(WindowPeekPose::side, -1);
    EXPECT_EQ(vizud.state(), S::idle);
    EXPECT_EQ(vizud.facing(), -1);
    for (int i = 0; i < 1000; ++i) {
        const DesktopPoint moved = vizud.step(tick);
        ASSERT_EQ(moved.x, 0);
        ASSERT_FALSE(vizud.eyesClosed());
        expectInvariants(vizud);
    }
    EXPECT_EQ(vizud.state(), S::idle);
    // After 10 s each cooldown has run down by 10: the toss's 45 s to 35 and the 35 s initial
    // delay to 25.
    EXPECT_NEAR(vizud.snowTossCooldownRemaining(), 35, 0.02);
    EXPECT_NEAR(vizud.ambientCooldownRemaining(), 25, 0.02);
    EXPECT_FALSE(vizud.beginClickPoke());
}

TEST(VizudModel, TimersTakeTheWholeStepWhileMotionTakesAtMostAFiftiethOfASecond) {
    Script script;
    VizudModel vizud(quick(), scripted(script));
    timeIn(vizud, S::idle, 5);
    ASSERT_EQ(vizud.state(), S::walking);
    // The walk moves for only 0.05 s of the 0.5 s step, yet the state clock takes all of it.
    const DesktopPoint moved = vizud.step(0.5);
    EXPECT_NEAR(moved.x, 34 * 0.05, 1e-9);
    EXPECT_NEAR(vizud.stateElapsed(), 0.5, 1e-9);
    vizud.release({0, 100});
    const DesktopPoint flown = vizud.step(1);
    // Gravity of 1700 over 0.05 s cuts the speed from 100 to 15 before it moves him, giving 0.75.
    EXPECT_NEAR(flown.y, (100 - 1700 * 0.05) * 0.05, 1e-9);
    // A zero, negative, infinite or NaN step moves him nowhere.
    for (const double bad : {0.0, -1.0, std::numeric_limits<double>::infinity(), std::nan("")}) {
        const DesktopPoint none = vizud.step(bad);
        EXPECT_EQ(none.x, 0);
        EXPECT_EQ(none.y, 0);
    }
}

TEST(VizudModel, TheInvariantsHoldThroughAScriptedDay) {
    Script script;
    script.fallback = 0.02;  // chairs and drinks whenever offered
    script.edgeChillRoll = true;
    VizudModel vizud(quick(), scripted(script));
    // Thirty thousand ticks, 300 s, with periodic wall hits, pokes, upward throws and landings,
    // checking the invariants after every step.
    for (int i = 0; i < 30000; ++i) {
        vizud.step(tick);
        if (i % 997 == 0 && vizud.state() == S::walking) vizud.hitHorizontalBoundary();
        if (i % 4001 == 0) vizud.beginClickPoke();
        if (i % 7919 == 0) vizud.applyContactImpulse({0, 300});
        if (vizud.isAirborne() && i % 53 == 0) vizud.land();
        expectInvariants(vizud);
    }
    EXPECT_GE(script.requests, 1);
}

TEST(VizudModel, TheChairFramesUnfoldAndFoldByTheirSegments) {
    Script script;
    VizudModel vizud(quick(), scripted(script));
    vizud.setLoungeEnabled(true);
    ASSERT_EQ(vizud.state(), S::lawnChairDeploy);
    std::vector<int> frames;
    // Deploy cells by action time: 0 at 0.1 s, 1 at 0.3, 2 at 0.7, 3 at 1.1 and 4 from 1.7 on;
    // switching the lounge off folds them from 4 back to 0 within 2 s.
    for (const double at : {0.1, 0.3, 0.7, 1.1, 1.7, 2.0}) {
        while (vizud.actionElapsed() < at - 1e-9) vizud.step(tick);
        frames.push_back(vizud.lawnChairDeployFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 4, 4}));
    run(vizud, 0.1);
    EXPECT_EQ(vizud.state(), S::lawnChairLounge);
    vizud.setLoungeEnabled(false);
    run(vizud, 0.1);
    EXPECT_EQ(vizud.lawnChairDeployFrame(), 4);
    run(vizud, 1.9);
    EXPECT_EQ(vizud.lawnChairDeployFrame(), 0);
}

TEST(VizudModelIdleFrames, HoldsFrameZeroThenPlaysOneTwoThree) {
    Script script;
    VizudTuning tuning;
    tuning.idleDuration = tuning.maximumIdleDuration = 30;
    VizudModel fresh(tuning, scripted(script));
    std::vector<int> seen;
    double t = 0;
    // With a 30 s idle, cell 0 holds until 8 s, then 1, 2 and 3 show at 8.1, 8.5 and 8.9 s and 0
    // returns by 9.3 s.
    for (const double at : {7.9, 8.1, 8.5, 8.9, 9.3}) {
        while (t < at - 1e-9) {
            fresh.step(tick);
            t += tick;
        }
        seen.push_back(fresh.idleFrame());
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 0}));
}

TEST(VizudModel, GivesTheTokenBackWhenItGoesAwayHoldingIt) {
    Script script;
    {
        // With the token granted the toggle deploys at once; destroying the model while it holds
        // the token must release it exactly once.
        VizudModel vizud(quick(), scripted(script));
        vizud.setLoungeEnabled(true);
        ASSERT_TRUE(vizud.holdsPropAdmission());
    }
    EXPECT_EQ(script.releases, 1);
}

}  // namespace
