// The sea lion on its stool (personality beats, the partner's ready pose, the click's watch), its ball act
// (phases, bounce cycles, flourishes and the activity log) and its handling (grab, throw, bounce, land,
// impulses and the coordinator's control).

#include "Characters/SeaLion/SeaLionActivityLog.h"
#include "Characters/SeaLion/SeaLionModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace glimmets {
namespace {

using State = SeaLionState;
using Event = SeaLionActivityEvent;

// Fixed draws: a gap just under 5 s, the default beat rule, no hand art, flourishes as asked.
SeaLionModel seaLion(bool flourish = false, double gap = 4.98) {
    // The gap of 4.98 s lies just under the 100th step of 0.05 s. The beat chooser is left out, so
    // the model's own beat rule applies.
    return SeaLionModel({}, {}, SeaLionNoseAnchor::compactDefault,
                        {.nextPersonalityGap = [gap] { return gap; },
                         .chooseGrabbedHandArt = [] { return false; },
                         .chooseFlourish = [flourish] { return flourish; }});
}

// Steps of 0.05 s until the state changes (at most `limit`); how many it took.
int stepsUntilChange(SeaLionModel& model, int limit = 1000) {
    // The count equals the limit when the state never changes, so a result of `limit` means no
    // change happened.
    const State start = model.state();
    int steps = 0;
    while (model.state() == start && steps < limit) {
        model.step(0.05);
        ++steps;
    }
    return steps;
}

// The log is shared static state, so each test that counts events resets it first.
long countOf(Event event) {
    const auto events = SeaLionActivityLog::recordedEvents();
    return std::count(events.begin(), events.end(), event);
}

TEST(SeaLionModel, ALongStepCountsOnlyFiveHundredthsOfASecond) {
    auto model = seaLion();
    // A 0.2 s step advances the timer by only 0.05 s, the cap on a single step.
    model.step(0.2);
    EXPECT_DOUBLE_EQ(model.personalityElapsed(), 0.05);
    // step returns the displacement, which is zero for a sea lion on its stool after a zero step.
    EXPECT_EQ(model.step(0), (DesktopPoint{})) << "a zero step changes nothing";
    EXPECT_DOUBLE_EQ(model.personalityElapsed(), 0.05);
    model.beginWatch();
    model.step(0.2);
    // A watch lasts 0.7 s, so one capped step gives a progress of 0.05 / 0.7.
    EXPECT_NEAR(model.authoredProgress(), 0.05 / 0.7, 1e-12);
}

TEST(SeaLionModel, AfterTheGapItBlinksAloneAndWatchesWithAPartnerNear) {
    auto model = seaLion();
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::idle);
    // After 99 steps, 4.95 s has passed, still short of the 4.98 s gap, and the 100th step at 5.0
    // s starts the beat.
    for (int i = 0; i < 99; ++i) model.step(0.05);
    EXPECT_EQ(model.state(), State::stoolIdle);
    model.step(0.05);
    ASSERT_EQ(model.state(), State::stoolBlink);
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::active);
    // After three steps, 0.15 s is still inside the 0.18 s blink. The fourth step, at 0.20 s, ends
    // it.
    EXPECT_EQ(stepsUntilChange(model), 4) << "a blink lasts 0.18 s";
    EXPECT_EQ(model.state(), State::stoolIdle);

    // With a partner near and an offset of 40, the facing is 0.5. An offset of -200 gives -1, and
    // no partner gives 0.
    model.updateBallPerformanceHints(true, 40, false);
    EXPECT_DOUBLE_EQ(model.watchFacing(), 0.5);
    // With a partner near, the next beat after the gap is a watch, not a blink.
    for (int i = 0; i < 100; ++i) model.step(0.05);
    EXPECT_EQ(model.state(), State::stoolWatch);
    EXPECT_DOUBLE_EQ(model.stagePresentation().watchFacing, 0.5);
    model.updateBallPerformanceHints(true, -200, false);
    EXPECT_DOUBLE_EQ(model.watchFacing(), -1);
    model.updateBallPerformanceHints(false, 0, false);
    EXPECT_DOUBLE_EQ(model.watchFacing(), 0);
}

