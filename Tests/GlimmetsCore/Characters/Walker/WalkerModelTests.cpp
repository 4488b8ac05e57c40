// The walker model template and its four members: the shared rules over one table of the four, then
// what each member adds (the click blink, the sip, the walk-frame clocks).

#include "Characters/Beaker/BeakerModel.h"
#include "Characters/CaffeinatedChibi/CaffeinatedChibiModel.h"
#include "Characters/Crumpet/CrumpetModel.h"
#include "Characters/Grok/GrokModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace glimmets {
namespace {

// One row of the shared table: a name for the trace, a factory taking the starting facing, and the
// walk speed, idle time and landing time the tests expect; these numbers are written out here, not
// read from the tunings.
struct Member {
    std::string name;
    // Builds a fresh model facing the given way; the tests pass 1 or -1.
    std::function<std::unique_ptr<WalkerModel>(double facing)> make;
    // Points per second along x; one second of walking must cover exactly this much.
    double walkSpeed;
    // Seconds of idle before the walk; Beaker's 1.1 s means lround(1.1 / 0.05) = 22 steps of 0.05
    // s.
    double idleDuration;
    // Seconds the landing pose holds, checked to within one 0.01-s step.
    double landingDuration;
};

// Wraps a model type and its tuning into a factory; the tuning is copied into the lambda, so every
// call builds an independent model with the same settings.
template <class Model, class Tuning>
std::function<std::unique_ptr<WalkerModel>(double)> maker(Tuning tuning) {
    return [tuning](double facing) { return std::make_unique<Model>(tuning, facing); };
}

// Builds a new table on each call, so every test gets its own factories; Chibi and Grok get
// default-constructed tunings, while Beaker and Crumpet get their standardTuning.
std::vector<Member> members() {
    return {{"Beaker", maker<BeakerModel>(BeakerModel::standardTuning), 52, 1.1, 0.22},
            {"Crumpet", maker<CrumpetModel>(CrumpetModel::standardTuning), 48, 1.4, 0.22},
            {"CaffeinatedChibi", maker<CaffeinatedChibiModel>(CaffeinatedChibiTuning{}), 36, 1.6, 0.45},
            {"Grok", maker<GrokModel>(GrokTuning{}), 26, 2.6, 0.28}};
}

// Idle steps of 0.05 s until the walk starts; the count taken.
int stepsUntilWalking(WalkerModel& model) {
    // The count starts at zero, so a model already walking gives 0; the 1000 cap ends the loop if
    // the walk never starts, as with stand-still on.
    int steps = 0;
    while (model.state() != WalkerState::walking && steps < 1000) {
        model.step(0.05);
        ++steps;
    }
    return steps;
}

// Throws straight up, takes one 0.05-s flight step and lands, which leaves the model in its
// landing state; a straight-up throw keeps the facing.
void throwAndLand(WalkerModel& model) {
    model.release({0, 100});
    model.step(0.05);
    model.land();
}

TEST(WalkerModel, EveryMemberWaitsItsIdleTimeThenWalksAtItsSpeedAndNeverVertically) {
    for (const auto& member : members()) {
        SCOPED_TRACE(member.name);
        // Facing -1 makes the walk run toward -x, so the distance below is compared with
        // -walkSpeed.
        auto model = member.make(-1);
        EXPECT_EQ(model->state(), WalkerState::idle);
        EXPECT_EQ(model->simulationActivityClass(), GlimmetActivityClass::idle);
        // Rounded because idleDuration / 0.05 is not exact in floating point.
        const int expected = static_cast<int>(std::lround(member.idleDuration / 0.05));
        EXPECT_EQ(stepsUntilWalking(*model), expected);
        EXPECT_TRUE(model->wantsGroundMotion());
        EXPECT_EQ(model->simulationActivityClass(), GlimmetActivityClass::active);
        DesktopPoint moved;
        // Sixty steps of 1/60 s make one second, so x must sum to the speed and y must stay zero.
        for (int i = 0; i < 60; ++i) {
            const DesktopPoint step = model->step(1.0 / 60);
            moved.x += step.x;
            moved.y += step.y;
        }
        EXPECT_NEAR(moved.x, -member.walkSpeed, 1e-9);
        EXPECT_EQ(moved.y, 0);
    }
}

TEST(WalkerModel, AStepOfZeroOrLessChangesNothingAndALongOneActsAsFiftyMilliseconds) {
    for (const auto& member : members()) {
        SCOPED_TRACE(member.name);
        auto model = member.make(1);
        // NaN is checked along with zero and a negative value: none of them may move the model or
        // advance idleElapsed.
        for (double dt : {0.0, -0.5, std::nan("")}) {
            EXPECT_EQ(model->step(dt), (DesktopPoint{0, 0}));
            EXPECT_EQ(model->idleElapsed(), 0);
        }
        // A 0.3-s step counts as only 0.05 s of idle time.
        model->step(0.3);
        EXPECT_DOUBLE_EQ(model->idleElapsed(), 0.05);
        stepsUntilWalking(*model);
        // A 0.3-s walking step also moves only 0.05 s worth, e.g. 52 × 0.05 = 2.6 pt for Beaker.
        EXPECT_NEAR(model->step(0.3).x, 0.05 * member.walkSpeed, 1e-9);
        model->release({300, 400});
        // The clamp holds in flight too: a fresh model thrown the same way and stepped 0.05 s must
        // move exactly as far.
        const DesktopPoint a = model->step(0.3);
        auto other = member.make(1);
        other->release({300, 400});
        EXPECT_EQ(other->step(0.05), a);
    }
}

TEST(WalkerModel, AThrowFallsUnderGravityWithHorizontalDragPerSecond) {
    for (const auto& member : members()) {
        SCOPED_TRACE(member.name);
        auto model = member.make(-1);
        // A release with positive x turns a left-facing model right, puts it in the air and needs
        // realtime simulation.
        model->release({300, 400});
        EXPECT_EQ(model->facing(), 1);
        EXPECT_TRUE(model->isAirborne());
        EXPECT_EQ(model->simulationActivityClass(), GlimmetActivityClass::realtime);
        EXPECT_EQ(model->presentation(), (GlimmetPresentation{false, false, 0}));
        // One 1/60-s step from (300, 400): y is (400 − 1700/60) / 60 = 6.1944, so gravity of 1700
        // pt/s² changes the velocity before the move; x is just under 300/60 = 5 because of the
        // horizontal drag.
        const DesktopPoint moved = model->step(1.0 / 60);
        EXPECT_NEAR(moved.x, 4.9983, 1e-4);
        EXPECT_NEAR(moved.y, 6.1944, 1e-4);
        // A release straight up keeps the facing it had.
        model->release({0, 200});
        EXPECT_EQ(model->facing(), 1);
    }
}

TEST(WalkerModel, AContactImpulseThrowsFromSixteenPointsPerSecondAndReplacesAFlightsVelocity) {
    for (const auto& member : members()) {
        SCOPED_TRACE(member.name);
        auto model = member.make(1);
        // A magnitude of 15.9 is under the threshold of 16, so the state and facing stay as they
        // were.
        model->applyContactImpulse({-15.9, 0});
        EXPECT_EQ(model->state(), WalkerState::idle);
        EXPECT_EQ(model->facing(), 1);
        // At 16 the model is thrown and turns toward the impulse's x direction.
        model->applyContactImpulse({-16, 0});
        EXPECT_EQ(model->state(), WalkerState::flying);
        EXPECT_EQ(model->facing(), -1);
        model->applyContactImpulse({3, 1});  // any impulse in flight, no turn
        // In flight the impulse replaces the velocity instead of adding to it.
        EXPECT_EQ(model->velocity(), (DesktopPoint{3, 1}));
        EXPECT_EQ(model->facing(), -1);
        // A landing one is thrown too.
        model->land();
        // A vertical impulse of magnitude 16 throws a model out of its landing state as well.
        model->applyContactImpulse({0, 16});
        EXPECT_EQ(model->state(), WalkerState::flying);
    }
}

TEST(WalkerModel, SidesTurnAWalkerAndBounceAFlierBackAtThirtyPercent) {
    for (const auto& member : members()) {
        SCOPED_TRACE(member.name);
        auto model = member.make(1);
        model->hitHorizontalBoundary();  // idle: nothing
        EXPECT_EQ(model->facing(), 1);
        stepsUntilWalking(*model);
        // While walking, a side turns the creature, and the next step moves toward -x.
        model->hitHorizontalBoundary();
        EXPECT_EQ(model->facing(), -1);
        EXPECT_LT(model->step(0.05).x, 0);
        // The release faces it right; the bounce then reverses x to -0.3 × 200 = -60 and turns the
        // facing back to -1.
        model->release({200, 100});
        model->hitHorizontalBoundary();
        EXPECT_DOUBLE_EQ(model->velocity().x, -60);
        EXPECT_EQ(model->facing(), -1);
        // While it rises at 100 pt/s, the ceiling zeroes the vertical velocity.
        model->hitCeiling();
        EXPECT_EQ(model->velocity().y, 0);
        model->release({0, -50});
        model->hitCeiling();  // falling: unchanged
        EXPECT_EQ(model->velocity().y, -50);
        model->land();
        model->hitHorizontalBoundary();  // landing: nothing
        EXPECT_EQ(model->facing(), -1);
    }
}

TEST(WalkerModel, LandingHoldsItsPoseThenIdlesAndLandOutsideFlightDoesNothing) {
    for (const auto& member : members()) {
        SCOPED_TRACE(member.name);
        auto model = member.make(1);
        // Outside flight land() is ignored: idle stays idle here, and grabbed stays grabbed below.
        model->land();
        EXPECT_EQ(model->state(), WalkerState::idle);
        model->grab();
        EXPECT_TRUE(model->isHeld());
        model->land();
        EXPECT_EQ(model->state(), WalkerState::grabbed);
        model->release({10, 10});
        // Only from flight does land() start the landing, with the velocity zeroed and the landing
        // presentation shown.
        model->land();
        EXPECT_EQ(model->state(), WalkerState::landing);
        EXPECT_EQ(model->velocity(), (DesktopPoint{0, 0}));
        EXPECT_EQ(model->presentation(), (GlimmetPresentation{false, true, 1}));
        int steps = 0;
        // Steps of 0.01 s measure the duration to within one step; the 100-step cap ends the loop
        // after 1 s.
        while (model->state() == WalkerState::landing && steps < 100) {
            model->step(0.01);
            ++steps;
        }
        EXPECT_NEAR(steps * 0.01, member.landingDuration, 0.011);
        EXPECT_EQ(model->state(), WalkerState::idle);
    }
}

TEST(WalkerModel, StandStillStopsAWalkAndInFlightZeroesTheVelocity) {
    for (const auto& member : members()) {
        SCOPED_TRACE(member.name);
        auto model = member.make(1);
        stepsUntilWalking(*model);
        // Enabling stand-still mid-walk ends the walk at once and keeps the model idle however
        // many steps follow.
        model->setStandStillEnabled(true);
        EXPECT_EQ(model->state(), WalkerState::idle);
        EXPECT_FALSE(model->wantsGroundMotion());
        for (int i = 0; i < 100; ++i) EXPECT_EQ(model->step(0.05), (DesktopPoint{0, 0}));
        EXPECT_EQ(model->state(), WalkerState::idle);
        model->release({120, 300});
        // Turning stand-still off and on again in flight zeroes the (120, 300) velocity, so the
        // next step only falls.
        model->setStandStillEnabled(false);
        model->setStandStillEnabled(true);
        EXPECT_EQ(model->velocity(), (DesktopPoint{0, 0}));
        const DesktopPoint fall = model->step(0.05);
        EXPECT_EQ(fall.x, 0);
        EXPECT_LT(fall.y, 0);
        // Turned off, the idle time runs again.
        model->land();
        model->setStandStillEnabled(false);
        // The 1.0-s step is clamped to 0.05 s, which is shorter than any landing here, so the
        // model is not yet walking and at least one more step is counted.
        model->step(0.05 * 20);
        EXPECT_GT(stepsUntilWalking(*model), 0);
    }
}

TEST(WalkerModel, DragFacingTurnsForAnyNonzeroDirection) {
    auto model = members()[0].make(1);
    // A direction of exactly 0 keeps the facing; any negative value, however small, turns it.
    model->faceToward(0);
    EXPECT_EQ(model->facing(), 1);
    model->faceToward(-0.001);
    EXPECT_EQ(model->facing(), -1);
    // The unit draw splits at 0.5: below gives -1, 0.5 and above give 1, and NaN gives -1.
    EXPECT_EQ(WalkerModel::facingFromUnit(0.49), -1);
    EXPECT_EQ(WalkerModel::facingFromUnit(0.5), 1);
    EXPECT_EQ(WalkerModel::facingFromUnit(std::nan("")), -1);
}

// The click blink of Beaker and Crumpet, and the Chibi's sip, with their durations.
struct Reacting {
    std::string name;
    std::function<std::unique_ptr<WalkerModel>()> make;
    // Seconds the reaction lasts: 0.16 for the blink, 0.9 for the sip.
    double duration;
};

std::vector<Reacting> reacting() {
    // Turns a factory that takes a facing into one with no argument that builds a right-facing
    // model.
    const auto right = [](auto make) { return [make] { return make(1.0); }; };
    return {{"Beaker", right(maker<BeakerModel>(BeakerModel::standardTuning)), 0.16},
            {"Crumpet", right(maker<CrumpetModel>(CrumpetModel::standardTuning)), 0.16},
            {"CaffeinatedChibi", right(maker<CaffeinatedChibiModel>(CaffeinatedChibiTuning{})), 0.9}};
}

TEST(WalkerModel, AClickStopsAWalkForItsReactionThenWalksOnTheSameWay) {
    for (const auto& member : reacting()) {
        SCOPED_TRACE(member.name);
        auto model = member.make();
        stepsUntilWalking(*model);
        model->hitHorizontalBoundary();  // now facing left
        // The reference dynamic_cast throws std::bad_cast for a model without the click interface,
        // so only reacting models get past this line.
        ASSERT_TRUE(dynamic_cast<GlimmetClickReacting&>(*model).reactToClick());
        EXPECT_EQ(model->state(), WalkerState::idle);
        EXPECT_TRUE(model->isReacting());
        EXPECT_FALSE(model->wantsGroundMotion());
        // beginClickReaction refuses while a reaction is running.
        EXPECT_FALSE(model->beginClickReaction()) << "a second click during the reaction";
        double elapsed = 0;
        // No 0.01-s step may move the model during the reaction; the 5-s cap stops the loop if the
        // reaction never ends.
        while (model->isReacting() && elapsed < 5) {
            EXPECT_EQ(model->step(0.01), (DesktopPoint{0, 0}));
            elapsed += 0.01;
        }
        EXPECT_NEAR(elapsed, member.duration, 0.011);
        // After the reaction the walk resumes in the turned direction, toward -x.
        EXPECT_EQ(model->state(), WalkerState::walking);
        EXPECT_LT(model->step(0.05).x, 0);
        // An idle creature reacts and stays idle.
        model->setStandStillEnabled(true);
        // With stand-still on, the reaction still starts, but the model does not walk afterwards.
        EXPECT_TRUE(model->beginClickReaction());
        for (int i = 0; i < 100; ++i) model->step(0.05);
        EXPECT_EQ(model->state(), WalkerState::idle);
    }
}

TEST(WalkerModel, AClickIsRefusedWhileGrabbedFlyingOrLandingAndAThrowEndsAReaction) {
    for (const auto& member : reacting()) {
        SCOPED_TRACE(member.name);
        auto model = member.make();
        // A click is refused while held, in flight after the release, and in the landing, and none
        // of these starts a reaction.
        model->grab();
        EXPECT_FALSE(model->beginClickReaction());
        model->release({0, 0});
        EXPECT_FALSE(model->beginClickReaction());
        model->land();
        EXPECT_FALSE(model->beginClickReaction());
        EXPECT_FALSE(model->isReacting());
        // A knock mid-reaction: the creature flies at once and never walks in mid-air.
        while (model->state() != WalkerState::walking) model->step(0.05);
        ASSERT_TRUE(model->beginClickReaction());
        // An upward impulse of 400 ends the reaction and lifts the model, so the next step moves
        // toward +y.
        model->applyContactImpulse({0, 400});
        EXPECT_FALSE(model->isReacting());
        EXPECT_GT(model->step(0.05).y, 0);
        // Two more seconds of steps leave it flying: ending the reaction did not restart a walk.
        for (int i = 0; i < 40; ++i) model->step(0.05);
        EXPECT_EQ(model->state(), WalkerState::flying);
    }
}

TEST(BeakerModel, TheClickBlinkShutsTheEyesAndLeavesTheActivityIdle) {
    BeakerModel model(BeakerModel::standardTuning, 1.0);
    EXPECT_FALSE(model.eyesClosed());
    // The blink closes the eyes without making the activity active.
    ASSERT_TRUE(model.beginClickBlink());
    EXPECT_TRUE(model.eyesClosed());
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::idle);
    // A grab opens the eyes again.
    model.grab();
    EXPECT_FALSE(model.eyesClosed());
    EXPECT_EQ(model.tuning(), BeakerModel::standardTuning);
}

