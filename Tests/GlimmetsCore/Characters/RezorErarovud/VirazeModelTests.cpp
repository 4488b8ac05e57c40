/*
 * Checks the Viraze model and the hat geometry helper with GoogleTest. The helpers build a model
 * from the catalogue tuning with a fixed facing. They step it in 0.05 s frames, summing the
 * displacement each step returns, and can bring it just past its first idle into a walk. Each test
 * calls the model's public methods in a set order (clicks, throws, side hits, control, errands,
 * window peeks, the top hat) and reads back state, facing, velocity and presentation. The expected
 * values therefore depend on that order and on the frame count of every run.
 */
#include "Characters/RezorErarovud/VirazeGlimmifierHat.h"
#include "Characters/RezorErarovud/VirazeModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace glimmets;

namespace {

using S = VirazeState;
using Side = VirazeModel::Side;

// A fixed facing skips the random draw the model makes when none is given. With 1, a walk step
// comes out with positive x, which the turn check further down relies on.
VirazeModel viraze(double facing = 1) { return VirazeModel(VirazeTuning::catalogue(), facing); }

// Steps in frames of 1/20 s for `seconds`; the summed displacement.
DesktopPoint run(VirazeModel& model, double seconds) {
    DesktopPoint moved;
    // The frame count is rounded rather than truncated. 1.85 s times 20 may come out a hair under
    // 37 in floating point, and lround still gives 37 frames, which the idle-to-walk checks count
    // on.
    for (int i = 0, n = static_cast<int>(std::lround(seconds * 20)); i < n; ++i) moved += model.step(0.05);
    return moved;
}

// This runs 37 frames of 0.05 s. The first test shows he is still idle at 1.75 s and walking at
// 1.85 s, so the model returned here has only just begun to walk.
VirazeModel walking(double facing = 1) {
    VirazeModel model = viraze(facing);
    run(model, 1.85);
    return model;
}

TEST(VirazeModel, TheFirstFacingIsACoinOfTheRandomSource) {
    // With std::nullopt the model draws one unit value: 0.49 yields facing -1 and 0.5 yields 1, so
    // the split is at one half and the half itself goes to 1. The last case uses the default
    // source and can only check the range.
    EXPECT_EQ(VirazeModel(VirazeTuning::catalogue(), std::nullopt, [] { return 0.49; }).facing(), -1);
    EXPECT_EQ(VirazeModel(VirazeTuning::catalogue(), std::nullopt, [] { return 0.5; }).facing(), 1);
    const double drawn = VirazeModel(VirazeTuning::catalogue()).facing();
    EXPECT_TRUE(drawn == 1 || drawn == -1);
}

TEST(VirazeModel, IdlesThenWalksUntilASideTurnsHim) {
    VirazeModel model = viraze(-1);
    EXPECT_EQ(model.state(), S::idle);
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::idle);
    // The idle phase ends after more than 1.75 s and no later than 1.85 s of 0.05 s steps.
    run(model, 1.75);
    EXPECT_EQ(model.state(), S::idle);
    run(model, 0.1);
    ASSERT_EQ(model.state(), S::walking);
    EXPECT_TRUE(model.wantsGroundMotion());
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::active);
    // Ten seconds at 42 points per second, facing -1, sums to -420, and the walk is still going
    // afterwards.
    const DesktopPoint moved = run(model, 10);
    EXPECT_NEAR(moved.x, -420, 1e-6) << "42 points a second, no time limit";
    EXPECT_EQ(model.state(), S::walking);
    // On an ordinary walk a side hit reverses facing, and the very next step moves the other way.
    model.hitHorizontalBoundary();
    EXPECT_EQ(model.facing(), 1);
    EXPECT_GT(model.step(0.05).x, 0);
    // Four walk frames of 0.14 s.
    VirazeModel frames = viraze();
    while (frames.state() != S::walking) frames.step(0.05);
    ASSERT_EQ(frames.walkElapsed(), 0);
    std::vector<int> seen;
    // walkFrame rises once per 0.14 s, and the loop samples it at 0, 0.05, 0.10 and so on. 0.15 is
    // the first sample past 0.14 and gives frame 1; 0.30, past 0.28, gives 2; 0.45, past 0.42,
    // gives 3.
    for (int i = 0; i < 12; ++i) {
        seen.push_back(frames.walkFrame());
        frames.step(0.05);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3}));
}

