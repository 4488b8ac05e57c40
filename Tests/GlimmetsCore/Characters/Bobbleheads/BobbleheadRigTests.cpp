/*
 * These tests drive a BobbleheadRig through its public calls and check each field after each call.
 * The calls are taps, impacts, head drags, seeded poses, body acceleration and fixed steps. Every
 * case builds its rig from catalogueTuning(), so the expected values come from that tuning's
 * numbers. Those are a spring of 215 and 3.6, an angular spring of 245 and 3.8, limits of 32.9028
 * and 16.938768, an angle limit of 0.6108652381980153, speed caps of 480, 520, 640 and 720, and a
 * longest step of 0.05. Rigs are compared whole with ==, so a test can show that a call changed
 * nothing.
 */
#include "Characters/Bobbleheads/BobbleheadRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace glimmets {
namespace {

// The tuning every bobblehead model derives from the shared geometry.
BobbleheadTuning catalogueTuning() {
    return BobbleheadTuning{215,  3.6, 245, 3.8, 32.9028, 16.938768, std::nullopt, 0.6108652381980153,
                            480,  520, 640, 720, 5.2,     22,        0.18,         0.35,
                            4,    0.01, 0.15, 0.25, 0.05};
}

// The magnitude of the rig's linear velocity, used to check speed caps whatever the direction.
double speed(const BobbleheadRig& rig) { return std::hypot(rig.velocityX(), rig.velocityY()); }

TEST(BobbleheadRig, NewRigSleepsAtRestUntilWoken) {
    BobbleheadRig rig(catalogueTuning());
    EXPECT_EQ(rig.pose(), BobbleheadPose::resting());
    EXPECT_TRUE(rig.isAsleep());
    const BobbleheadRig before = rig;
    // A sleeping rig returns the resting pose for any step length, including 3 seconds, and leaves
    // every field as it was.
    for (double dt : {1.0 / 60, 0.05, 3.0}) EXPECT_EQ(rig.step(dt), BobbleheadPose::resting());
    EXPECT_EQ(rig, before);
}

TEST(BobbleheadRig, InvalidStepsChangeNoField) {
    BobbleheadRig rig(catalogueTuning());
    rig.seedPose({10, -5}, 0.2);
    rig.tap({100, 50}, 1);
    const BobbleheadRig before = rig;
    // Zero, negative, infinite and NaN steps are all rejected, both by step and by
    // applyBodyAcceleration given the same dt.
    for (double dt : {0.0, -1.0, std::numeric_limits<double>::infinity(), std::nan("")}) {
        EXPECT_EQ(rig.step(dt), before.pose()) << dt;
        EXPECT_EQ(rig, before) << dt;
        rig.applyBodyAcceleration({0, -5000}, dt);
        EXPECT_EQ(rig, before) << dt;
    }
}

TEST(BobbleheadRig, LongFrameIntegratesExactlyMaxDeltaTimeOnce) {
    BobbleheadRig rig(catalogueTuning());
    rig.seedPose({10, 4}, 0.3);
    rig.tap({-50, 20}, 0.5);
    BobbleheadRig reference = rig;
    // A one-second frame is cut to the 0.05 longest step and run once, not split into sub-steps,
    // so it matches a single 0.05 step exactly.
    rig.step(1);
    reference.step(0.05);
    EXPECT_EQ(rig, reference);

    // One semi-implicit Euler step: the new velocity moves the offset.
    const double vx = -50 + (-215 * 10 - 3.6 * -50) * 0.05;
    // Traced: vx = -50 + (-2150 + 180) * 0.05 = -148.5, so offsetX = 10 - 7.425 = 2.575; w = 0.5 -
    // 3.77 = -3.27, so the angle is 0.3 - 0.1635 = 0.1365.
    EXPECT_DOUBLE_EQ(rig.velocityX(), vx);
    EXPECT_DOUBLE_EQ(rig.offsetX(), 10 + vx * 0.05);
    const double w = 0.5 + (-245 * 0.3 - 3.8 * 0.5) * 0.05;
    EXPECT_DOUBLE_EQ(rig.angularVelocity(), w);
    EXPECT_DOUBLE_EQ(rig.angle(), 0.3 + w * 0.05);
}

TEST(BobbleheadRig, ImpulsesAreCappedInTheirOwnDirection) {
    struct Case {
        const char* name;
        void (*apply)(BobbleheadRig&);
        double expectedSpeed;
    };
    // Each push is (600, 800), which has speed 1000, or (1200, 1600) for the release, which has
    // speed 2000. Each is scaled down to its own cap, 480, 640 or 520. The short tap of speed 50
    // is under the cap and is kept as given.
    const Case cases[] = {
        {"tap", [](BobbleheadRig& r) { r.tap({600, 800}, 0); }, 480},
        {"impact", [](BobbleheadRig& r) { r.applyImpact({600, 800}, 0); }, 640},
        {"release", [](BobbleheadRig& r) { r.beginHeadDrag({0, 0}); r.endHeadDrag({1200, 1600}); }, 520},
        {"short tap", [](BobbleheadRig& r) { r.tap({30, 40}, 0); }, 50},
    };
    for (const auto& c : cases) {
        BobbleheadRig rig(catalogueTuning());
        c.apply(rig);
        EXPECT_NEAR(speed(rig), c.expectedSpeed, 1e-9) << c.name;
        // Scaling keeps the direction, so vx / vy stays 600 / 800 = 0.75 in every case.
        EXPECT_NEAR(rig.velocityX() / rig.velocityY(), 0.75, 1e-12) << c.name;
        EXPECT_FALSE(rig.isAsleep()) << c.name;
    }

    BobbleheadRig rig(catalogueTuning());
    rig.tap({0, 0}, 10);
    // The angular tap of 10 is capped to 5.2.
    EXPECT_DOUBLE_EQ(rig.angularVelocity(), 5.2);
    // The impulse -30 is itself capped to -5.2 before it is added, which cancels the earlier 5.2
    // and gives 0.
    rig.applyImpact({0, 0}, -30);
    EXPECT_DOUBLE_EQ(rig.angularVelocity(), 0);
    // Two taps add up to more than a tap may, but never past the head's top speed.
    rig.tap({0, 480}, 0);
    rig.tap({0, 480}, 0);
    EXPECT_DOUBLE_EQ(rig.velocityY(), 720);
}

TEST(BobbleheadRig, ReleaseReplacesTheVelocity) {
    BobbleheadRig rig(catalogueTuning());
    rig.beginHeadDrag({5, 5});
    rig.tap({300, 0}, 0);
    rig.endHeadDrag({0, 0});
    // The release velocity replaces the 300 from the tap instead of adding to it, and the hold
    // target is cleared.
    EXPECT_EQ(rig.velocityX(), 0);
    EXPECT_EQ(rig.velocityY(), 0);
    EXPECT_EQ(rig.interactionState(), BobbleheadInteractionState::free);
    EXPECT_FALSE(rig.heldTargetX().has_value());
}

TEST(BobbleheadRig, ALimitStopsOnlyItsAxisAfterTheSpeedCap) {
    BobbleheadRig rig(catalogueTuning());
    rig.seedPose({20, 5}, 0);
    rig.tap({360, 0}, 0);
    rig.tap({0, 480}, 0);
    // A new tuning is only felt at the next clamp.
    rig.tuning.maxOffsetX = 10;
    EXPECT_EQ(rig.offsetX(), 20);
    rig.tap({0, 480}, 0);  // (360, 960) is first capped to 720, then x stops dead
    EXPECT_EQ(rig.offsetX(), 10);
    EXPECT_EQ(rig.velocityX(), 0);
    // The sum (360, 960) has speed of about 1025.3 and is scaled to 720, which leaves vy at about
    // 674.2 after vx is zeroed.
    EXPECT_DOUBLE_EQ(rig.velocityY(), 960 * 720 / std::hypot(360.0, 960.0));
    // A tap changes velocity only, and Y at 5 is inside its 16.938768 limit.
    EXPECT_EQ(rig.offsetY(), 5);

    // A head driven past the side limit by the spring's own motion ends exactly there.
    BobbleheadTuning loose = catalogueTuning();
    // With no spring and no damping, vx stays 400. The offset reaches 32 + 400 * 0.05 = 52, is
    // clamped to 32.9028, and vx is zeroed. Y reaches 5, which is inside its limit, so vy keeps
    // 100.
    loose.springK = 0;
    loose.dampingC = 0;
    BobbleheadRig free(loose);
    free.seedPose({32, 0}, 0);
    free.tap({400, 100}, 0);
    free.step(0.05);
    EXPECT_EQ(free.offsetX(), 32.9028);
    EXPECT_EQ(free.velocityX(), 0);
    EXPECT_EQ(free.velocityY(), 100);
}

TEST(BobbleheadRig, DownwardTravelFollowsMaxOffsetDown) {
    struct Case {
        std::optional<double> maxOffsetDown;
        double seededY;
        double expectedY;
    };
    // Without maxOffsetDown, Y is clamped to ±16.938768. With 4, only negative Y (downward) is
    // clamped to -4. Positive Y keeps the 16.938768 limit, and -3 is already inside.
    const Case cases[] = {
        {std::nullopt, -100, -16.938768}, {std::nullopt, 100, 16.938768}, {4.0, -100, -4},
        {4.0, 100, 16.938768},            {4.0, -3, -3},
    };
    for (const auto& c : cases) {
        BobbleheadTuning tuning = catalogueTuning();
        tuning.maxOffsetDown = c.maxOffsetDown;
        BobbleheadRig rig(tuning);
        rig.seedPose({0, c.seededY}, 0);
        EXPECT_EQ(rig.offsetY(), c.expectedY) << c.seededY;
        rig.beginHeadDrag({0, c.seededY});
        // A drag target is clamped by the same rule as a seeded pose.
        EXPECT_EQ(rig.offsetY(), c.expectedY) << c.seededY;
    }
}

TEST(BobbleheadRig, SettlingCountsOnlyUnbrokenRestAndSleepsAtExactZero) {
    BobbleheadRig rig(catalogueTuning());
    // The small seed swings out past the rest tolerances after first settling inside them, so the
    // settle timer must restart at least once.
    rig.seedPose({0.3, 0}, 0.005);
    const BobbleheadTuning& t = rig.tuning;
    bool sawRestart = false;
    double previous = 0;
    int steps = 0;
    while (!rig.isAsleep() && steps < 1000) {
        rig.step(0.05);
        ++steps;
        if (rig.isAsleep()) break;
        const bool atRest = std::fabs(rig.offsetX()) <= t.sleepPositionEpsilon &&
                            std::fabs(rig.offsetY()) <= t.sleepPositionEpsilon &&
                            std::fabs(rig.velocityX()) <= t.sleepVelocityEpsilon &&
                            std::fabs(rig.velocityY()) <= t.sleepVelocityEpsilon &&
                            std::fabs(rig.angle()) <= t.sleepAngleEpsilon &&
                            std::fabs(rig.angularVelocity()) <= t.sleepAngularVelocityEpsilon;
        if (atRest) {
            // While every value stays inside its tolerance, settleElapsed grows by each 0.05 step.
            // Any value outside resets it to 0.
            EXPECT_DOUBLE_EQ(rig.settleElapsed(), previous + 0.05) << steps;
        } else {
            EXPECT_EQ(rig.settleElapsed(), 0) << steps;
            if (previous > 0) sawRestart = true;
        }
        // The timer never reaches settleDuration on an awake rig, because the step that would
        // reach it puts the rig to sleep instead.
        EXPECT_LT(rig.settleElapsed(), t.settleDuration);
        previous = rig.settleElapsed();
    }
    EXPECT_TRUE(sawRestart) << "the seeded swing should pass the rest test and then fail it once";
    ASSERT_TRUE(rig.isAsleep());
    // The last counted time plus one more step reaches settleDuration. That is the step that slept
    // and zeroed the timer and every offset, velocity and angle exactly.
    EXPECT_GE(previous + 0.05, t.settleDuration);
    EXPECT_EQ(rig.settleElapsed(), 0);
    EXPECT_EQ(rig.offsetX(), 0);
    EXPECT_EQ(rig.offsetY(), 0);
    EXPECT_EQ(rig.velocityX(), 0);
    EXPECT_EQ(rig.velocityY(), 0);
    EXPECT_EQ(rig.angle(), 0);
    EXPECT_EQ(rig.angularVelocity(), 0);
}

TEST(BobbleheadRig, HoldingPinsTheHeadAtTheClampedTarget) {
    BobbleheadRig rig(catalogueTuning());
    rig.seedPose({0, 0}, 0.4);
    rig.tap({0, 0}, 2);
    // An update without a begin starts the hold; the angle stays where it was.
    rig.updateHeadDrag({100, -100});
    EXPECT_EQ(rig.interactionState(), BobbleheadInteractionState::headHeld);
    EXPECT_EQ(rig.offsetX(), 32.9028);
    // The (100, -100) target is clamped to (32.9028, -16.938768), and the offset jumps straight to
    // it.
    EXPECT_EQ(rig.offsetY(), -16.938768);
    EXPECT_EQ(rig.heldTargetX(), 32.9028);
    EXPECT_EQ(rig.angle(), 0.4);
    // The angular velocity of 2 from the tap is cleared when the hold starts.
    EXPECT_EQ(rig.angularVelocity(), 0);

    // A tap while held wakes and pushes the head, and the next step pins it again.
    rig.updateHeadDrag({3, 4});
    rig.tap({200, 0}, 1);
    // A tap from rest adds 200, which is under the 480 cap.
    EXPECT_EQ(rig.velocityX(), 200);
    const BobbleheadPose pose = rig.step(0.05);
    EXPECT_EQ(pose.offset, (DesktopPoint{3, 4}));
    EXPECT_EQ(pose.interactionState, BobbleheadInteractionState::headHeld);
    EXPECT_FALSE(pose.isAsleep);
    // The step puts the offset back on the (3, 4) target and zeroes the velocities the tap gave.
    EXPECT_EQ(rig.velocityX(), 0);
    EXPECT_EQ(rig.angularVelocity(), 0);

    rig.endHeadDrag({-100, 0});
    EXPECT_EQ(rig.interactionState(), BobbleheadInteractionState::free);
    // The release velocity (-100, 0) is under the 520 cap and becomes the new velocity.
    EXPECT_EQ(rig.velocityX(), -100);
    const BobbleheadRig released = rig;
    rig.endHeadDrag({500, 500});  // on a free rig: nothing
    EXPECT_EQ(rig, released);
}

TEST(BobbleheadRig, SeededPoseIsClampedAndSpringsBack) {
    BobbleheadRig rig(catalogueTuning());
    rig.beginHeadDrag({1, 1});
    // seedPose ends any hold and wakes the rig. The -50 offset is clamped to -32.9028 and the -2
    // angle to -0.6108652381980153.
    rig.seedPose({-50, 2}, -2);
    EXPECT_EQ(rig.interactionState(), BobbleheadInteractionState::free);
    EXPECT_FALSE(rig.heldTargetX().has_value());
    EXPECT_EQ(rig.offsetX(), -32.9028);
    EXPECT_EQ(rig.angle(), -0.6108652381980153);
    EXPECT_FALSE(rig.isAsleep());
    rig.step(0.05);
    EXPECT_GT(rig.angle(), -0.6108652381980153);
    EXPECT_GT(rig.offsetX(), -32.9028);
}

TEST(BobbleheadRig, BodyAccelerationIsFeltAsInertia) {
    BobbleheadRig rig(catalogueTuning());
    // The body falls faster: the head lags upward. A step longer than maxDeltaTime counts as maxDeltaTime.
    rig.applyBodyAcceleration({0, -1000}, 0.2);
    EXPECT_FALSE(rig.isAsleep());
    // Traced: the body's -1000 is felt as +1000 on the head, scaled by the tuning's 0.18, over the
    // 0.05 cap, which gives 9.
    EXPECT_DOUBLE_EQ(rig.velocityY(), 1000 * 0.18 * 0.05);

    BobbleheadRig held(catalogueTuning());
    held.beginHeadDrag({2, 2});
    // A held rig still takes the velocity, but the next step pins it to the target, so x stays 2.
    held.applyBodyAcceleration({500, 0}, 0.05);
    EXPECT_NE(held.velocityX(), 0);
    held.step(0.05);
    EXPECT_EQ(held.velocityX(), 0);
    EXPECT_EQ(held.offsetX(), 2);
}

TEST(BobbleheadRig, ResetKeepsTheTuningOnly) {
    BobbleheadTuning tuning = catalogueTuning();
    tuning.maxOffsetDown = 3;
    BobbleheadRig rig(tuning);
    rig.beginHeadDrag({5, 5});
    rig.tap({10, 0}, 1);
    rig.reset();
    // After reset the rig equals a fresh rig built from the same tuning, including the changed
    // maxOffsetDown, with no hold and no velocity.
    EXPECT_EQ(rig, BobbleheadRig(tuning));
}

TEST(BobbleheadRig, InputThatIsNotANumberCountsAsZero) {
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    BobbleheadRig rig(catalogueTuning());
    // NaN and infinite values in taps, impacts, accelerations, seeds and drags count as 0. Finite
    // parts still apply, such as the 30 and the release's 10.
    rig.tap({nan, 30}, nan);
    rig.applyImpact({inf, 0}, inf);
    rig.applyBodyAcceleration({nan, 0}, 0.05);
    EXPECT_EQ(rig.velocityX(), 0);
    EXPECT_EQ(rig.velocityY(), 30);
    EXPECT_EQ(rig.angularVelocity(), 0);
    rig.seedPose({nan, 2}, nan);
    EXPECT_EQ(rig.pose().offset, (DesktopPoint{0, 2}));
    EXPECT_EQ(rig.angle(), 0);
    rig.beginHeadDrag({inf, nan});
    rig.endHeadDrag({nan, 10});
    EXPECT_EQ(rig.pose().offset, (DesktopPoint{0, 0}));
    EXPECT_EQ(rig.velocityY(), 10);
}

}  // namespace
}  // namespace glimmets
