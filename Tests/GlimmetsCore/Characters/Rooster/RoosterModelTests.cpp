// The Rooster: its stroll, the run-in-place mode and its clock, the dawn-protocol crow and the feed-bucket
// gag with their phases and how they end, throws and impulses that interrupt them, and the tuning's ranges.

#include "Characters/Rooster/RoosterModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace glimmets {
namespace {

// Steps of a sixtieth of a second, so measured times are whole frames and can run over by up to
// one.
constexpr double frame = 1.0 / 60;

RoosterModel rooster(double facing = 1) {
    // The facing callback supplies the direction each walk takes, so rooster(-1) always strolls
    // left.
    return RoosterModel(RoosterTuning::catalogue(), [facing] { return facing; }, [] { return 100.0; });
}

// Seconds until the state changes (or the limit).
double secondsInState(RoosterModel& model, double limit = 30) {
    const RoosterState start = model.state();
    double t = 0;
    // The limit stops the loop for a state that never ends, such as idle with Stand Still on.
    while (model.state() == start && t < limit) {
        model.step(frame);
        t += frame;
    }
    return t;
}

TEST(RoosterModel, ItIdlesThenWalksItsChosenWayAndStandsAgain) {
    auto model = rooster(-1);
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::idle);
    // The idle period is 2.2 s.
    EXPECT_NEAR(secondsInState(model), 2.2, 1.5 * frame);
    ASSERT_EQ(model.state(), RoosterState::walking);
    EXPECT_EQ(model.facing(), -1);
    EXPECT_TRUE(model.wantsGroundMotion());
    std::vector<int> frames;
    double moved = 0;
    for (int i = 0; i < 5; ++i) {
        frames.push_back(model.walkFrame());
        // Four steps of 0.036 s make 0.144 s, just past each 0.14 s walk-frame edge, so every
        // outer round shows the next frame.
        for (int k = 0; k < 4; ++k) moved += model.step(0.036).x;  // past each 0.14 s edge
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 0}));
    // Twenty steps make 0.72 s at a speed of 30 to the left.
    EXPECT_NEAR(moved, -30 * 0.72, 1e-9);
    // The stroll lasts 3.2 s, 0.72 of which have already passed.
    EXPECT_NEAR(secondsInState(model) + 0.72, 3.2, 1.5 * frame);
    EXPECT_EQ(model.state(), RoosterState::idle);
    EXPECT_EQ(model.walkFrame(), 0);
    model.setStandStillEnabled(true);
    for (int i = 0; i < 300; ++i) model.step(frame);
    EXPECT_EQ(model.state(), RoosterState::idle);
}

TEST(RoosterModel, RunInPlaceIsRefusedDuringAGagTurnsOffAlwaysAndClearsStandStill) {
    auto model = rooster();
    model.setStandStillEnabled(true);
    // Turning the mode on also clears Stand Still and starts running on the spot with zero
    // displacement.
    EXPECT_TRUE(model.setRunInPlaceEnabled(true));
    EXPECT_FALSE(model.isStandStillEnabled());
    EXPECT_EQ(model.state(), RoosterState::runningInPlace);
    EXPECT_FALSE(model.wantsGroundMotion());
    EXPECT_EQ(model.step(0.05), (DesktopPoint{0, 0}));
    model.setStandStillEnabled(true);
    EXPECT_EQ(model.state(), RoosterState::runningInPlace) << "Stand Still keeps it running";
    EXPECT_TRUE(model.toggleRunInPlace());
    EXPECT_EQ(model.state(), RoosterState::idle);
    EXPECT_FALSE(model.isRunInPlaceEnabled());

    for (bool dawn : {true, false}) {
        auto gagging = rooster();
        ASSERT_TRUE(dawn ? gagging.startDawnProtocolGag() : gagging.startFeedBucketGag());
        const RoosterState during = gagging.state();
        // A gag refuses to have the mode turned on, but turning it off is accepted.
        EXPECT_FALSE(gagging.setRunInPlaceEnabled(true));
        EXPECT_FALSE(gagging.isRunInPlaceEnabled());
        EXPECT_EQ(gagging.state(), during);
        EXPECT_TRUE(gagging.setRunInPlaceEnabled(false));
        EXPECT_EQ(gagging.state(), during) << "turning it off leaves the gag alone";
    }
}