TEST(CaffeinatedChibiModel, TheSipKeepsItActiveAndItsTuningFloorsTheFrameDuration) {
    CaffeinatedChibiModel model(CaffeinatedChibiTuning{}, 1.0);
    ASSERT_TRUE(model.beginClickSip());
    EXPECT_TRUE(model.isSipping());
    // Unlike the blink, the sip makes the activity active.
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::active);
    // The last constructor argument is the walk frame duration: 0 and -3 are raised to 0.01, while
    // 0.2 is kept.
    EXPECT_EQ(CaffeinatedChibiTuning(-1700, 36, 1.6, 0.45, 0.02, 0.9, 0).walkFrameDuration, 0.01);
    EXPECT_EQ(CaffeinatedChibiTuning(-1700, 36, 1.6, 0.45, 0.02, 0.9, -3).walkFrameDuration, 0.01);
    EXPECT_EQ(CaffeinatedChibiTuning(-1700, 36, 1.6, 0.45, 0.02, 0.9, 0.2).walkFrameDuration, 0.2);
}

TEST(CaffeinatedChibiModel, TheWalkFramesRunEveryTwelveHundredthsAndCarryOnAfterALanding) {
    CaffeinatedChibiModel model(CaffeinatedChibiTuning{}, 1.0);
    stepsUntilWalking(model);
    std::vector<int> frames;
    // Four 0.03-s steps make 0.12 s between samples, so frames 0 to 5 appear in order and the
    // seventh sample wraps to 0.
    for (int i = 0; i < 7; ++i) {
        frames.push_back(model.walkFrame());
        for (int j = 0; j < 4; ++j) model.step(0.03);
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 4, 5, 0}));
    // Seven samples put the walk at 0.84 s; with the clamp it reaches 0.94 s, and floor(0.94 /
    // 0.12) = 7, which is frame 1 mod 6.
    model.step(0.12);  // clamped: 0.05
    model.step(0.05);  // 0.84 + 0.1: frame 1
    EXPECT_EQ(model.walkFrame(), 1);
    // While it is not walking the frame reads 0, but the walk time is kept, so the next walk
    // resumes at frame 1.
    throwAndLand(model);
    EXPECT_EQ(model.walkFrame(), 0) << "only a walk shows a frame";
    while (model.state() != WalkerState::walking) model.step(0.05);
    EXPECT_EQ(model.walkFrame(), 1) << "the cycle carries on where it stopped";
    // A grab resets the walk clock.
    model.grab();
    EXPECT_EQ(model.walkElapsed(), 0);
}