TEST(VirazeModel, AClickBlinkStopsAWalkBrieflyAndTheWalkGoesOnWithItsFrame) {
    VirazeModel model = walking();
    run(model, 0.2);
    const int frame = model.walkFrame();
    const double walked = model.walkElapsed();
    // The blink switches a walk to idle with eyes closed, and a second click during it is refused.
    ASSERT_TRUE(model.beginClickBlink());
    EXPECT_EQ(model.state(), S::idle);
    EXPECT_TRUE(model.eyesClosed());
    EXPECT_FALSE(model.beginClickBlink()) << "already blinking";
    // Three 0.05 s steps stay still with eyes closed and the fourth opens them, so the blink runs
    // more than 0.15 s and at most 0.2 s.
    EXPECT_EQ(model.step(0.05), (DesktopPoint{0, 0}));
    EXPECT_EQ(model.step(0.05), (DesktopPoint{0, 0}));
    EXPECT_EQ(model.step(0.05), (DesktopPoint{0, 0}));
    EXPECT_TRUE(model.eyesClosed());
    model.step(0.05);
    EXPECT_FALSE(model.eyesClosed());
    EXPECT_EQ(model.state(), S::walking);
    // The walk resumes with the same elapsed time and frame, so the blink paused the walk clock
    // rather than resetting it.
    EXPECT_EQ(model.walkElapsed(), walked);
    EXPECT_EQ(model.walkFrame(), frame);

    // From idle he stays idle; with Stand Still on a walking Viraze does not walk on.
    VirazeModel idle = viraze();
    // A blink begun from idle does not start a walk once it ends.
    ASSERT_TRUE(idle.beginClickBlink());
    run(idle, 0.2);
    EXPECT_EQ(idle.state(), S::idle);
}

TEST(VirazeModel, AClickIsRefusedOutsideIdleAndWalking) {
    // Each lambda puts a fresh model into one state other than idle or walking. The loop index is
    // streamed into the message so a failure points at its case.
    const std::function<void(VirazeModel&)> cases[] = {
        [](VirazeModel& m) { m.release({0, 0}); },                                // flying
        [](VirazeModel& m) { m.release({0, 0}), m.land(); },                      // landing
        [](VirazeModel& m) { m.grab(); },                                         // grabbed
        [](VirazeModel& m) { m.enterInteractionControlled(); },                   // riding
        [](VirazeModel& m) { m.stickWindowPeek(WindowPeekPose::top, 1); },        // peeking
        [](VirazeModel& m) { m.beginSeekDedaz(); },                               // errands
        [](VirazeModel& m) { m.beginEdgeExit(Side::left); },
        [](VirazeModel& m) { m.beginForcedJoyrideApproach(Side::right); },
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        VirazeModel model = viraze();
        cases[i](model);
        EXPECT_FALSE(model.beginClickBlink()) << "case " << i;
        EXPECT_FALSE(model.eyesClosed()) << "case " << i;
    }
}