TEST(RoosterModel, TheRunClockAdvancesOnlyByTheViewAndWrapsEachCycle) {
    auto model = rooster();
    // Outside running in place the view's clock does not move.
    model.advanceRunAnimation(0.1);
    EXPECT_EQ(model.runFrame(), 0) << "no clock outside running";
    model.setRunInPlaceEnabled(true);
    for (int i = 0; i < 10; ++i) model.step(0.05);
    EXPECT_EQ(model.runFrame(), 0) << "the model's own step never advances it";
    std::vector<int> frames;
    for (int i = 0; i < 6; ++i) {
        frames.push_back(model.runSheetIndex());
        // Four frames of 0.065 s make one 0.26 s cycle, so the fifth call wraps to frame 0.
        model.advanceRunAnimation(0.066);  // just past each 0.065 s frame edge
        EXPECT_LT(model.runCyclePhase(), 1);
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 0, 1})) << "one cycle is 0.26 s";
    // Three whole cycles plus 0.01 s must still leave the phase inside [0, 1).
    model.advanceRunAnimation(0.26 * 3 + 0.01);
    EXPECT_GE(model.runCyclePhase(), 0);
    EXPECT_LT(model.runCyclePhase(), 1);
}

TEST(RoosterModel, TheCrowPlaysItsFivePhasesStandingAndEndsRunningAgainWhenTheModeIsOn) {
    auto model = rooster();
    model.setRunInPlaceEnabled(true);
    ASSERT_TRUE(model.startDawnProtocolGag());
    EXPECT_TRUE(model.isRunInPlaceEnabled());
    std::vector<RoosterDawnProtocolPhase> seen{model.dawnProtocolPhase()};
    double t = 0;
    while (model.state() == RoosterState::dawnProtocolGag && t < 10) {
        // Every step of the crow returns zero displacement.
        EXPECT_EQ(model.step(frame), (DesktopPoint{0, 0}));
        t += frame;
        if (model.state() == RoosterState::dawnProtocolGag && model.dawnProtocolPhase() != seen.back()) {
            seen.push_back(model.dawnProtocolPhase());
        }
    }
    EXPECT_EQ(seen, std::vector<RoosterDawnProtocolPhase>(allRoosterDawnProtocolPhases.begin(),
                                                          allRoosterDawnProtocolPhases.end()));
    // The five phases together take about 2.7 s.
    EXPECT_NEAR(t, 2.7, 6 * frame);
    EXPECT_EQ(model.state(), RoosterState::runningInPlace);
    // When the crow ends, its phase goes back to the first one.
    EXPECT_EQ(model.dawnProtocolPhase(), RoosterDawnProtocolPhase::alert);

    auto plain = rooster();
    ASSERT_TRUE(plain.startDawnProtocolGag());
    plain.cancelDawnProtocolGag();
    EXPECT_EQ(plain.state(), RoosterState::idle);
    ASSERT_TRUE(plain.startFeedBucketGag());
    EXPECT_FALSE(plain.startDawnProtocolGag()) << "no crow during the bucket";
    EXPECT_EQ(plain.state(), RoosterState::feedBucketGag);
}

TEST(RoosterModel, TheFeedBucketTurnsTheModeOffHidesAHundredPointsAndEndsIdle) {
    auto model = rooster(-1);
    model.setRunInPlaceEnabled(true);
    model.setStandStillEnabled(true);
    ASSERT_TRUE(model.startFeedBucketGag());
    // Starting the bucket gag clears both the run-in-place mode and Stand Still.
    EXPECT_FALSE(model.isRunInPlaceEnabled());
    EXPECT_FALSE(model.isStandStillEnabled());
    EXPECT_EQ(model.facing(), -1);
    double moved = 0, t = 0;
    std::vector<RoosterFeedBucketPhase> seen{model.feedBucketPhase()};
    while (model.state() == RoosterState::feedBucketGag && t < 10) {
        // The rooster asks for ground motion only during the hide walk.
        EXPECT_EQ(model.wantsGroundMotion(), model.feedBucketPhase() == RoosterFeedBucketPhase::hideWalk);
        moved += model.step(frame).x;
        t += frame;
        if (model.state() == RoosterState::feedBucketGag && model.feedBucketPhase() != seen.back()) {
            seen.push_back(model.feedBucketPhase());
        }
    }
    EXPECT_EQ(seen, std::vector<RoosterFeedBucketPhase>(allRoosterFeedBucketPhases.begin(),
                                                        allRoosterFeedBucketPhases.end()));
    EXPECT_NEAR(moved, -100, 90 * frame);
    // The walk stops only on the step that reaches 100, so the total can run over by up to 90 ×
    // 1/60 = 1.5.
    EXPECT_LE(moved, -100) << "the step that reaches the distance still moves";
    // Setup, dunk, the 100-point walk at 90 per second, then two more phases: about 3.56 s in all.
    EXPECT_NEAR(t, 0.45 + 0.55 + 100.0 / 90 + 0.55 + 0.9, 6 * frame);
    EXPECT_EQ(model.state(), RoosterState::idle);

    // A screen side turns the hide walk back.
    auto turning = rooster(1);
    turning.startFeedBucketGag();
    while (turning.feedBucketPhase() != RoosterFeedBucketPhase::hideWalk) turning.step(frame);
    // Facing right, a side hit turns the hide walk back to the left.
    turning.hitHorizontalBoundary();
    EXPECT_LT(turning.step(frame).x, 0);
}

