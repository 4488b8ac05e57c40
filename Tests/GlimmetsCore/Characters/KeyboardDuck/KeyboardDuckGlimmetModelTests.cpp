/*
 * Drives the keyboard duck's model through its walking, airborne, grabbed, landing and idle
 * states, checking the motion step() returns and the flags the host reads. Each model is built
 * from the species tuning and three injected sources, so mood intervals, the walk-off direction
 * and blink gaps are fixed. stepFor advances a model in 0.05 s ticks, which is the longest step
 * the model takes at once. Further tests cover the stand-still mood cycle on its own, the pose
 * canvas sizing, the wander clip stems and the reaction pose raw values.
 */
#include "Characters/KeyboardDuck/KeyboardDuckGlimmetModel.h"
#include "Characters/KeyboardDuck/KeyboardDuckIdentity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace glimmets {
namespace {

using State = KeyboardDuckGlimmetState;
using Pose = KeyboardDuckReactionPose;
using Mood = KeyboardDuckStandStillMood;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Counts its draws; every draw gives `value`.
struct CountingSource {
    double value = 1;
    // The count sits behind a shared_ptr, so every copy of the lambda that the model keeps
    // increments the one counter the test reads.
    std::shared_ptr<int> draws = std::make_shared<int>(0);

    std::function<double()> function() const {
        return [value = value, draws = draws] {
            ++*draws;
            return value;
        };
    }
};

std::function<double()> constant(double value) {
    return [value] { return value; };
}

// Mood intervals of 1 s, the first sit ending toward the right, blinks every 2 s.
KeyboardDuckGlimmetModel duck(double unit = 0.7) {
    // The sources are passed in the order mood interval, direction unit, blink gap. A unit of 0.7
    // sends the duck right after a sit, and below 0.5 it goes left.
    return KeyboardDuckGlimmetModel(KeyboardDuckGlimmetTuning::species, constant(1), constant(unit), constant(2));
}

void stepFor(KeyboardDuckGlimmetModel& model, double seconds) {
    // lround turns the time into a whole number of ticks. If a quotient such as 2.15 / 0.05 comes
    // out a hair under 43, it still gives 43 ticks rather than 42.
    for (int ticks = static_cast<int>(std::lround(seconds / 0.05)); ticks > 0; --ticks) model.step(0.05);
}

TEST(KeyboardDuckGlimmetModel, SpeciesTuningAndANewDuck) {
    const KeyboardDuckGlimmetTuning& species = KeyboardDuckGlimmetTuning::species;
    // These are the species numbers that later tests derive from. They are −1650 gravity, 48
    // walking speed, a 2.2 s sit and 0.03 air drag. Next come 0.35 wall and 0.3 ceiling rebound,
    // then a 0.32 landing bounce from 170, then the blink and stand-still ranges.
    EXPECT_EQ(species, (KeyboardDuckGlimmetTuning{-1650.0, 48.0, 2.2, 0.03, 0.35, 0.3, 0.32, 170.0,
                                                   GlimmetAmbientBlinkTuning{2.8, 6.5, 0.14},
                                                   KeyboardDuckStandStillTuning{8.0, 18.0}}));
    EXPECT_EQ(KeyboardDuckIdentity::speciesID, "keyboard-duck");
    EXPECT_EQ(KeyboardDuckIdentity::displayName, "Vorureru Vevi");

    const KeyboardDuckGlimmetModel model;
    EXPECT_EQ(model.tuning(), species);
    EXPECT_EQ(model.state(), State::walking);
    EXPECT_EQ(model.facing(), 1);
    EXPECT_EQ(model.velocity(), DesktopPoint{});
    EXPECT_EQ(model.reactionPose(), Pose::idle);
    EXPECT_FALSE(model.eyesClosed());
    EXPECT_FALSE(model.isStandStillEnabled());
    EXPECT_EQ(model.standStillMood(), Mood::happy);
    EXPECT_FALSE(model.isSitting());
    // A new cycle starts happy, with nothing elapsed and a 10 s interval, before any draw has been
    // made.
    EXPECT_EQ(model.standStillCycle(), (KeyboardDuckStandStillCycle{Mood::happy, 0, 10.0}));
    EXPECT_TRUE(model.wantsGroundMotion());
    EXPECT_FALSE(model.usesPointerMicroPhysics());
    EXPECT_FALSE(model.isParachuteVisible());
}

TEST(KeyboardDuckGlimmetModel, StepsAreClampedAndAZeroStepChangesNothing) {
    // A walking duck moves at 48 points a second, at most 0.05 s of it per step.
    auto walker = duck();
    // The 0.2 s step is clamped to 0.05 s, so the walker moves 0.05 × 48 = 2.4 points.
    EXPECT_EQ(walker.step(0.2), (DesktopPoint{0.05 * 48, 0}));
    for (double bad : {0.0, -0.3, nan}) {
        SCOPED_TRACE(bad);
        auto model = duck();
        // The duck is made airborne and stepped once so that it has a falling velocity for the bad
        // step to leave untouched.
        model.leaveSupport();
        model.step(0.05);
        const DesktopPoint velocity = model.velocity();
        EXPECT_EQ(model.step(bad), DesktopPoint{});
        EXPECT_EQ(model.velocity(), velocity);
    }

    // Flight, sit, blink and mood: 0.2 s is 0.05 s.
    struct Pair {
        // Both members come from the same helper, so the pair differ only in the step length they
        // are given.
        KeyboardDuckGlimmetModel longStep = duck();
        KeyboardDuckGlimmetModel shortStep = duck();
    };
    Pair flying;
    flying.longStep.release({100, 50});
    flying.shortStep.release({100, 50});
    // Equal moves and velocities show that the 0.2 s step ran as a single 0.05 s step, not as
    // four.
    EXPECT_EQ(flying.longStep.step(0.2), flying.shortStep.step(0.05));
    EXPECT_EQ(flying.longStep.velocity(), flying.shortStep.velocity());

    Pair sitting;
    for (auto* model : {&sitting.longStep, &sitting.shortStep}) {
        model->leaveSupport();
        model->land();
        model->step(0.05);  // the landing frame
        ASSERT_TRUE(model->isSitting());
    }
    sitting.longStep.step(0.2);
    sitting.shortStep.step(0.05);
    // The landing frame adds nothing to the sit, so the clamped 0.2 s step leaves exactly 0.05 on
    // the sit clock.
    EXPECT_DOUBLE_EQ(sitting.longStep.sitElapsed(), 0.05);
    EXPECT_EQ(sitting.longStep.sitElapsed(), sitting.shortStep.sitElapsed());

    auto standing = duck();
    standing.setStandStillEnabled(true);
    standing.step(0.2);
    EXPECT_DOUBLE_EQ(standing.standStillCycle().elapsed, 0.05);
    standing.step(0);
    standing.step(-1);
    EXPECT_DOUBLE_EQ(standing.standStillCycle().elapsed, 0.05) << "no time passes in a zero step";
}

TEST(KeyboardDuckGlimmetModel, FlightUnderGravityWithAirDrag) {
    auto model = duck();
    model.release({100, 200});
    const DesktopPoint moved = model.step(0.05);
    // Gravity adds −1650 × 0.05 = −82.5, leaving 117.5 upward. Drag scales the horizontal speed by
    // 0.97 raised to the power of the step length.
    const double dy = 200 - 1650 * 0.05;
    const double dx = 100 * std::pow(0.97, 0.05);
    EXPECT_DOUBLE_EQ(model.velocity().y, dy);
    EXPECT_DOUBLE_EQ(model.velocity().x, dx);
    // The move is the velocity after this step's update, multiplied by the step length.
    EXPECT_DOUBLE_EQ(moved.x, 0.05 * dx);
    EXPECT_DOUBLE_EQ(moved.y, 0.05 * dy);
}

TEST(KeyboardDuckGlimmetModel, LandingsBounceFrom170PointsPerSecond) {
    struct Case {
        double verticalSpeed;
        bool bounces;
        double after;
    };
    // A bounce keeps 0.32 of the vertical speed and sends it upward: 170 gives 54.4 and 400 gives
    // 128. A speed of 169.9 is just under the threshold, so the duck settles instead.
    const Case cases[] = {
        {-170, true, 54.4},
        {-400, true, 128},
        {-169.9, false, 0},
        {-10, false, 0},
        {170, true, 54.4},  // the size of the speed counts, whichever way
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.verticalSpeed);
        auto model = duck();
        model.release({30, c.verticalSpeed});
        model.land();
        if (c.bounces) {
            EXPECT_EQ(model.state(), State::airborne);
            EXPECT_DOUBLE_EQ(model.velocity().y, c.after);
            // The bounce leaves the horizontal speed as it was.
            EXPECT_EQ(model.velocity().x, 30);
        } else {
            EXPECT_EQ(model.state(), State::landing);
            EXPECT_EQ(model.velocity(), DesktopPoint{});
            EXPECT_TRUE(model.presentation().landing);
            EXPECT_EQ(model.presentation().landingProgress, 1);
            // The landing lasts one frame, then the duck sits.
            EXPECT_EQ(model.step(0.05), DesktopPoint{});
            EXPECT_EQ(model.state(), State::idle);
            EXPECT_TRUE(model.isSitting());
            EXPECT_FALSE(model.presentation().landing);
        }
    }
    // Only a flying duck lands.
    auto walking = duck();
    walking.land();
    EXPECT_EQ(walking.state(), State::walking);
}