TEST(VirazeModel, ErrandsOverrideStandStillAndTheSideTurn) {
    VirazeModel still = walking();
    // Switching Stand Still on during a walk drops him to idle at once, with no ground motion, and
    // he stays idle for 5 s.
    still.setStandStillEnabled(true);
    EXPECT_EQ(still.state(), S::idle);
    EXPECT_FALSE(still.wantsGroundMotion());
    run(still, 5);
    EXPECT_EQ(still.state(), S::idle);

    using Begin = std::function<void(VirazeModel&)>;
    // Each errand clears Stand Still and starts a walk. With facing set to -1, a side hit keeps
    // that facing, and a second of steps still moves left.
    for (const Begin& begin : {Begin([](VirazeModel& m) { m.beginSeekDedaz(); }),
                               Begin([](VirazeModel& m) { m.beginEdgeExit(Side::left); }),
                               Begin([](VirazeModel& m) { m.beginForcedJoyrideApproach(Side::left); })}) {
        VirazeModel model = viraze(1);
        model.setStandStillEnabled(true);
        begin(model);
        EXPECT_FALSE(model.isStandStillEnabled());
        EXPECT_EQ(model.state(), S::walking);
        model.setFacing(-1);
        model.hitHorizontalBoundary();
        EXPECT_EQ(model.facing(), -1) << "no turn at a side on an errand";
        EXPECT_LT(run(model, 1).x, 0);
    }

    VirazeModel exiting = viraze(-1);
    // An edge exit to the right faces 1 even from -1 and lets him go off screen. While it lasts, a
    // forced joyride approach and a Dedaz seek are both ignored, and endEdgeExit takes the
    // off-screen allowance back.
    exiting.beginEdgeExit(Side::right);
    EXPECT_EQ(exiting.facing(), 1);
    EXPECT_TRUE(exiting.allowsOffscreenHorizontal());
    EXPECT_FALSE(exiting.canBeginForcedJoyrideApproach());
    exiting.beginForcedJoyrideApproach(Side::left);
    EXPECT_FALSE(exiting.isApproachingForcedJoyride()) << "ignored while leaving";
    exiting.beginSeekDedaz();
    EXPECT_FALSE(exiting.isSeekingDedaz());
    exiting.endEdgeExit();
    EXPECT_FALSE(exiting.allowsOffscreenHorizontal());
}

TEST(VirazeModel, AThrownVirazeKeepsItsFacingAtASideAndFallsWithDrag) {
    VirazeModel model = viraze(1);
    model.release({200, 300});
    EXPECT_EQ(model.state(), S::flying);
    EXPECT_EQ(model.presentation(), (GlimmetPresentation{false, false, 0}));
    // A side hit in flight reverses and scales x: 200 becomes -60, a factor of -0.3, while the
    // facing stays 1.
    model.hitHorizontalBoundary();
    EXPECT_DOUBLE_EQ(model.velocity().x, -60);
    EXPECT_EQ(model.facing(), 1);
    model.hitCeiling();
    EXPECT_EQ(model.velocity().y, 0);
    // From a y velocity of 0 after the ceiling hit, one 0.05 s step gives -85, a pull of 1700
    // points per second squared.
    model.step(0.05);
    EXPECT_DOUBLE_EQ(model.velocity().y, -85);
    model.land();
    EXPECT_EQ(model.state(), S::landing);
    EXPECT_EQ(model.presentation(), (GlimmetPresentation{false, true, 1}));
    // Landing lasts no more than 0.3 s before idle.
    run(model, 0.3);
    EXPECT_EQ(model.state(), S::idle);

    VirazeModel pushed = viraze();
    // A push of length about 15.6 ({10, 12}) leaves him idle, while one of length 16 throws him
    // and turns his facing toward the push.
    pushed.applyContactImpulse({10, 12});
    EXPECT_EQ(pushed.state(), S::idle);
    pushed.applyContactImpulse({-16, 0});
    EXPECT_EQ(pushed.state(), S::flying);
    EXPECT_EQ(pushed.facing(), -1);
}

TEST(VirazeModel, LeavingControlResumesAKeptFlightAndRestsAfterAGrabbedEntry) {
    VirazeModel flying = viraze();
    flying.release({120, 40});
    // Entering control from flight keeps the flight velocity aside. Steps move nothing and contact
    // pushes are ignored, and leaving with no velocity resumes the flight with the kept one.
    flying.enterInteractionControlled();
    EXPECT_TRUE(flying.isInteractionControlled());
    EXPECT_EQ(flying.suspendedVelocity(), (DesktopPoint{120, 40}));
    EXPECT_EQ(flying.step(0.05), (DesktopPoint{0, 0}));
    flying.applyContactImpulse({500, 0});
    EXPECT_TRUE(flying.isInteractionControlled()) << "pushes pass a rider by";
    flying.exitInteractionControlled(std::nullopt);
    EXPECT_EQ(flying.state(), S::flying);
    EXPECT_EQ(flying.velocity(), (DesktopPoint{120, 40}));

    VirazeModel dropped = viraze();
    // A grab before control keeps no flight, so leaving control rests him.
    dropped.grab();
    dropped.enterInteractionControlled();
    dropped.exitInteractionControlled(std::nullopt);
    EXPECT_EQ(dropped.state(), S::idle);

    VirazeModel given = viraze();
    given.enterInteractionControlled();
    // {0.5, 0.5} has a length of about 0.71, under the 1 point per second needed to fly.
    given.exitInteractionControlled(DesktopPoint{0.5, 0.5});
    EXPECT_EQ(given.state(), S::idle) << "below 1 point a second he rests";
    // This second exit comes when he is no longer controlled and changes nothing.
    given.exitInteractionControlled(DesktopPoint{50, 0});
    EXPECT_EQ(given.state(), S::idle) << "only from control";
}