TEST(SeaLionModel, AChooserWithoutABeatLeavesItIdleAndDrawsTheNextGap) {
    std::vector<bool> asked;
    int gaps = 0;
    // The chooser returns no beat, so the model stays idle. The first gap is 1 s and the second is
    // 2 s.
    SeaLionModel model({}, {}, SeaLionNoseAnchor::compactDefault,
                       {.choosePersonalityBeat = [&](bool nearby) -> std::optional<SeaLionPersonalityBeat> {
                            asked.push_back(nearby);
                            return std::nullopt;
                        },
                        .nextPersonalityGap = [&] { return ++gaps == 1 ? 1.0 : 2.0; }});
    // Twenty steps reach the 1 s gap once: the chooser is asked a single time, with no partner
    // near, and the next gap is drawn.
    for (int i = 0; i < 20; ++i) model.step(0.05);
    EXPECT_EQ(model.state(), State::stoolIdle);
    EXPECT_EQ(asked, (std::vector<bool>{false}));
    EXPECT_DOUBLE_EQ(model.personalityGap(), 2);
}

TEST(SeaLionModel, APartnerInTheZoneCutsABeatShortAndHoldsTheReadyPoseAndTheTimer) {
    auto model = seaLion();
    ASSERT_TRUE(model.beginWatch());
    model.step(0.05);
    const double personality = model.personalityElapsed();
    // The third hint (the partner in the zone) turns a running watch into the ready pose on the
    // next step.
    model.updateBallPerformanceHints(true, 10, true);
    model.step(0.05);
    EXPECT_EQ(model.state(), State::stoolReady);
    // Over 10 s the ready pose holds, the personality timer stays frozen and the authored progress
    // stays at 0.
    for (int i = 0; i < 200; ++i) model.step(0.05);
    EXPECT_EQ(model.state(), State::stoolReady);
    EXPECT_DOUBLE_EQ(model.personalityElapsed(), personality) << "the personality timer is held";
    EXPECT_DOUBLE_EQ(model.authoredProgress(), 0) << "the ready pose does not advance";
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::active);

    model.updateBallPerformanceHints(true, 10, false);
    // When the partner leaves the zone the pose ends, and idle time advances by 0.05 s in that
    // same step.
    model.step(0.05);
    EXPECT_EQ(model.state(), State::stoolIdle);
    EXPECT_DOUBLE_EQ(model.personalityElapsed(), personality + 0.05) << "idle runs in the same step";
}

TEST(SeaLionModel, TheClickWatchesOnlyFromIdleAndPutAwayResetsEverything) {
    auto model = seaLion();
    // A click starts a watch only from idle. While the watch runs, both a second click and a blink
    // are refused.
    EXPECT_TRUE(model.reactToClick());
    EXPECT_EQ(model.state(), State::stoolWatch);
    EXPECT_FALSE(model.beginBlink());
    EXPECT_FALSE(model.reactToClick());
    // 0.7 s is 14 steps. Sums of 0.05 can land just short of a boundary, so the count may be off
    // by one.
    EXPECT_NEAR(stepsUntilChange(model), 14, 1) << "a watch lasts 0.7 s";
    EXPECT_EQ(model.state(), State::stoolIdle);

    model.updateBallPerformanceHints(true, 30, true);
    model.step(0.05);
    // A catch may start from the ready pose, here with the ball 3, 4 points off the nose.
    ASSERT_TRUE(model.beginBallCatch({3, 4}));
    model.step(0.05);
    // A put-away clears the presentation, the hints and the act sample, so the next step leaves
    // the sea lion idle.
    EXPECT_TRUE(model.resetForPutAway());
    EXPECT_EQ(model.stagePresentation(), SeaLionPresentation{});
    model.step(0.05);
    EXPECT_EQ(model.state(), State::stoolIdle) << "the hints are gone with the reset";
    EXPECT_EQ(model.ballActSample(), SeaLionBallActSample{});
}