TEST(KeyboardDuckGlimmetModel, ContactImpulsesOfSixteenPointsPerSecondThrow) {
    auto walking = duck();
    walking.applyContactImpulse({10, 10});  // about 14.1
    EXPECT_EQ(walking.state(), State::walking);
    EXPECT_EQ(walking.velocity(), DesktopPoint{});

    walking.applyContactImpulse({-12, 12});  // about 17
    // √(12² + 12²) ≈ 16.97 passes the threshold, while the 14.1 above did not. The impulse becomes
    // the velocity, and the duck turns to face the sign of its x.
    EXPECT_EQ(walking.state(), State::airborne);
    EXPECT_EQ(walking.velocity(), (DesktopPoint{-12, 12}));
    EXPECT_EQ(walking.facing(), -1);

    // In the air any push replaces the velocity; a held duck feels none.
    walking.applyContactImpulse({3, 1});
    EXPECT_EQ(walking.velocity(), (DesktopPoint{3, 1}));
    auto held = duck();
    held.grab();
    held.applyContactImpulse({300, 300});
    EXPECT_EQ(held.state(), State::grabbed);
    EXPECT_EQ(held.velocity(), DesktopPoint{});

    // A sitting duck is thrown all the same, and its sit is over.
    auto sitting = duck();
    sitting.leaveSupport();
    sitting.land();
    sitting.step(0.05);
    sitting.applyContactImpulse({0, 40});
    EXPECT_EQ(sitting.state(), State::airborne);
    EXPECT_FALSE(sitting.isSitting());
}

