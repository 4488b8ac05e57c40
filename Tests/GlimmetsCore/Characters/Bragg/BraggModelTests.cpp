// Bragg on the walker template: idle pauses that end in walks or, every third, a boast; the click boast
// and what refuses it; the boast's frames; Stand Still; a throw into a wall.

#include "Characters/Bragg/BraggModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glimmets {
namespace {

// Facing defaults to 1; the walk test passes -1 so that the walk runs toward negative x.
BraggModel bragg(double facing = 1) { return BraggModel(BraggTuning{}, facing); }

// Steps of 0.05 s while idle (at most 1000); then what the pause ended in.
std::string nextBeat(BraggModel& model) {
    // Every idle step must return a zero displacement, because a pause never moves Bragg. The cap
    // of 1000 steps (50 s) keeps a stuck idle state from hanging the test, and the switch then
    // reports "other".
    for (int i = 0; i < 1000 && model.braggState() == BraggState::idle; ++i) EXPECT_EQ(model.step(0.05), DesktopPoint{});
    switch (model.braggState()) {
    case BraggState::walking: return "walk";
    case BraggState::boasting: return "boast";
    default: return "other";
    }
}

// Ends a walk or a boast so that the next idle pause begins.
void backToIdle(BraggModel& model) {
    // A walk never ends by itself, so Stand Still is turned on for one step to drop it to idle. It
    // is then turned off, because while it stays on the idle timer is held at zero and the next
    // pause would never end.
    if (model.braggState() == BraggState::walking) {
        model.setStandStillEnabled(true);
        model.step(0.05);
        model.setStandStillEnabled(false);
        return;
    }
    // A boast ends by itself after 0.6 s, which is twelve steps of 0.05 s, so 100 steps is a loose
    // bound. From idle this loop does nothing.
    for (int i = 0; i < 100 && model.braggState() == BraggState::boasting; ++i) model.step(0.05);
}

// If the click boast counted as a pause, the boasts would come one pause earlier: walk, boast,
// walk, walk, boast, walk.
TEST(BraggModel, EveryThirdIdlePauseEndsInABoastAndClickBoastsDoNotCount) {
    BraggModel model = bragg();
    std::vector<std::string> beats;
    for (int i = 0; i < 6; ++i) {
        if (i == 1) {
            // A click boast between the pauses is no pause of its own.
            ASSERT_TRUE(model.beginClickBoast());
            backToIdle(model);
        }
        beats.push_back(nextBeat(model));
        backToIdle(model);
    }
    EXPECT_EQ(beats, (std::vector<std::string>{"walk", "walk", "boast", "walk", "walk", "boast"}));
}

TEST(BraggModel, ThePauseLastsTwoSecondsAndTheWalkGoesOnUntilStopped) {
    BraggModel model = bragg(-1);
    // 39 steps reach 1.95 s, still short of the two-second pause. The 40th step reaches 2.0 s and
    // starts the walk.
    for (int i = 0; i < 39; ++i) model.step(0.05);
    EXPECT_EQ(model.braggState(), BraggState::idle);
    model.step(0.05);
    EXPECT_EQ(model.braggState(), BraggState::walking);
    EXPECT_TRUE(model.wantsGroundMotion());
    DesktopPoint moved;
    // 400 steps are 20 s of walking with no end. Each step moves 32 points per second for 0.05 s,
    // which is -1.6 in x while facing -1.
    for (int i = 0; i < 400; ++i) moved = model.step(0.05);
    EXPECT_EQ(model.braggState(), BraggState::walking);
    EXPECT_DOUBLE_EQ(moved.x, -0.05 * 32);
}

TEST(BraggModel, TheBoastShowsFiveFramesAndEndsAfterPointSixSeconds) {
    BraggModel model = bragg();
    ASSERT_TRUE(model.beginClickBoast());
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::active);
    std::vector<int> frames;
    // The frame is floor(t / 0.12). For example t = 0.35 gives frame 2 and t = 0.40 gives frame 3;
    // at t = 0.60 the boast has run past its fifth frame.
    for (int i = 0; i < 12; ++i) {
        frames.push_back(model.boastFrame());
        model.step(0.05);
    }
    // 0.05 s apart: the frame changes every 0.12 s.
    EXPECT_EQ(frames, (std::vector<int>{0, 0, 0, 1, 1, 2, 2, 2, 3, 3, 4, 4}));
    // Ending the boast resets its frame to 0 and restarts the idle timer from zero.
    EXPECT_EQ(model.braggState(), BraggState::idle);
    EXPECT_EQ(model.boastFrame(), 0);
    EXPECT_EQ(model.idleElapsed(), 0);
}