TEST(SeaLionModel, ACatchStartsOnlyFromAStoolState) {
    struct Case {
        const char* name;
        void (*prepare)(SeaLionModel&);
        bool accepted;
    };
    // A catch is accepted from idle, a blink or the ready pose. It is refused in flight, while
    // landing, while grabbed, during an act and during the lost beat.
    const Case cases[] = {
        {"idle", [](SeaLionModel&) {}, true},
        {"blink", [](SeaLionModel& m) { m.beginBlink(); }, true},
        {"ready",
         [](SeaLionModel& m) {
             m.updateBallPerformanceHints(true, 0, true);
             m.step(0.05);
         },
         true},
        {"airborne", [](SeaLionModel& m) { m.release({0, 300}); }, false},
        {"landing",
         [](SeaLionModel& m) {
             // A zero-velocity release followed by land() moves the sea lion into the landing
             // state.
             m.release({});
             m.land();
         },
         false},
        {"grabbed", [](SeaLionModel& m) { m.grab(); }, false},
        {"act", [](SeaLionModel& m) { m.beginBallCatch({}); }, false},
        {"lost",
         [](SeaLionModel& m) {
             m.beginBallCatch({});
             m.interruptBallAct();
         },
         false},
    };
    for (const Case& c : cases) {
        auto model = seaLion();
        c.prepare(model);
        const auto before = model.stagePresentation();
        EXPECT_EQ(model.beginBallCatch({}), c.accepted) << c.name;
        if (c.accepted) {
            EXPECT_EQ(model.state(), State::ballCaught) << c.name;
        } else {
            // A refused catch must leave the presentation exactly as it was.
            EXPECT_EQ(model.stagePresentation(), before) << c.name << ": nothing changes";
        }
    }
}

// The state after each 0.05 s step from a catch, with the time the state began.
std::vector<std::pair<State, double>> runsOf(SeaLionModel& model, double seconds) {
    // Each entry records a state and the time it began. The step count is rounded so that float
    // division does not lose a step.
    std::vector<std::pair<State, double>> runs{{model.state(), 0}};
    for (int i = 1; i <= static_cast<int>(std::lround(seconds / 0.05)); ++i) {
        model.step(0.05);
        if (model.state() != runs.back().first) runs.push_back({model.state(), i * 0.05});
    }
    return runs;
}

TEST(SeaLionModel, ItSettlesBalancesAndBouncesLoggingEachCycleOnce) {
    SeaLionActivityLog::reset();
    auto model = seaLion();
    ASSERT_TRUE(model.beginBallCatch({}));
    // The catch is logged at once, when it begins.
    EXPECT_EQ(countOf(Event::ballCatchCompleted), 1);
    const auto runs = runsOf(model, 5);
    ASSERT_GE(runs.size(), 3u);
    EXPECT_EQ(runs[1].first, State::ballBalance);
    // The settle lasts about 0.4 s, and the balance ends at about 0.85 s, when bouncing starts.
    EXPECT_NEAR(runs[1].second, 0.4, 0.051);
    EXPECT_EQ(runs[2].first, State::ballBounce);
    EXPECT_NEAR(runs[2].second, 0.85, 0.11);
    EXPECT_EQ(runs.size(), 3u) << "a bounce cycle that stays a bounce keeps the state";
    // From 0.85 s to 5 s: four whole cycles of 0.95 s.
    EXPECT_EQ(model.ballActSample().completedBounceCycles, 4);
    EXPECT_EQ(countOf(Event::bounceCycleCompleted), 4);
    EXPECT_EQ(countOf(Event::flourishPresented), 0);
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::active);
}