TEST(KeyboardDuckGlimmetModel, WallsCeilingAndTheDrag) {
    auto walking = duck();
    walking.hitHorizontalBoundary();
    EXPECT_EQ(walking.facing(), -1);
    EXPECT_EQ(walking.step(0.05), (DesktopPoint{-0.05 * 48, 0})) << "it keeps its speed the other way";

    auto flying = duck();
    flying.release({200, 300});
    flying.hitHorizontalBoundary();
    // A wall reverses the horizontal speed and keeps 0.35 of it, so 200 becomes −70. The ceiling
    // does the same to a rising speed with 0.3, so 300 becomes −90.
    EXPECT_DOUBLE_EQ(flying.velocity().x, -70);
    flying.hitCeiling();
    EXPECT_DOUBLE_EQ(flying.velocity().y, -90);
    flying.hitCeiling();  // falling already: nothing
    EXPECT_DOUBLE_EQ(flying.velocity().y, -90);

    // Grabbed, idle and landing ducks ignore the sides.
    auto grabbed = duck();
    grabbed.grab();
    auto idle = duck();
    idle.setStandStillEnabled(true);
    auto landing = duck();
    landing.leaveSupport();
    landing.land();
    // None of these states turns round or changes state at a wall.
    for (auto* model : {&grabbed, &idle, &landing}) {
        const State before = model->state();
        model->hitHorizontalBoundary();
        EXPECT_EQ(model->facing(), 1);
        EXPECT_EQ(model->state(), before);
    }

    // Held and thrown: facing follows the drag and the throw, zero leaves it.
    auto thrown = duck();
    thrown.grab();
    EXPECT_TRUE(thrown.isHeld());
    thrown.faceToward(-3);
    EXPECT_EQ(thrown.facing(), -1);
    // faceToward uses only the sign of its argument. Zero keeps the last facing, and so does a
    // release with no sideways speed.
    thrown.faceToward(0);
    EXPECT_EQ(thrown.facing(), -1);
    thrown.release({0, 100});
    EXPECT_EQ(thrown.facing(), -1);
    EXPECT_TRUE(thrown.isAirborne());
    thrown.grab();
    // A grab followed by a release with positive x turns the duck back to the right.
    thrown.release({5, 0});
    EXPECT_EQ(thrown.facing(), 1);
}

