/*
 * Checks the astronomer's state machine by driving it with a scripted source of unit draws and a
 * second callable that always answers 100, stepping mostly in sixtieths of a second. makeModel
 * builds a model with default tuning from a list of draws, runUntilLeaving steps until the state
 * changes, and observing brings a model to the telescope with a world event in hand. The tests
 * cover tuning normalisation, step clamping, strolls, the aftermath of ambient observations, the
 * priority of world events, flight and landing, reset and blinking. SpaceActivityLog is reached
 * only through static calls, so each test that inspects it resets it first.
 */
#include "Characters/Astronomer/AstronomerModel.h"
#include "WorldObjects/SpaceActivityLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <memory>

using namespace glimmets;

namespace {

using S = AstronomerState;

// Hands out the scripted draws in order, then `rest` for ever.
struct ScriptedUnits {
    // Held through a shared_ptr so that every copy of this functor pops from one queue, and so the
    // const operator() can still pop, since only the pointer is const.
    std::shared_ptr<std::deque<double>> draws;
    // Answered once the script is used up; 0.99 sits high in the unit range, so later draws give
    // the same outcome each time.
    double rest = 0.99;
    double operator()() const {
        if (draws->empty()) return rest;
        const double u = draws->front();
        draws->pop_front();
        return u;
    }
};

// Default tuning; the third callable always answers 100. Each call builds a fresh queue, so models
// never share draws.
AstronomerModel makeModel(std::initializer_list<double> draws, double rest = 0.99) {
    return AstronomerModel({}, ScriptedUnits{std::make_shared<std::deque<double>>(draws), rest}, [] { return 100.0; });
}

// Steps in 1/60 s until the state changes or the time runs out; answers the time spent.
double runUntilLeaving(AstronomerModel& model, S state, double limit = 20) {
    // Time is counted in whole 1/60 s steps, so the answer can overshoot the real switch point by
    // up to one step, and it can pass the limit by a fraction of a step.
    double t = 0;
    // The limit keeps a model that never leaves the state from looping for ever, so a caller that
    // cares must check state() afterwards.
    while (model.state() == state && t < limit) {
        model.step(1.0 / 60);
        t += 1.0 / 60;
    }
    return t;
}

// The model at the telescope, observing the given event.
AstronomerModel observing(const std::string& id, int importance) {
    auto model = makeModel({});
    // The EXPECT inside the helper is recorded against whichever test calls it.
    EXPECT_TRUE(model.beginObservation(id, importance));
    // After aligning, the model is observing; the tests below rely on this.
    runUntilLeaving(model, S::aligningTelescope);
    return model;
}

}  // namespace

// NaN and negative chances become 0 and 1.5 becomes 1; a maximum of 10 below a minimum of 30 is
// raised to 30; default tuning normalises to itself.
TEST(AstronomerModel, TuningNormalisesItsDistanceAndChances) {
    AstronomerTuning tuning;
    tuning.wanderDistanceMin = 30;
    tuning.wanderDistanceMax = 10;
    tuning.wanderProbability = std::numeric_limits<double>::quiet_NaN();
    tuning.noteProbability = 1.5;
    tuning.sleepProbability = -0.2;
    const AstronomerTuning normal = tuning.normalized();
    EXPECT_EQ(normal.wanderDistanceMax, 30);
    EXPECT_EQ(normal.wanderProbability, 0);
    EXPECT_EQ(normal.noteProbability, 1);
    EXPECT_EQ(normal.sleepProbability, 0);
    EXPECT_EQ(AstronomerTuning{}.normalized(), AstronomerTuning{});
}

