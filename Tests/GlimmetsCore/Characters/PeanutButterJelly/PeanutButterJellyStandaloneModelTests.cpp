// Peanut Butter and Jelly on their own: the walker template as the two configure it, and the pair pose
// the reunion holds them in.

#include "Characters/PeanutButterJelly/PeanutButterJellyStandaloneModel.h"

#include "../Walker/WalkerModelTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace glimmets {
namespace {

using walkermodeltest::step;
using walkermodeltest::stepsUntil;
using Kind = PeanutButterJellyStandaloneKind;
using Pose = PeanutButterJellyPairPose;
using State = PeanutButterJellyStandaloneState;

// A sandwich whose walks all go left and whose idle eyes stay open for `blinkOpen` seconds.
PeanutButterJellyStandaloneModel sandwich(Kind kind, double blinkOpen = 100) {
    // The walk-direction source always returns -0.5, which the tests show turns every walk
    // leftward. The blink source returns blinkOpen each time it is asked.
    return PeanutButterJellyStandaloneModel(kind, std::nullopt, [] { return -0.5; }, [blinkOpen] { return blinkOpen; });
}

// Jelly idles 34 steps (1.7 s) and walks 60 steps at 52 points per second. Peanut butter idles 48
// steps (2.4 s) and walks 72 steps at 34 points per second.
TEST(PeanutButterJellyModels, EachSandwichIdlesAndWalksForItsOwnTimesAndSpeed) {
    const struct {
        Kind kind;
        const char* species;
        int idleSteps;
        int walkSteps;
        double speed;
    } cases[] = {
        {Kind::jelly, "jelly", 34, 60, 52},                // 1.7 s, 3.0 s
        {Kind::peanutButter, "peanut-butter", 48, 72, 34},  // 2.4 s, 3.6 s
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.species);
        EXPECT_EQ(speciesID(c.kind), c.species);
        auto model = sandwich(c.kind);
        EXPECT_EQ(model.facing(), 1);
        EXPECT_EQ(stepsUntil(model, State::walking), c.idleSteps);
        EXPECT_EQ(model.facing(), -1) << "the drawn direction";
        EXPECT_TRUE(model.wantsGroundMotion());
        EXPECT_NEAR(model.step(step).x, -c.speed * step, 1e-12);
        // The +1 counts the walking step already taken just above.
        EXPECT_EQ(stepsUntil(model, State::idle) + 1, c.walkSteps);
        EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::idle);
    }
}

// Twenty steps, one second of the walk, pass before the click.
TEST(PeanutButterJellyModels, AClickStopsAWalkerBrieflyWithClosedEyesThenItWalksAFreshWalk) {
    auto model = sandwich(Kind::jelly);
    stepsUntil(model, State::walking);
    for (int i = 0; i < 20; ++i) model.step(step);  // a second of the walk gone

    // The click stops the walk and closes the eyes, and a second click during the blink is
    // refused.
    ASSERT_TRUE(model.beginClickBlink());
    EXPECT_EQ(model.state(), State::idle);
    EXPECT_TRUE(model.eyesClosed());
    EXPECT_FALSE(model.beginClickBlink()) << "a second click while the blink runs";
    // Three motionless steps (0.15 s) keep the eyes shut. At 0.16 s the walk resumes, so the blink
    // ends after 0.15 s and no later than 0.16 s.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(model.step(step), DesktopPoint{});
    EXPECT_TRUE(model.eyesClosed());
    model.step(0.01);  // 0.16 s in all
    EXPECT_EQ(model.state(), State::walking);
    EXPECT_FALSE(model.eyesClosed());
    // The resumed walk gets the full 60 steps, not the 40 left over from before the click.
    EXPECT_EQ(stepsUntil(model, State::idle), 60) << "the whole walk time again";

    // Stand Still turned on during the blink: it stays idle afterwards.
    stepsUntil(model, State::walking);
    ASSERT_TRUE(model.beginClickBlink());
    // Turning Stand Still on during the blink keeps the model idle through 40 steps (2 s).
    model.setStandStillEnabled(true);
    for (int i = 0; i < 40; ++i) model.step(step);
    EXPECT_EQ(model.state(), State::idle);
}