TEST(BraggModel, TheWalkFrameCyclesSixFramesEveryPointOneEightSeconds) {
    BraggModel model = bragg();
    while (model.braggState() != BraggState::walking) model.step(0.05);
    std::vector<int> frames;
    // Each round adds 0.05 + 0.05 + 0.05 + 0.03 = 0.18 s, exactly one frame period, so each sample
    // shows the next frame and the seventh sample wraps to 0.
    for (int i = 0; i < 8; ++i) {
        frames.push_back(model.walkFrame());
        model.step(0.18);  // clamped to 0.05
        model.step(0.05);
        model.step(0.05);
        model.step(0.03);
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 4, 5, 0, 1}));
}

TEST(BraggModel, AClickIsRefusedWhileBoastingHeldFlyingLandingOrStandingStill) {
    struct Case {
        const char* name;
        void (*setUp)(BraggModel&);
    };
    const Case refused[] = {
        {"boasting", [](BraggModel& m) { m.beginClickBoast(); }},
        {"grabbed", [](BraggModel& m) { m.grab(); }},
        {"flying", [](BraggModel& m) { m.release({100, 0}); }},
        {"landing",
         [](BraggModel& m) {
             m.release({0, 0});
             m.land();
         }},
        {"standing still", [](BraggModel& m) { m.setStandStillEnabled(true); }},
    };
    // Each setup runs on a fresh model. A refusal must leave both the state and the reaction timer
    // unchanged.
    for (const Case& c : refused) {
        BraggModel model = bragg();
        c.setUp(model);
        const BraggState before = model.braggState();
        const double elapsed = model.reactionElapsed();
        EXPECT_FALSE(model.beginClickBoast()) << c.name;
        EXPECT_FALSE(model.reactToClick()) << c.name;
        EXPECT_EQ(model.braggState(), before) << c.name;
        EXPECT_EQ(model.reactionElapsed(), elapsed) << c.name;
    }
    // While walking it boasts and stands still for it.
    BraggModel walker = bragg();
    while (walker.braggState() != BraggState::walking) walker.step(0.05);
    // Walking is not refused: the click starts a boast, ground motion stops, and the step returns
    // no displacement.
    EXPECT_TRUE(walker.reactToClick());
    EXPECT_EQ(walker.braggState(), BraggState::boasting);
    EXPECT_FALSE(walker.wantsGroundMotion());
    EXPECT_EQ(walker.step(0.05), DesktopPoint{});
}

TEST(BraggModel, StandStillEndsABoastAtOnceAndHoldsThePause) {
    BraggModel model = bragg();
    ASSERT_TRUE(model.beginClickBoast());
    model.step(0.3);
    model.setStandStillEnabled(true);
    EXPECT_EQ(model.braggState(), BraggState::idle);
    EXPECT_EQ(model.boastFrame(), 0);
    // 200 steps are 10 s, five times the pause, yet with Stand Still on the idle timer stays at 0.
    for (int i = 0; i < 200; ++i) model.step(0.05);
    EXPECT_EQ(model.braggState(), BraggState::idle);
    EXPECT_EQ(model.idleElapsed(), 0);
}

TEST(BraggModel, ASideHitInFlightBouncesBackAtAThirdAndTurns) {
    BraggModel model = bragg(1);
    model.grab();
    model.release({500, 0});
    EXPECT_EQ(model.facing(), 1);
    // The side hit reverses the horizontal velocity and scales it, so 500 becomes -150, and it
    // flips facing to -1. It does not start the landing.
    model.hitHorizontalBoundary();
    EXPECT_DOUBLE_EQ(model.velocity().x, -150);
    EXPECT_EQ(model.facing(), -1);
    EXPECT_FALSE(model.presentation().landing);
    // Landing starts at progress 1, and five steps (0.25 s) are enough to return to idle.
    model.land();
    EXPECT_EQ(model.braggState(), BraggState::landing);
    EXPECT_TRUE(model.presentation().landing);
    EXPECT_EQ(model.presentation().landingProgress, 1);
    for (int i = 0; i < 5; ++i) model.step(0.05);
    EXPECT_EQ(model.braggState(), BraggState::idle);
}

TEST(BraggModel, AWeakBumpIsIgnoredAndAStrongOneThrows) {
    BraggModel model = bragg();
    // A bump of (10, 10) leaves Bragg idle, while (-16, 0) throws it and turns it to face the
    // push.
    model.applyContactImpulse({10, 10});
    EXPECT_EQ(model.braggState(), BraggState::idle);
    model.applyContactImpulse({-16, 0});
    EXPECT_EQ(model.braggState(), BraggState::flying);
    EXPECT_EQ(model.facing(), -1);
}

}  // namespace
}  // namespace glimmets