TEST(KeyboardDuckGlimmetModel, SitsAfterALandingThenWalksOffEitherWay) {
    for (double unit : {0.3, 0.7}) {
        SCOPED_TRACE(unit);
        auto model = duck(unit);
        model.leaveSupport();
        model.land();
        // After the landing frame the duck sits, stops wanting ground motion and reports idle
        // activity until the sit ends.
        model.step(0.05);
        EXPECT_FALSE(model.wantsGroundMotion());
        EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::idle);
        // The sit clock starts after the landing frame: 43 ticks reach 2.15 s, and the next tick
        // reaches the 2.2 s sit.
        stepFor(model, 2.15);
        EXPECT_EQ(model.state(), State::idle) << "2.2 s are not over yet";
        model.step(0.05);
        EXPECT_EQ(model.state(), State::walking);
        EXPECT_FALSE(model.isSitting());
        // The direction unit decides which way the duck walks off: 0.3 sends it left and 0.7 sends
        // it right.
        EXPECT_EQ(model.facing(), unit < 0.5 ? -1 : 1);
        EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::active);
    }
}

TEST(KeyboardDuckGlimmetModel, HoldingPosesStopAWalkingDuckAndTheSitCountsOn) {
    auto model = duck();
    // A holding pose stops a walking duck from the very next step, although the state stays
    // walking.
    model.setReactionPose(Pose::deleteAnnoyPeck);
    EXPECT_FALSE(model.wantsGroundMotion());
    EXPECT_EQ(model.step(0.05), DesktopPoint{}) << "it stops at once";
    stepFor(model, 2.95);  // 3 s in all
    EXPECT_EQ(model.state(), State::walking);
    EXPECT_FALSE(model.wantsGroundMotion()) << "still held";
    model.clearReactionPose();
    EXPECT_EQ(model.step(0.05), DesktopPoint{});  // the sit owed is over: it walks from the next step
    EXPECT_TRUE(model.wantsGroundMotion());
    EXPECT_EQ(model.step(0.05), (DesktopPoint{0.05 * 48, 0}));

    // A pose cleared early leaves the rest of the 2.2 s to sit out.
    auto early = duck();
    early.setReactionPose(Pose::returnWhap);
    // The sit is counted from when the pose was set. 1.0 s posed plus 1.15 s afterwards is still
    // under 2.2 s, and 0.1 s more passes it.
    stepFor(early, 1.0);
    early.clearReactionPose();
    stepFor(early, 1.15);
    EXPECT_FALSE(early.wantsGroundMotion());
    stepFor(early, 0.1);
    EXPECT_TRUE(early.wantsGroundMotion());

    // The wing tap is a free pose: the duck walks on.
    auto tapping = duck();
    tapping.setReactionPose(Pose::wingTapLeft);
    // A free pose leaves ground motion on at once.
    EXPECT_TRUE(tapping.wantsGroundMotion());
    EXPECT_EQ(tapping.step(0.05), (DesktopPoint{0.05 * 48, 0}));
}