// Zero and negative steps return no motion. A 0.2 s step counts as 0.05 s: 63 of them make 3.15 s
// and the model is still idle, 65 make 3.25 s and it is wandering, so the idle wait with a first
// draw of 0.1 ends in between.
TEST(AstronomerModel, NonPositiveStepsChangeNothingAndLongStepsCountAFifthOfATenth) {
    auto model = makeModel({0.1, 0.7, 0.5});
    EXPECT_EQ(model.step(0), DesktopPoint{});
    EXPECT_EQ(model.step(-1), DesktopPoint{});
    for (int i = 0; i < 63; ++i) model.step(0.2);  // 63 × 0.05 = 3.15 s: still idle
    EXPECT_EQ(model.state(), S::idle);
    model.step(0.2);
    model.step(0.2);
    EXPECT_EQ(model.state(), S::wandering);
}

// A first draw of 0.1 starts a stroll, where 0.9 would not; here the next two draws lead right to
// a peak of 39 points, reached in 39 / 34 ≈ 1.15 s.
TEST(AstronomerModel, ScriptedStrollGoesRightToItsTargetAndBackThenAlignsAndObserves) {
    auto model = makeModel({0.1, 0.7, 0.5});
    runUntilLeaving(model, S::idle);
    ASSERT_EQ(model.state(), S::wandering);
    EXPECT_EQ(model.facing(), 1);
    EXPECT_TRUE(model.wantsLocalGroundMotion());
    EXPECT_FALSE(model.wantsGroundMotion());

    double peak = 0;
    double t = 0;
    while (model.state() == S::wandering) {
        model.step(1.0 / 60);
        t += 1.0 / 60;
        // Tracking the peak records the turning point, because the offset shrinks again while
        // returning.
        peak = std::max(peak, model.localAstronomerOffsetX());
    }
    EXPECT_NEAR(peak, 39, 0.6);
    EXPECT_NEAR(t, 39.0 / 34, 0.05);  // 34 points a second
    ASSERT_EQ(model.state(), S::returningToTelescope);
    // Facing is still 1 at the moment of the switch; it turns to -1 only on the next step.
    EXPECT_EQ(model.facing(), 1);
    model.step(1.0 / 60);
    EXPECT_EQ(model.facing(), -1);

    runUntilLeaving(model, S::returningToTelescope);
    ASSERT_EQ(model.state(), S::aligningTelescope);
    EXPECT_EQ(model.localAstronomerOffsetX(), 0);
    // Aligning lasts about 0.9 s and observing about 2.6 s, each within 0.02 s, about one step.
    EXPECT_NEAR(runUntilLeaving(model, S::aligningTelescope), 0.9, 0.02);
    ASSERT_EQ(model.state(), S::observing);
    EXPECT_NEAR(runUntilLeaving(model, S::observing), 2.6, 0.02);
}

// At 5 points a second a four-second stroll covers 5 × 4 = 20 points, which matches the -20 offset
// when the stroll ends.
TEST(AstronomerModel, AStrollEndsAfterFourSecondsAndTheOffsetStaysWithinItsLimit) {
    AstronomerTuning slow;
    slow.localWalkSpeed = 5;
    AstronomerModel walker(slow, ScriptedUnits{std::make_shared<std::deque<double>>(std::deque{0.1, 0.2, 1.0})},
                           [] { return 100.0; });
    runUntilLeaving(walker, S::idle);
    ASSERT_EQ(walker.state(), S::wandering);
    EXPECT_NEAR(runUntilLeaving(walker, S::wandering), 4.0, 0.02);
    EXPECT_NEAR(walker.localAstronomerOffsetX(), -20, 0.2);

    AstronomerTuning far;
    far.wanderDistanceMin = 80;
    far.wanderDistanceMax = 58;  // raised to 80: the target lies beyond the offset's limit
    AstronomerModel farWalker(far, ScriptedUnits{std::make_shared<std::deque<double>>(std::deque{0.1, 0.9, 0.5})},
                              [] { return 100.0; });
    double widest = 0;
    // Eight seconds of steps let the stroll go out and come back while the widest offset is
    // tracked; it must exceed the old maximum of 58 yet stay within the raised limit of 80.
    for (int i = 0; i < 60 * 8; ++i) {
        farWalker.step(1.0 / 60);
        widest = std::max(widest, std::abs(farWalker.localAstronomerOffsetX()));
    }
    EXPECT_LE(widest, 80);
    EXPECT_GT(widest, 58);
}