TEST(VirazeModel, TheTopHatLastsThreeMinutesInEveryStateAndSways) {
    VirazeModel model = walking();
    ASSERT_TRUE(model.canReceiveGlimmifierTopHat());
    // The arguments are the duration in seconds and a flag. It is false here; the idle case below
    // sets it true to stop the sway.
    ASSERT_TRUE(model.applyGlimmifierTopHat(180, false));
    EXPECT_FALSE(model.applyGlimmifierTopHat(180, false)) << "a second hat";
    EXPECT_TRUE(model.hasGlimmifierTopHat());
    model.step(0.05);
    // After 0.05 s the sway is 2.5 times the sine of 9 rad/s times the elapsed time.
    EXPECT_NEAR(model.glimmifierVirazeShift(), 2.5 * std::sin(9 * 0.05), 1e-12);
    // The hat timer keeps running through grabbed, flying and landing: 0.05 + 30 + 30 + 60 s
    // leaves 180 - 120.05 = 59.95 s.
    model.grab();
    run(model, 30);
    model.release({0, 0});
    run(model, 30);
    model.land();
    run(model, 60);
    EXPECT_TRUE(model.hasGlimmifierTopHat());
    EXPECT_NEAR(model.glimmifierGagRemaining(), 59.95, 1e-6);
    run(model, 59.95);
    EXPECT_NEAR(model.glimmifierGagRemaining(), 0, 1e-9);
    // At zero remaining the hat is still on; the next step removes it and the sway returns to 0.
    model.step(0.05);
    EXPECT_FALSE(model.hasGlimmifierTopHat());
    EXPECT_EQ(model.glimmifierVirazeShift(), 0);

    VirazeModel idle = viraze();
    // A zero or negative duration is refused.
    EXPECT_FALSE(idle.applyGlimmifierTopHat(0, false));
    EXPECT_FALSE(idle.applyGlimmifierTopHat(-3, false));
    // Passing true gives a hat whose sway stays at 0 on every step. A hatted idle model reports
    // the active class, so it keeps being stepped.
    ASSERT_TRUE(idle.applyGlimmifierTopHat(180, true));
    EXPECT_EQ(idle.simulationActivityClass(), GlimmetActivityClass::active) << "the hat keeps him stepping";
    for (int i = 0; i < 100; ++i) {
        idle.step(0.05);
        EXPECT_EQ(idle.glimmifierVirazeShift(), 0) << "reduced motion: no sway";
    }
}