TEST(KeyboardDuckGlimmetModel, StandStillDrawsOneIntervalAndCyclesThroughItsMoods) {
    CountingSource intervals{1.0};
    KeyboardDuckGlimmetModel model(KeyboardDuckGlimmetTuning::species, intervals.function(), constant(0.7),
                                   constant(2));
    // Turning stand-still on makes the duck sit idle and draws one interval. A repeated call while
    // it is already on is ignored.
    model.setStandStillEnabled(true);
    model.setStandStillEnabled(true);
    EXPECT_EQ(*intervals.draws, 1) << "a second switch-on changes nothing";
    EXPECT_EQ(model.state(), State::idle);
    EXPECT_TRUE(model.isSitting());
    EXPECT_FALSE(model.wantsGroundMotion());

    std::vector<Mood> moods{model.standStillMood()};
    // With 1 s intervals, each second moves the mood one step round happy, upset and sad, then
    // back to happy, drawing a fresh interval at every change. One draw at the start plus three
    // changes makes four draws.
    for (int second = 0; second < 3; ++second) {
        stepFor(model, 1.0);
        moods.push_back(model.standStillMood());
    }
    EXPECT_EQ(moods, (std::vector<Mood>{Mood::happy, Mood::upset, Mood::sad, Mood::happy}));
    EXPECT_EQ(*intervals.draws, 4);
    EXPECT_FALSE(model.eyesClosed()) << "no blink while standing still";

    // A pose freezes the cycle.
    model.setReactionPose(Pose::returnWhap);
    // Without the pose, two seconds would have changed the mood twice.
    stepFor(model, 2.0);
    EXPECT_EQ(model.standStillMood(), Mood::happy);
    model.clearReactionPose();

    // Switching stand-still off puts the duck back to walking on the ground straight away.
    model.setStandStillEnabled(false);
    EXPECT_EQ(model.state(), State::walking);
    EXPECT_FALSE(model.isSitting());
    EXPECT_TRUE(model.wantsGroundMotion());
    model.setStandStillEnabled(true);
    EXPECT_EQ(model.standStillMood(), Mood::happy) << "a new stand-still starts happy";

    // The default source draws within the tuning's range.
    KeyboardDuckGlimmetModel drawn;
    drawn.setStandStillEnabled(true);
    EXPECT_GE(drawn.standStillCycle().nextChangeInterval, 8.0);
    EXPECT_LE(drawn.standStillCycle().nextChangeInterval, 18.0);
}

TEST(KeyboardDuckGlimmetModel, TheFreeStandingMoodCycle) {
    KeyboardDuckStandStillCycle cycle;
    // reset() starts the cycle happy at zero elapsed with the given interval. step() returns true
    // only when the mood changes.
    cycle.reset(0.5);
    EXPECT_EQ(cycle, (KeyboardDuckStandStillCycle{Mood::happy, 0, 0.5}));
    EXPECT_FALSE(cycle.step(0.4, constant(2)));
    EXPECT_TRUE(cycle.step(0.1, constant(2))) << "the interval drawn before the step counts";
    EXPECT_EQ(cycle, (KeyboardDuckStandStillCycle{Mood::upset, 0, 2}));
    // A negative step neither changes the mood nor moves elapsed off 0.
    EXPECT_FALSE(cycle.step(-5, constant(2)));
    EXPECT_EQ(cycle.elapsed, 0);
    EXPECT_EQ(next(Mood::upset), Mood::sad);
    EXPECT_EQ(next(Mood::sad), Mood::happy);
    EXPECT_EQ(sheetStem(Mood::sad), "keyboard-duck-escape-recoil-hide");
    EXPECT_EQ(sheetStem(Mood::happy), "keyboard-duck-idle-blink");
    EXPECT_EQ(sheetStem(Mood::upset), "keyboard-duck-modifier-serious");
}

TEST(KeyboardDuckGlimmetModel, BlinksOnlyWhileStandingOrWalkingFreely) {
    auto model = duck();  // open for 2 s, closed for 0.14 s
    // With a 2 s gap the eyes close on the tick that reaches 2.0 s. They open again once the 0.14
    // s closed time has passed.
    stepFor(model, 1.95);
    EXPECT_FALSE(model.eyesClosed());
    model.step(0.05);
    EXPECT_TRUE(model.eyesClosed());
    stepFor(model, 0.15);
    EXPECT_FALSE(model.eyesClosed());

    // A reaction pose, even the free wing tap, opens the eyes and stops the timer.
    auto posing = duck();
    stepFor(posing, 2.0);
    ASSERT_TRUE(posing.eyesClosed());
    posing.setReactionPose(Pose::wingTapLeft);
    // The first step under the pose opens the eyes, and they stay open through 3 more seconds,
    // which is longer than another 2 s gap.
    posing.step(0.05);
    EXPECT_FALSE(posing.eyesClosed());
    stepFor(posing, 3.0);
    EXPECT_FALSE(posing.eyesClosed());

    auto flying = duck();
    flying.release({0, 500});
    // In the air, 2.5 s passes the 2 s gap without a blink.
    stepFor(flying, 2.5);
    EXPECT_FALSE(flying.eyesClosed());
}