TEST(GrokModel, EveryWalkStartsItsSixFrameCycleAtFrameZeroAndAClickIsNoReaction) {
    GrokModel model(GrokTuning{}, 1.0);
    GlimmetBehavior& behavior = model;
    // Grok does not implement the click interface, and its beginClickReaction refuses.
    EXPECT_EQ(dynamic_cast<GlimmetClickReacting*>(&behavior), nullptr);
    EXPECT_FALSE(model.beginClickReaction());
    stepsUntilWalking(model);
    std::vector<int> frames;
    // Sampling every 18 steps of 0.01 s reads the frame at 0, 0.18 and 0.36 s.
    for (int i = 0; i < 54; ++i) {
        if (i % 18 == 0) frames.push_back(model.walkFrame());
        model.step(0.01);
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2}));
    // Unlike the Chibi's, a new walk after a throw starts again at frame 0.
    throwAndLand(model);
    while (model.state() != WalkerState::walking) model.step(0.05);
    EXPECT_EQ(model.walkFrame(), 0);
    model.step(0.05);
    // Stand-still also resets the walk clock.
    model.setStandStillEnabled(true);
    EXPECT_EQ(model.walkElapsed(), 0);
    // Without a frame duration there is no cycle.
    GrokTuning still;
    // With a zero frame duration the frame stays 0 while walking.
    still.walkFrameDuration = 0;
    GrokModel noCycle(still, 1.0);
    stepsUntilWalking(noCycle);
    noCycle.step(0.05);
    EXPECT_EQ(noCycle.walkFrame(), 0);
}

}  // namespace
}  // namespace glimmets