TEST(VirazeModel, APeekAnErrandOrControlCancelsTheHat) {
    using Cancel = std::function<void(VirazeModel&)>;
    // Each canceller runs after the hat has had one step, and every case ends with the hat gone
    // and the sway at 0.
    for (const Cancel& cancel : {Cancel([](VirazeModel& m) { m.stickWindowPeek(WindowPeekPose::side, -1); }),
                                 Cancel([](VirazeModel& m) {
                                     // presentWindowPeek is followed by a step before the hat is
                                     // checked.
                                     m.presentWindowPeek(WindowPeekPose::top, std::nullopt);
                                     m.step(0.05);
                                 }),
                                 Cancel([](VirazeModel& m) { m.beginSeekDedaz(); }),
                                 Cancel([](VirazeModel& m) { m.beginEdgeExit(Side::right); }),
                                 Cancel([](VirazeModel& m) { m.beginForcedJoyrideApproach(Side::left); }),
                                 Cancel([](VirazeModel& m) { m.enterInteractionControlled(); })}) {
        VirazeModel model = viraze();
        ASSERT_TRUE(model.applyGlimmifierTopHat(180, false));
        model.step(0.05);
        cancel(model);
        EXPECT_FALSE(model.hasGlimmifierTopHat());
        EXPECT_EQ(model.glimmifierVirazeShift(), 0);
    }
    // While seeking Dedaz he cannot take the hat or begin a second seek, but a forced joyride
    // approach is still open.
    VirazeModel seeking = viraze();
    seeking.beginSeekDedaz();
    EXPECT_FALSE(seeking.canReceiveGlimmifierTopHat());
    EXPECT_FALSE(seeking.canBeginSeekDedaz());
    EXPECT_TRUE(seeking.canBeginForcedJoyrideApproach());
}

TEST(VirazeModel, APeekingVirazeDoesNotMove) {
    VirazeModel model = walking();
    // Presenting a peek during a walk takes the given facing and stops him. Three seconds of steps
    // sum to zero, and both errands are refused.
    model.presentWindowPeek(WindowPeekPose::bottom, -1);
    EXPECT_EQ(model.facing(), -1);
    EXPECT_FALSE(model.wantsGroundMotion());
    EXPECT_EQ(run(model, 3), (DesktopPoint{0, 0}));
    EXPECT_FALSE(model.canBeginForcedJoyrideApproach());
    EXPECT_FALSE(model.canBeginSeekDedaz());
    // Sticking the peek with no facing keeps -1 and leaves him idle; a later grab clears the peek.
    model.stickWindowPeek(WindowPeekPose::top, std::nullopt);
    EXPECT_EQ(model.state(), S::idle);
    EXPECT_EQ(model.facing(), -1);
    model.grab();
    EXPECT_FALSE(model.windowPeek());
}

TEST(VirazeGlimmifierHat, FitsTheArtOnTheBottomAndSitsTheHatOnTheHead) {
    // spriteRect fits art of the given size into the rect, keeping its proportion. Art of 52 by 40
    // matches 104 by 80 and fills the rect. Square art becomes 80 by 80, centred at x 10 + 12 =
    // 22. Wide 208 by 40 art becomes 104 by 20 at the rect's own minimum y. Art with zero width,
    // and a rect with zero width, give the rect back.
    const DesktopRect r{10, 20, 104, 80};
    EXPECT_EQ(VirazeGlimmifierHat::spriteRect({52, 40}, r), r);
    EXPECT_EQ(VirazeGlimmifierHat::spriteRect({40, 40}, r), (DesktopRect{22, 20, 80, 80}));
    EXPECT_EQ(VirazeGlimmifierHat::spriteRect({208, 40}, r), (DesktopRect{10, 20, 104, 20}));
    EXPECT_EQ(VirazeGlimmifierHat::spriteRect({0, 40}, r), r);
    EXPECT_EQ(VirazeGlimmifierHat::spriteRect({52, 40}, {0, 0, 0, 80}), (DesktopRect{0, 0, 0, 80}));
    // A rect 776 points tall starting at 0 puts the head top at 699.
    EXPECT_NEAR(VirazeGlimmifierHat::headTop({0, 0, 104, 776}), 699, 1e-9);
    // parts takes a centre x and a base y. The crown is 16 wide from 50 - 8 = 42 and spans y 70 to
    // 81. The brim is 24 wide from 38 and spans 67 to 71, overlapping the crown's foot. The band
    // is 16 wide and spans 72 to 75.
    const auto hat = VirazeGlimmifierHat::parts(50, 70);
    EXPECT_EQ(hat.crown, (DesktopRect{42, 70, 16, 11}));
    EXPECT_EQ(hat.brim, (DesktopRect{38, 67, 24, 4}));
    EXPECT_EQ(hat.band, (DesktopRect{42, 72, 16, 3}));
}

}  // namespace