TEST(KeyboardDuckGlimmetModel, WhatTheHostReads) {
    struct Case {
        const char* name;
        std::function<void(KeyboardDuckGlimmetModel&)> setUp;
        bool airborne;
        bool held;
        bool groundMotion;
        GlimmetActivityClass activity;
    };
    // Each row sets up one state. Only the walking duck wants ground motion. Grabbed, airborne and
    // magnet-dropped ducks report realtime activity, and still or pecking ducks report idle.
    const Case cases[] = {
        {"walking", [](auto&) {}, false, false, true, GlimmetActivityClass::active},
        {"grabbed", [](auto& m) { m.grab(); }, false, true, false, GlimmetActivityClass::realtime},
        {"airborne", [](auto& m) { m.leaveSupport(); }, true, false, false, GlimmetActivityClass::realtime},
        {"dropped by a magnet", [](auto& m) { m.dropFromMagnet(); }, true, false, false,
         GlimmetActivityClass::realtime},
        {"standing still", [](auto& m) { m.setStandStillEnabled(true); }, false, false, false,
         GlimmetActivityClass::idle},
        {"pecking", [](auto& m) { m.setReactionPose(Pose::deleteAnnoyPeck); }, false, false, false,
         GlimmetActivityClass::idle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = duck();
        c.setUp(model);
        EXPECT_EQ(model.isAirborne(), c.airborne);
        EXPECT_EQ(model.isHeld(), c.held);
        EXPECT_EQ(model.wantsGroundMotion(), c.groundMotion);
        EXPECT_EQ(model.simulationActivityClass(), c.activity);
        // Each of these states leaves the presentation at its default value.
        EXPECT_EQ(model.presentation(), GlimmetPresentation{});
    }
}

TEST(KeyboardDuckPoseCanvas, TallBoxesAreCut) {
    using namespace KeyboardDuckPoseCanvas;
    EXPECT_EQ(designSize, (DesktopSize{1024, 1024}));
    EXPECT_EQ(idleOpaqueSize, (DesktopSize{558, 784}));
    // For a box 100 wide, heights up to 167.4 are kept. From 167.5 the height is cut to 121.237…,
    // and a wide box is kept as it is.
    EXPECT_EQ(characterDrawSize({100, 167.4}), (DesktopSize{100, 167.4}));
    EXPECT_EQ(characterDrawSize({100, 167.5}), (DesktopSize{100, 121.23711340206185}));
    EXPECT_EQ(characterDrawSize({104, 80}), (DesktopSize{104, 80}));
    // The rect keeps its origin and width and takes the cut height.
    EXPECT_EQ(characterDrawRect({10, 20, 100, 300}), (DesktopRect{10, 20, 100, 121.23711340206185}));
    EXPECT_EQ(characterDrawRect({10, 20, 104, 80}), (DesktopRect{10, 20, 104, 80}));
}

TEST(KeyboardDuckWanderClips, FourFramesAtEightPerSecond) {
    const auto& stems = KeyboardDuckWanderClips::frameStems();
    EXPECT_EQ(std::vector<std::string>(stems.begin(), stems.end()),
              (std::vector<std::string>{"keyboard-duck-wander-00", "keyboard-duck-wander-01", "keyboard-duck-wander-02",
                                        "keyboard-duck-wander-03"}));
    // Two calls return the same address, which shows the stems are kept in one stored list.
    EXPECT_EQ(&stems, &KeyboardDuckWanderClips::frameStems()) << "built once";
    EXPECT_EQ(KeyboardDuckWanderClips::fallbackStem, "keyboard-duck-wander");
    EXPECT_EQ(KeyboardDuckWanderClips::framesPerSecond, 8.0);
}

TEST(KeyboardDuckReactionPose, RawValuesAreTheCaseNames) {
    const char* names[] = {"idle", "plantedSquashBob", "deleteAnnoyPeck", "returnWhap", "spaceBothWingSlam",
                           "wingTapLeft"};
    // names must list the poses in the same order as allKeyboardDuckReactionPoses. Each raw value
    // prints as its name and parses back to its pose.
    for (std::size_t index = 0; index < allKeyboardDuckReactionPoses.size(); ++index) {
        EXPECT_EQ(toString(allKeyboardDuckReactionPoses[index]), names[index]);
        EXPECT_EQ(keyboardDuckReactionPoseFromString(names[index]), allKeyboardDuckReactionPoses[index]);
    }
    // Parsing is case-exact and knows only the listed poses.
    EXPECT_EQ(keyboardDuckReactionPoseFromString("Idle"), std::nullopt);
    EXPECT_EQ(keyboardDuckReactionPoseFromString("wingTapRight"), std::nullopt);
}

}  // namespace
}  // namespace glimmets