TEST(AstronomerModel, AmbientObservationIsLoggedAndItsAftermathFollowsTheDraw) {
    struct Case {
        double aftermathDraw;
        S expected;
    };
    // The aftermath draw picks the state after observing: 0.07 gives drowsy, 0.5 gives note-taking
    // and 0.6 goes back to idle.
    for (const Case& c : {Case{0.07, S::drowsy}, Case{0.5, S::notingObservation}, Case{0.6, S::idle}}) {
        SpaceActivityLog::reset();
        auto model = makeModel({0.9, c.aftermathDraw});  // no stroll, then the aftermath
        runUntilLeaving(model, S::idle);
        ASSERT_EQ(model.state(), S::aligningTelescope);
        runUntilLeaving(model, S::aligningTelescope);
        runUntilLeaving(model, S::observing);
        EXPECT_EQ(model.state(), c.expected) << c.aftermathDraw;
        // Each case logs exactly one ambient event, whatever the aftermath.
        EXPECT_EQ(SpaceActivityLog::recordedEvents(),
                  std::vector{SpaceActivityEvent::astronomerAmbientObservationCompleted()});
    }
}

// A draw of 0.01 makes it drowsy after the ambient observation; drowsiness lasts about 0.8 s and
// refuses even an event of importance 100.
TEST(AstronomerModel, ADozeEndsAwakeAndIsLoggedAsASleepCycle) {
    SpaceActivityLog::reset();
    auto model = makeModel({0.9, 0.01});
    for (S s : {S::idle, S::aligningTelescope, S::observing}) runUntilLeaving(model, s);
    ASSERT_EQ(model.state(), S::drowsy);
    EXPECT_FALSE(model.beginObservation("comet", 100));
    EXPECT_NEAR(runUntilLeaving(model, S::drowsy), 0.8, 0.02);
    ASSERT_EQ(model.state(), S::sleepingAtTelescope);
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::sleeping);
    runUntilLeaving(model, S::sleepingAtTelescope);
    ASSERT_EQ(model.state(), S::waking);
    runUntilLeaving(model, S::waking);
    EXPECT_EQ(model.state(), S::idle);
    EXPECT_EQ(SpaceActivityLog::recordedEvents().back(), SpaceActivityEvent::astronomerSleepCycleCompleted());
}

// An empty ID is refused. Repeating the current ID is accepted without restarting and keeps
// importance 50. Equal importance loses and only 51 replaces it. Importance is clamped to 0…100,
// so 150 gives 100 and -5 gives 0.
TEST(AstronomerModel, AWorldEventWinsOnlyWhenStrictlyMoreImportant) {
    auto model = makeModel({});
    EXPECT_FALSE(model.beginObservation("", 90));
    EXPECT_TRUE(model.beginObservation("e1", 50));
    EXPECT_EQ(model.state(), S::aligningTelescope);
    model.step(0.05);
    EXPECT_TRUE(model.beginObservation("e1", 99));  // the same event: no restart, importance kept
    EXPECT_EQ(model.activeObservationImportance(), 50);
    EXPECT_FALSE(model.beginObservation("e2", 50));
    EXPECT_EQ(model.activeObservationEventID(), "e1");
    EXPECT_TRUE(model.beginObservation("e2", 51));
    EXPECT_EQ(model.activeObservationEventID(), "e2");
    EXPECT_EQ(model.completedObservationEventID(), std::nullopt);  // the replaced event is never completed

    EXPECT_TRUE(model.beginObservation("e3", 150));
    EXPECT_EQ(model.activeObservationImportance(), 100);
    auto low = makeModel({});
    EXPECT_TRUE(low.beginObservation("dim", -5));
    EXPECT_EQ(low.activeObservationImportance(), 0);
}