TEST(SeaLionModel, TheFirstFlourishComesAfterTheThirdCycleThenEveryCycleWithAnEagerChooser) {
    SeaLionActivityLog::reset();
    // With a chooser that always asks for a flourish, a flourish follows every cycle once the
    // first one has shown.
    auto model = seaLion(true);
    ASSERT_TRUE(model.beginBallCatch({}));
    const auto runs = runsOf(model, 9);
    std::vector<double> flourishes;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (runs[i].first != State::ballFlourish) continue;
        flourishes.push_back(runs[i].second);
        ASSERT_LT(i + 1, runs.size());
        EXPECT_EQ(runs[i + 1].first, State::ballBounce);
        EXPECT_NEAR(runs[i + 1].second - runs[i].second, 0.85, 0.051) << "a flourish lasts 0.85 s";
    }
    ASSERT_GE(flourishes.size(), 2u);
    // 0.85 + 3 × 0.95 = 3.7 s, the end of the third bounce cycle, so the first flourish comes no
    // sooner than that.
    EXPECT_GE(flourishes[0], 3.7 - 1e-9) << "no sooner than 3.7 s after the catch";
    EXPECT_NEAR(flourishes[0], 3.7, 0.16);
    // Between two flourishes come a 0.85 s flourish and one 0.95 s bounce, 1.8 s in all.
    EXPECT_NEAR(flourishes[1] - flourishes[0], 0.85 + 0.95, 0.11) << "one bounce between two flourishes";
    EXPECT_EQ(countOf(Event::flourishPresented), static_cast<long>(flourishes.size()));
}

TEST(SeaLionModel, TheOffsetSettlesOntoTheNoseAndRisesSixtyPointsInABounce) {
    SeaLionActivityLog::reset();
    auto model = seaLion();
    ASSERT_TRUE(model.beginBallCatch({20, 10}));
    EXPECT_EQ(model.stagePresentation().ballOffsetFromNose, (DesktopPoint{20, 10}));
    for (int i = 0; i < 4; ++i) model.step(0.05);  // half of the settle
    // At half the settle (0.2 s of 0.4 s), the offset has shrunk to 0.125 of its start while the
    // progress is 0.5, so the ease is not linear.
    EXPECT_NEAR(model.stagePresentation().ballOffsetFromNose.x, 20 * 0.125, 1e-9);
    EXPECT_NEAR(model.stagePresentation().authoredProgress, 0.5, 1e-9);
    while (model.state() != State::ballBounce) model.step(0.05);
    EXPECT_EQ(model.stagePresentation().ballOffsetFromNose, (DesktopPoint{})) << "balance and bounce start on the nose";
    double peak = 0;
    // 18 steps cover 0.9 s of the 0.95 s cycle, enough to pass the peak.
    for (int i = 0; i < 18; ++i) {
        model.step(0.05);
        peak = std::max(peak, model.stagePresentation().ballOffsetFromNose.y);
    }
    EXPECT_NEAR(peak, 60, 0.5);
    // Progress outside 0 to 1 is clamped: -1 keeps the full offset and 2 leaves none.
    EXPECT_EQ(SeaLionBallAct::settleOffset(-1, {8, 8}), (DesktopPoint{8, 8}));
    EXPECT_EQ(SeaLionBallAct::settleOffset(2, {8, 8}), (DesktopPoint{}));
    EXPECT_EQ(SeaLionBallAct::bounceOffset(-0.5, 60), (DesktopPoint{}));
    // The bounce peaks at the middle of the cycle (0.5), at the full height of 60.
    EXPECT_NEAR(SeaLionBallAct::bounceOffset(0.5, 60).y, 60, 1e-12);
}