// The posed model is set up with a 0.1 s blink interval, so any blink would show up within the 200
// steps that follow.
TEST(PeanutButterJellyModels, APosedSandwichNeverMovesTurnsTimesOrBlinksByItself) {
    for (const State before : {State::idle, State::walking}) {
        SCOPED_TRACE(before == State::idle ? "idle" : "walking");
        auto model = sandwich(Kind::peanutButter, /*blinkOpen=*/0.1);
        stepsUntil(model, before);
        ASSERT_TRUE(model.canBeginPairChoreography());
        // Posing takes the given facing, ends any chance to start another pair choreography, stops
        // ground motion and marks the model realtime.
        ASSERT_TRUE(model.setPairPose(Pose::approach, 1));
        EXPECT_EQ(model.facing(), 1);
        EXPECT_FALSE(model.canBeginPairChoreography());
        EXPECT_FALSE(model.wantsGroundMotion());
        EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::realtime);
        // For 200 steps (10 s) it neither moves nor blinks.
        for (int i = 0; i < 200; ++i) {
            ASSERT_EQ(model.step(step), DesktopPoint{}) << i;
            ASSERT_FALSE(model.eyesClosed()) << i;
        }
        model.hitHorizontalBoundary();
        EXPECT_EQ(model.facing(), 1) << "no turn at a side wall";
        EXPECT_EQ(model.state(), before);
        EXPECT_FALSE(model.beginClickBlink());

        // A later phase's pose is taken whatever the state.
        EXPECT_TRUE(model.setPairPose(Pose::fingertipTouch, -1));
        EXPECT_EQ(model.pairPose(), Pose::fingertipTouch);
        EXPECT_EQ(model.facing(), -1);

        // Cancelling the pose returns the model to idle with a fresh idle spell: 48 steps for
        // peanut butter, whatever state it was posed from.
        model.cancelPairChoreography();
        EXPECT_EQ(model.pairPose(), Pose::none);
        EXPECT_EQ(model.state(), State::idle);
        EXPECT_EQ(stepsUntil(model, State::walking), 48) << "a fresh idle spell";
    }
}

// While the model is held, flying or landing, a pose is refused and its state, velocity and facing
// are left untouched. Setting the none pose is still accepted.
TEST(PeanutButterJellyModels, APoseIsRefusedWhileHeldFlyingOrLanding) {
    const std::vector<std::pair<std::string, std::function<void(PeanutButterJellyStandaloneModel&)>>> cases{
        {"grabbed", [](auto& m) { m.grab(); }},
        {"flying", [](auto& m) { m.release({-30, 80}); }},
        {"landing",
         [](auto& m) {
             m.release({0, 0});
             m.land();
         }},
    };
    for (const auto& [name, put] : cases) {
        SCOPED_TRACE(name);
        auto model = sandwich(Kind::jelly);
        put(model);
        const State state = model.state();
        const DesktopPoint velocity = model.velocity();
        EXPECT_FALSE(model.setPairPose(Pose::notice, -1));
        EXPECT_EQ(model.pairPose(), Pose::none);
        EXPECT_EQ(model.state(), state);
        EXPECT_EQ(model.velocity(), velocity);
        EXPECT_EQ(model.facing(), 1);
        EXPECT_FALSE(model.canBeginPairChoreography());
        EXPECT_TRUE(model.setPairPose(Pose::none, -1)) << "no pose to end is fine too";
        EXPECT_EQ(model.state(), state);
    }
}