// Grabbed, just released (airborne) and landing are all refused; the 0.02 s step between release
// and land lets the flight begin.
TEST(AstronomerModel, ABusyOrAirborneAstronomerRefusesEvents) {
    auto held = makeModel({});
    held.grab();
    EXPECT_FALSE(held.beginObservation("e", 90));
    held.release({30, 0});
    EXPECT_FALSE(held.beginObservation("e", 90));
    held.step(0.02);
    held.land();
    ASSERT_EQ(held.state(), S::landing);
    EXPECT_FALSE(held.beginObservation("e", 90));
}

// Thirty steps of 1/60 s at 34 points a second put the astronomer about 17 points out; the event
// then starts with the walk back instead of aligning.
TEST(AstronomerModel, AnEventAwayFromTheTelescopeWalksBackFirst) {
    auto model = makeModel({0.1, 0.7, 0.5});
    runUntilLeaving(model, S::idle);
    for (int i = 0; i < 30; ++i) model.step(1.0 / 60);
    ASSERT_GT(model.localAstronomerOffsetX(), 10);
    EXPECT_TRUE(model.beginObservation("comet", 40));
    EXPECT_EQ(model.state(), S::returningToTelescope);
    runUntilLeaving(model, S::returningToTelescope);
    EXPECT_EQ(model.state(), S::aligningTelescope);
}

// The threshold lies between importance 69, which leads to a note, and 70, which leads to
// excitement. The completed ID appears only when the reaction ends, and it can be consumed just
// once.
TEST(AstronomerModel, ImportanceDecidesBetweenNoteAndExcitementAndTheIdIsTakenOnce) {
    struct Case {
        int importance;
        S reaction;
    };
    for (const Case& c : {Case{69, S::notingObservation}, Case{70, S::excited}}) {
        SpaceActivityLog::reset();
        auto model = observing("meteor", c.importance);
        ASSERT_EQ(model.state(), S::observing);
        runUntilLeaving(model, S::observing);
        EXPECT_EQ(model.state(), c.reaction) << c.importance;
        EXPECT_EQ(model.consumeCompletedObservationEventID(), std::nullopt);
        runUntilLeaving(model, c.reaction);
        EXPECT_EQ(model.state(), S::idle);
        EXPECT_EQ(model.activeObservationEventID(), std::nullopt);
        EXPECT_EQ(model.consumeCompletedObservationEventID(), "meteor");
        EXPECT_EQ(model.consumeCompletedObservationEventID(), std::nullopt);
        EXPECT_TRUE(SpaceActivityLog::recordedEvents().empty());  // a world event is the hub's to log
    }
}

// Releasing with a leftward velocity of -200 turns it to face -1, and no completed ID is left
// behind.
TEST(AstronomerModel, AGrabDropsTheEventSilently) {
    auto model = observing("comet", 80);
    model.grab();
    EXPECT_EQ(model.activeObservationEventID(), std::nullopt);
    EXPECT_EQ(model.activeObservationImportance(), std::nullopt);
    model.release({-200, 100});
    EXPECT_EQ(model.facing(), -1);
    EXPECT_EQ(model.consumeCompletedObservationEventID(), std::nullopt);
}

// A cancel naming another event is ignored; only the matching ID clears the event and returns to
// idle.
TEST(AstronomerModel, CancelReturnsToIdleUnlessAirborne) {
    auto model = observing("comet", 40);
    model.cancelObservation("other");
    EXPECT_EQ(model.activeObservationEventID(), "comet");
    model.cancelObservation("comet");
    EXPECT_EQ(model.activeObservationEventID(), std::nullopt);
    EXPECT_EQ(model.state(), S::idle);
}