TEST(SeaLionModel, AnInterruptShowsTheLostBeatAndEndingOrGrabbingResetsTheAct) {
    SeaLionActivityLog::reset();
    auto model = seaLion();
    model.beginBallCatch({});
    // Forty steps, or 2 s, put the act into its bouncing phase before the interrupt.
    for (int i = 0; i < 40; ++i) model.step(0.05);
    model.interruptBallAct();
    EXPECT_EQ(model.state(), State::ballLost);
    // The interrupt clears the act sample and puts the ball back on the nose.
    EXPECT_EQ(model.ballActSample(), SeaLionBallActSample{});
    EXPECT_EQ(model.stagePresentation().ballOffsetFromNose, (DesktopPoint{}));
    model.interruptBallAct();
    EXPECT_EQ(model.state(), State::ballLost) << "only an act is interrupted";
    // 2 s is 40 steps, give or take one for float sums, and the beat then returns to idle.
    EXPECT_NEAR(stepsUntilChange(model), 40, 1) << "the lost beat lasts 2 s";
    EXPECT_EQ(model.state(), State::stoolIdle);

    model.beginBallCatch({});
    // Ending an act skips the lost beat and goes straight to idle.
    model.endBallCatch();
    EXPECT_EQ(model.state(), State::stoolIdle);
    model.beginBallCatch({});
    for (int i = 0; i < 30; ++i) model.step(0.05);
    // A grab in mid-act clears the act, just as an interrupt does.
    model.grab();
    EXPECT_EQ(model.state(), State::grabbed);
    EXPECT_EQ(model.ballActSample(), SeaLionBallActSample{});
    model.endBallCatch();
    EXPECT_EQ(model.state(), State::grabbed) << "ending an act that is gone changes nothing";
}

TEST(SeaLionModel, TheLogKeepsOnlyTheNewestEvents) {
    SeaLionActivityLog::reset();
    auto model = seaLion();
    model.beginBallCatch({});
    // 300 bounce cycles of an act nobody ends.
    for (int i = 0; i < 300 * 19 + 20; ++i) model.step(0.05);
    const auto events = SeaLionActivityLog::recordedEvents();
    // The log stops at its capacity. The oldest events, including the catch, are dropped, so only
    // the newest bounce cycles remain.
    EXPECT_EQ(events.size(), SeaLionActivityLog::capacity);
    EXPECT_TRUE(std::all_of(events.begin(), events.end(), [](Event e) { return e == Event::bounceCycleCompleted; }))
        << "the catch itself has been pushed out";
}

TEST(SeaLionModel, ThrownItFliesBouncesOffTheFloorAndLands) {
    auto model = seaLion();
    model.grab();
    EXPECT_FALSE(model.isHeld());
    // A grabbed sea lion counts as realtime activity.
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::realtime);
    model.release({100, 200});
    ASSERT_TRUE(model.isAirborne());
    const DesktopPoint moved = model.step(0.05);
    EXPECT_NEAR(moved.x, 5, 1e-9);
    // Worked example: gravity first makes vy 200 − 1700·0.05 = 115, and the move is then 115·0.05
    // = 5.75. The x move is 100·0.05 = 5.
    EXPECT_NEAR(moved.y, (200 - 1700 * 0.05) * 0.05, 1e-9) << "gravity first, no air drag";
    model.hitHorizontalBoundary();
    // A wall reverses vx and keeps 0.4 of it: 100 becomes -40.
    EXPECT_NEAR(model.velocity().x, -40, 1e-9);
    model.hitCeiling();
    // The ceiling reverses a rising vy and keeps 0.35 of it: 115 becomes -40.25.
    EXPECT_NEAR(model.velocity().y, -(115 * 0.35), 1e-9);
    model.hitCeiling();
    EXPECT_LT(model.velocity().y, 0) << "a falling sea lion ignores the ceiling";

    model.release({0, -150});
    model.land();
    EXPECT_EQ(model.state(), State::airborne);
    // At -150 the sea lion bounces back up at half speed (75) and stays airborne. At -100 it lands
    // instead, with zero velocity.
    EXPECT_DOUBLE_EQ(model.velocity().y, 75);
    model.release({30, -100});
    model.land();
    EXPECT_EQ(model.state(), State::landing);
    EXPECT_EQ(model.velocity(), (DesktopPoint{}));
    EXPECT_TRUE(model.presentation().landing);
    model.step(0.05);
    // The landing lasts 0.35 s and counts as idle activity.
    EXPECT_NEAR(model.presentation().landingProgress, 0.05 / 0.35, 1e-12);
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::idle);
    // Eight steps in all (0.4 s) pass 0.35 s, which returns the sea lion to the stool.
    for (int i = 0; i < 7; ++i) model.step(0.05);
    EXPECT_EQ(model.state(), State::stoolIdle);
    EXPECT_FALSE(model.presentation().landing);
    model.land();
    EXPECT_EQ(model.state(), State::stoolIdle) << "only a flight lands";
}