// The pose is set from a fresh idle model. Grabbing, throwing or a knock of 16 ends the pose,
// while a 15.9 knock leaves the model idle and still posed.
TEST(PeanutButterJellyModels, AGrabAThrowOrAHardKnockEndsThePose) {
    const struct {
        const char* name;
        std::function<void(PeanutButterJellyStandaloneModel&)> act;
        State after;
    } cases[] = {
        {"grab", [](auto& m) { m.grab(); }, State::grabbed},
        {"throw", [](auto& m) { m.release({-200, 100}); }, State::flying},
        {"knock of 16", [](auto& m) { m.applyContactImpulse({0, 16}); }, State::flying},
        {"knock of 15.9", [](auto& m) { m.applyContactImpulse({0, 15.9}); }, State::idle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = sandwich(Kind::peanutButter);
        ASSERT_TRUE(model.setPairPose(Pose::reach, 1));
        c.act(model);
        EXPECT_EQ(model.state(), c.after);
        EXPECT_EQ(model.isPairChoreographyControlled(), c.after == State::idle);
        EXPECT_EQ(model.facing(), 1) << "a throw does not turn it";
    }
}

// A sideways knock has the same threshold of 16 as an upward one.
TEST(PeanutButterJellyModels, AKnockLaunchesOnlyFromSixteenPointsPerSecond) {
    for (const double strength : {15.9, 16.0}) {
        auto model = sandwich(Kind::jelly);
        model.applyContactImpulse({strength, 0});
        EXPECT_EQ(model.isAirborne(), strength >= 16) << strength;
    }
}

TEST(PeanutButterJellyModels, StandStillTurnedOnWhilePosedWaitsForThePoseToEnd) {
    // With Stand Still on from the start, the model never walks. Turning it off lets the next walk
    // begin.
    auto model = sandwich(Kind::jelly);
    model.setStandStillEnabled(true);
    stepsUntil(model, State::walking);
    ASSERT_EQ(model.state(), State::idle) << "Stand Still keeps it idle";
    model.setStandStillEnabled(false);
    stepsUntil(model, State::walking);

    // Turning Stand Still on during a pose sets the flag but keeps the posed walking state.
    ASSERT_TRUE(model.setPairPose(Pose::approach, -1));
    model.setStandStillEnabled(true);
    EXPECT_TRUE(model.isStandStillEnabled());
    EXPECT_EQ(model.state(), State::walking) << "the posed state is kept";
    // Once the pose is cancelled, Stand Still holds the model idle and the helper runs out at 1000
    // steps.
    model.cancelPairChoreography();
    EXPECT_TRUE(model.isStandStillEnabled());
    EXPECT_EQ(stepsUntil(model, State::walking), 1000) << "Stand Still holds after the pose";

    // Starting a new pose clears Stand Still.
    ASSERT_TRUE(model.setPairPose(Pose::notice, -1));
    EXPECT_FALSE(model.isStandStillEnabled()) << "a pose turns Stand Still off";
}

TEST(PeanutButterJellyModels, StepsAreClampedAndLandingProgressRuns) {
    auto model = sandwich(Kind::peanutButter);
    // Zero and negative steps neither move the model nor change its velocity.
    model.release({100, 0});
    EXPECT_EQ(model.step(0), DesktopPoint{});
    EXPECT_EQ(model.step(-1), DesktopPoint{});
    EXPECT_EQ(model.velocity(), (DesktopPoint{100, 0}));
    // A 0.2 s step counts as 0.05 s. The vertical speed becomes -1700 × 0.05 = -85, and the
    // displacement is -85 × 0.05 = -4.25.
    const DesktopPoint moved = model.step(0.2);
    EXPECT_NEAR(model.velocity().y, -1700 * 0.05, 1e-9) << "0.2 s counts as 0.05 s";
    EXPECT_NEAR(moved.y, -1700 * 0.05 * 0.05, 1e-9);
    // A side hit in flight reverses the horizontal speed.
    model.hitHorizontalBoundary();
    EXPECT_LT(model.velocity().x, 0);
    EXPECT_EQ(model.facing(), 1) << "a side hit in flight does not turn it";

    model.land();
    // A 0.21 s step is also clamped to 0.05 s, giving 0.05 / 0.42 of the 0.42 s landing.
    model.step(0.21);
    EXPECT_NEAR(model.presentation().landingProgress, 0.05 / 0.42, 1e-9);

    // With a landing duration of 0, landing reports full progress at once, before any step. This
    // model uses the constructor that takes only kind and tuning.
    PeanutButterJellyStandaloneTuning quick = PeanutButterJellyStandaloneTuning::defaults(Kind::jelly);
    quick.landingDuration = 0;
    PeanutButterJellyStandaloneModel instant(Kind::jelly, quick);
    instant.release({});
    instant.land();
    EXPECT_EQ(instant.landingProgress(), 1);
}

// One model is posed mid-walk and the other is thrown. After a fresh spawn, both are unposed, idle
// and at rest, and both begin jelly's full 34-step idle.
TEST(PeanutButterJellyModels, AFreshSpawnIsAnUnposedIdleSandwichAtRest) {
    auto posed = sandwich(Kind::jelly);
    stepsUntil(posed, State::walking);
    ASSERT_TRUE(posed.setPairPose(Pose::approach, -1));
    auto flying = sandwich(Kind::jelly);
    flying.release({300, 300});
    for (auto* model : {&posed, &flying}) {
        model->prepareForFreshSpawn();
        EXPECT_EQ(model->pairPose(), Pose::none);
        EXPECT_EQ(model->state(), State::idle);
        EXPECT_EQ(model->velocity(), DesktopPoint{});
        EXPECT_EQ(stepsUntil(*model, State::walking), 34);
    }
}

TEST(PeanutButterJellyModels, ASandwichPutAwayLeavesTheReunion) {
    auto model = sandwich(Kind::jelly);
    stepsUntil(model, State::walking);
    ASSERT_TRUE(model.setPairPose(Pose::reach, -1));
    // resetForPutAway returns false here, yet it still clears the pose and leaves the model idle.
    EXPECT_FALSE(model.resetForPutAway()) << "the view keeps its pose";
    EXPECT_EQ(model.pairPose(), Pose::none);
    EXPECT_EQ(model.state(), State::idle);
}

// A drag of 0.0005 leaves the facing alone while 0.002 turns it, so the threshold lies between
// those two distances.
TEST(PeanutButterJellyModels, OnlyADragBeyondATinyDistanceTurnsASandwich) {
    auto model = sandwich(Kind::peanutButter);
    model.faceToward(-0.0005);
    EXPECT_EQ(model.facing(), 1);
    model.faceToward(-0.002);
    EXPECT_EQ(model.facing(), -1);
    // A pose given a facing of 0.0005 is accepted but keeps the current left facing.
    EXPECT_TRUE(model.setPairPose(Pose::notice, 0.0005));
    EXPECT_EQ(model.facing(), -1) << "a pose without a clear direction keeps the facing";
}

}  // namespace
}  // namespace glimmets