TEST(AstronomerModel, FlightFallsBouncesAndLandsBackAtTheTelescope) {
    auto model = makeModel({0.1, 0.7, 0.5});
    runUntilLeaving(model, S::idle);
    // 50 / 60 s × 34 points a second ≈ 28 points.
    for (int i = 0; i < 50; ++i) model.step(1.0 / 60);  // about 28 points right of the telescope
    // A horizontal impulse of 15.9 is below the launch threshold; 16 starts flight.
    model.applyContactImpulse({15.9, 0});
    EXPECT_EQ(model.state(), S::wandering);
    model.applyContactImpulse({16, 0});
    ASSERT_EQ(model.state(), S::flying);
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::realtime);
    model.applyContactImpulse({100, 50});  // replaces the velocity in flight
    const DesktopPoint moved = model.step(0.05);
    // One 0.05 s step first changes vy to 50 - 1700 × 0.05 = -35 and then moves -35 × 0.05 =
    // -1.75.
    EXPECT_NEAR(moved.y, (50 - 1700 * 0.05) * 0.05, 1e-9);
    // Sideways drag scales vx by 0.98 raised to the step length: 100 × 0.98^0.05 ≈ 99.9.
    EXPECT_NEAR(moved.x, 100 * std::pow(0.98, 0.05) * 0.05, 1e-9);
    model.hitHorizontalBoundary();
    // The side wall reverses vx and keeps three tenths of it: about 99.9 becomes about -30.
    EXPECT_NEAR(model.velocity().x, -30 * std::pow(0.98, 0.05), 1e-9);
    model.hitCeiling();
    EXPECT_LE(model.velocity().y, 0);
    model.land();
    EXPECT_TRUE(model.presentation().landing);
    model.step(0.05);
    // After one 0.05 s step the landing is 0.05 / 0.35 ≈ 0.14 done, so a landing takes 0.35 s.
    EXPECT_NEAR(model.landingProgress(), 0.05 / 0.35, 1e-9);
    runUntilLeaving(model, S::landing);
    // Landing away from the telescope leads to the walk back; landing at offset 0, as below, goes
    // straight to idle.
    EXPECT_EQ(model.state(), S::returningToTelescope);
    runUntilLeaving(model, S::returningToTelescope);
    EXPECT_EQ(model.state(), S::aligningTelescope);

    auto atTelescope = makeModel({});
    atTelescope.leaveSupport();
    atTelescope.land();
    runUntilLeaving(atTelescope, S::landing);
    EXPECT_EQ(atTelescope.state(), S::idle);
}

TEST(AstronomerModel, ExcitementOnlyFromItsFourStatesAndResetForgetsEverything) {
    auto model = makeModel({});
    // Excitement can begin from idle but not while grabbed.
    EXPECT_TRUE(model.beginExcitedReaction());
    model.grab();
    EXPECT_FALSE(model.beginExcitedReaction());

    auto watcher = observing("comet", 90);
    runUntilLeaving(watcher, S::observing);
    runUntilLeaving(watcher, S::excited);
    ASSERT_EQ(watcher.completedObservationEventID(), "comet");
    watcher.beginObservation("next", 10);
    // The reset is called through the GlimmetInactiveLifecycleResettable interface; it clears the
    // state, the active and completed event IDs and the stroll offset.
    GlimmetInactiveLifecycleResettable& resettable = watcher;
    resettable.resetForInactiveLifecycle();
    EXPECT_EQ(watcher.state(), S::idle);
    EXPECT_EQ(watcher.activeObservationEventID(), std::nullopt);
    EXPECT_EQ(watcher.completedObservationEventID(), std::nullopt);
    EXPECT_EQ(watcher.localAstronomerOffsetX(), 0);
}

TEST(AstronomerModel, TheBlinkClosesTheEyesOnlyInItsStates) {
    // With draws fixed at 0.99 the model stays idle, and the second callable answers 0.1 here
    // instead of 100.
    AstronomerModel model({}, [] { return 0.99; }, [] { return 0.1; });
    bool closedWhileIdle = false;
    for (int i = 0; i < 30; ++i) {
        model.step(1.0 / 60);
        closedWhileIdle = closedWhileIdle || model.eyesClosed();
    }
    EXPECT_TRUE(closedWhileIdle);
    // Once excited, the eyes never close during the next half second.
    model.beginExcitedReaction();
    for (int i = 0; i < 30; ++i) {
        model.step(1.0 / 60);
        EXPECT_FALSE(model.eyesClosed());
    }
}