TEST(SeaLionModel, AnImpulseOfSixteenLaunchesItAndAControlledOneIgnoresIt) {
    auto model = seaLion();
    // An impulse of size 15 leaves the sea lion on its stool, while (0, 16), of size 16, launches
    // it.
    model.applyContactImpulse({15, 0});
    EXPECT_EQ(model.state(), State::stoolIdle);
    model.applyContactImpulse({0, 16});
    EXPECT_EQ(model.state(), State::airborne);
    model.applyContactImpulse({3, 4});
    EXPECT_EQ(model.velocity(), (DesktopPoint{3, 4})) << "in flight the impulse replaces the velocity";
    model.enterInteractionControlled();
    // A controlled sea lion ignores impulses, and its velocity stays zero.
    model.applyContactImpulse({100, 100});
    EXPECT_EQ(model.state(), State::controlled);
    EXPECT_EQ(model.velocity(), (DesktopPoint{}));
}

TEST(SeaLionModel, LeavingControlResumesAFlightOrRestsOnTheStool) {
    auto model = seaLion();
    model.release({120, 40});
    model.enterInteractionControlled();
    EXPECT_TRUE(model.isInteractionControlled());
    // Leaving control with no velocity resumes the flight saved on entry, here (120, 40).
    model.exitInteractionControlled(std::nullopt);
    EXPECT_EQ(model.state(), State::airborne);
    EXPECT_EQ(model.velocity(), (DesktopPoint{120, 40})) << "the saved flight resumes";

    SeaLionModel hand({}, {}, SeaLionNoseAnchor::compactDefault, {.chooseGrabbedHandArt = [] { return true; }});
    hand.grab();
    EXPECT_TRUE(hand.stagePresentation().grabbedUsesHandArt);
    hand.enterInteractionControlled();
    // Entering control clears the hand-art choice made when the sea lion was grabbed.
    EXPECT_FALSE(hand.stagePresentation().grabbedUsesHandArt);
    hand.exitInteractionControlled(std::nullopt);
    EXPECT_EQ(hand.state(), State::stoolIdle) << "a grab saves no velocity";

    model.enterInteractionControlled();
    // A speed of about 0.85 (0.6, 0.6), below 1 point a second, puts the sea lion to rest with
    // zero velocity.
    model.exitInteractionControlled(DesktopPoint{0.6, 0.6});
    EXPECT_EQ(model.state(), State::stoolIdle) << "below 1 point a second it rests";
    EXPECT_EQ(model.velocity(), (DesktopPoint{}));
    model.exitInteractionControlled(DesktopPoint{0, 500});
    EXPECT_EQ(model.state(), State::stoolIdle) << "only a controlled sea lion leaves control";

    model.beginBallCatch({});
    // Control clears a running act. Leaving control with a speed of 300 then starts a flight.
    model.enterInteractionControlled();
    EXPECT_EQ(model.ballActSample(), SeaLionBallActSample{}) << "control resets the act";
    model.exitInteractionControlled(DesktopPoint{0, 300});
    EXPECT_EQ(model.state(), State::airborne);
}

TEST(SeaLionModel, AMagnetDropOrALostSupportFallsWithoutSpeed) {
    auto model = seaLion();
    // A magnet drop starts a flight from rest.
    model.dropFromMagnet();
    EXPECT_EQ(model.state(), State::airborne);
    EXPECT_EQ(model.velocity(), (DesktopPoint{}));
    model.release({50, 50});
    // Losing support zeroes the velocity of a flight, shows no parachute and asks for no ground
    // motion.
    model.leaveSupport();
    EXPECT_EQ(model.velocity(), (DesktopPoint{}));
    EXPECT_FALSE(model.presentation().isParachuteVisible);
    EXPECT_FALSE(model.wantsGroundMotion());
}

}  // namespace
}  // namespace glimmets