TEST(RoosterModel, AStrongImpulseInterruptsEitherGagAndAWeakerOneNothing) {
    for (bool dawn : {true, false}) {
        auto model = rooster();
        dawn ? model.startDawnProtocolGag() : model.startFeedBucketGag();
        for (int i = 0; i < 40; ++i) model.step(frame);
        const RoosterState during = model.state();
        // A 15.9 impulse leaves the gag running; 16 or more throws the rooster.
        model.applyContactImpulse({15.9, 0});
        EXPECT_EQ(model.state(), during);
        model.applyContactImpulse({-16, 0});
        EXPECT_EQ(model.state(), RoosterState::flying);
        // The thrown rooster faces the way of the impulse, and both gag phases go back to their
        // first.
        EXPECT_EQ(model.facing(), -1);
        EXPECT_EQ(model.dawnProtocolPhase(), RoosterDawnProtocolPhase::alert);
        EXPECT_EQ(model.feedBucketPhase(), RoosterFeedBucketPhase::setup);
        model.applyContactImpulse({3, 4});
        EXPECT_EQ(model.velocity(), (DesktopPoint{3, 4})) << "in flight an impulse replaces the velocity";
    }
}

TEST(RoosterModel, ThrownWhileRunningItLandsForItsBeatAndRunsAgain) {
    auto model = rooster();
    model.setRunInPlaceEnabled(true);
    model.grab();
    EXPECT_TRUE(model.isRunInPlaceEnabled());
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::realtime);
    model.release({300, 200});
    EXPECT_TRUE(model.isAirborne());
    const DesktopPoint fall = model.step(0.05);
    // Gravity of -1700 is applied to the vertical speed before the move, so the first step moves
    // 0.05 × (200 − 85) = 5.75.
    EXPECT_NEAR(fall.y, 0.05 * (200 - 1700 * 0.05), 1e-9);
    model.hitHorizontalBoundary();
    // The side hit reverses the horizontal speed and keeps 0.3 of it, after one step's 0.98
    // damping.
    EXPECT_NEAR(model.velocity().x, -0.3 * 300 * std::pow(0.98, 0.05), 1e-9);
    model.land();
    ASSERT_EQ(model.state(), RoosterState::landing);
    // The landing beat lasts 0.35 s, then the still-enabled mode resumes running.
    EXPECT_NEAR(secondsInState(model), 0.35, 1.5 * frame);
    EXPECT_EQ(model.state(), RoosterState::runningInPlace);

    auto idle = rooster();
    idle.land();
    EXPECT_EQ(idle.state(), RoosterState::idle) << "land() while idle changes nothing";
    idle.grab();
    idle.land();
    // land() from the grabbed state also starts a landing beat.
    EXPECT_EQ(idle.state(), RoosterState::landing) << "land() while grabbed";
    EXPECT_TRUE(idle.setRunInPlaceEnabled(true));
    EXPECT_EQ(idle.state(), RoosterState::landing) << "only the flag changes while landing";
}

TEST(RoosterTuning, MakeKeepsCountsDurationsAndTheHideWalkUsable) {
    RoosterTuning given;
    given.runFrameCount = 0;
    given.walkFrameDuration = 0.005;
    given.dawnProtocolBlastDuration = -1;
    given.feedBucketDunkDuration = 0;
    given.feedBucketHideWalkDistance = 0.5;
    given.feedBucketHideWalkSpeed = 1;
    given.walkSpeed = -4;
    const RoosterTuning made = RoosterTuning::make(given);
    // make raises the frame count to at least 1, durations to at least 0.01 and the hide-walk
    // distance to at least 1.
    EXPECT_EQ(made.runFrameCount, 1);
    EXPECT_EQ(made.walkFrameDuration, 0.01);
    EXPECT_EQ(made.dawnProtocolBlastDuration, 0.01);
    EXPECT_EQ(made.feedBucketDunkDuration, 0.01);
    EXPECT_EQ(made.feedBucketHideWalkDistance, 1);
    EXPECT_EQ(made.feedBucketHideWalkSpeed, 1);
    EXPECT_EQ(made.walkSpeed, -4) << "other fields are kept";
    EXPECT_EQ(RoosterTuning::catalogue(), RoosterTuning{});
    // A scale of 2 gives 280 by 336; a negative scale gives an empty size.
    EXPECT_EQ(RoosterGagCanvas::uniformDisplaySize(2), (DesktopSize{280, 336}));
    EXPECT_EQ(RoosterGagCanvas::uniformDisplaySize(-1), (DesktopSize{0, 0}));
}

}  // namespace
}  // namespace glimmets
