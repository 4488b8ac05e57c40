/*
 * Tests the secondary motion solver, an angular spring that integrates in sub-steps, bounds its
 * angle and angular velocity, and sleeps after staying within its settle tolerances for long
 * enough. The owner sampler turns successive panel origins into velocity and acceleration. The
 * kinematic projection turns that acceleration into an angular drive. The presentation drivers
 * chain sampler, projection and solver each frame, for one link or two coupled links. The
 * initialisers tested turn non-finite or negative inputs into 0, and a broken state is reset to
 * rest before stepping.
 */
#include "Motion/SecondaryMotionPresentationDriver.h"
#include "Motion/SecondaryMotionSolver.h"

#include "MotionTestValues.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::MotionTestValues;

namespace {
// The tests rely on rest angle 0, angle limit 10, angular velocity limit 100 and settle duration
// 0.1 s. The second and third values are the spring and damping that freeFall zeroes.
SecondaryMotionProfile springy() { return SecondaryMotionProfile(0, 200, 20, 1, 1, 10, 100, 0.01, 0.01, 0.1); }

// No spring and no damping: under a constant drive the angle after n sub-steps of one frame is
// a * dt^2 * (n + 1) / (2n), which reveals the sub-step count.
SecondaryMotionProfile freeFall() { return SecondaryMotionProfile(0, 0, 0, 1, 1, 1e9, 1e9, 0.01, 0.01, 0.1); }

// Steps at 60 Hz with no stimulus for at most 600 frames (ten seconds). Returns the frame on which
// the link fell asleep, or -1 if it never did.
int stepsToSleep(SecondaryMotionState& state, const SecondaryMotionProfile& profile) {
    for (int frame = 1; frame <= 600; ++frame) {
        SecondaryMotionSolver::step(state, profile, SecondaryMotionStimulus::none, 1.0 / 60);
        if (!state.isActive) return frame;
    }
    return -1;
}
}  // namespace

TEST(SecondaryMotionSolver, SleepingLinkAtRestDoesNothing) {
    // An inactive link at rest with no stimulus reports no change for every delta time, even NaN
    // or infinite ones.
    for (double dt : {0.0, 1.0 / 60, 1.0, kNaN, kInf}) {
        SecondaryMotionState state = SecondaryMotionState::atRest(springy());
        EXPECT_FALSE(SecondaryMotionSolver::step(state, springy(), SecondaryMotionStimulus::none, dt)) << dt;
        EXPECT_EQ(state, SecondaryMotionState::atRest(springy()));
    }
}

TEST(SecondaryMotionSolver, SubStepsAreAtMostOneHundredTwentiethOfASecond) {
    struct Case {
        double deltaTime;
        double integrated;  // after the 0.05 s cap
        int substeps;
    };
    // The sub-step count is the capped delta time times 120, rounded up: 1/60 gives 2, 0.03 gives
    // 3.6 and so 4, and 0.2 caps to 0.05 and gives 6.
    const Case cases[] = {{1.0 / 60, 1.0 / 60, 2}, {0.05, 0.05, 6}, {0.03, 0.03, 4}, {0.001, 0.001, 1}, {0.2, 0.05, 6}};
    for (const Case& c : cases) {
        SecondaryMotionState state = SecondaryMotionState::atRest(freeFall());
        EXPECT_TRUE(SecondaryMotionSolver::step(state, freeFall(), SecondaryMotionStimulus(0, 1000, 0), c.deltaTime));
        const double dt = c.integrated;
        const int n = c.substeps;
        // Velocity is updated before the angle in each sub-step h = dt/n, so the angle sums
        // a*h^2*k for k = 1..n. For a = 1000 and dt = 1/60 with n = 2, that is 1000/3600 * 3/4,
        // about 0.208.
        EXPECT_NEAR(state.angle, 1000 * dt * dt * (n + 1) / (2.0 * n), 1e-9) << c.deltaTime;
        EXPECT_NEAR(state.angularVelocity, 1000 * dt, 1e-9) << c.deltaTime;
    }
}

TEST(SecondaryMotionSolver, ImpulseWithoutTimeOnlyKicksTheVelocity) {
    SecondaryMotionState state = SecondaryMotionState::atRest(springy());
    // With zero delta time only the impulse applies. 500 is bounded to the velocity limit of 100,
    // the angle stays 0, and the link wakes.
    EXPECT_TRUE(SecondaryMotionSolver::step(state, springy(), SecondaryMotionStimulus(0, 0, 500), 0));
    EXPECT_EQ(state, SecondaryMotionState(0, 100, true, 0));  // bounded to the maximum angular velocity
}

TEST(SecondaryMotionSolver, AngleStaysWithinItsLimits) {
    // A target beyond the limit is bounded to it, and the link settles there.
    SecondaryMotionState state = SecondaryMotionState::atRest(springy());
    // The target of 50 is bounded to the limit of 10. The link must approach without exceeding it
    // and finally sleep exactly there.
    SecondaryMotionSolver::step(state, springy(), SecondaryMotionStimulus(50, 0, 0), 1.0 / 60);
    for (int i = 0; i < 600 && state.isActive; ++i) {
        SecondaryMotionSolver::step(state, springy(), SecondaryMotionStimulus(50, 0, 0), 1.0 / 60);
        EXPECT_LE(state.angle, 10);
    }
    EXPECT_FALSE(state.isActive);
    EXPECT_EQ(state.angle, 10);

    // A drive pushing into the limit stops there with zero velocity.
    SecondaryMotionState pushed(9.99, 80, true, 0);
    // A huge drive over 0.05 s would carry 9.99 past 10; the solver stops at the limit and zeroes
    // the velocity.
    SecondaryMotionSolver::step(pushed, springy(), SecondaryMotionStimulus(0, 1e6, 0), 0.05);
    EXPECT_EQ(pushed.angle, 10);
    EXPECT_EQ(pushed.angularVelocity, 0);
}

TEST(SecondaryMotionSolver, NonFiniteStateIsResetToRestFirst) {
    for (const SecondaryMotionState& broken :
         {SecondaryMotionState(), SecondaryMotionState(0, 0, true, 0)}) {
        SecondaryMotionState state = broken;
        state.angle = kNaN;
        // A NaN angle on either a default or an awake state is replaced by the rest state, which
        // counts as a change.
        EXPECT_TRUE(SecondaryMotionSolver::step(state, springy(), SecondaryMotionStimulus::none, 1.0 / 60));
        EXPECT_EQ(state, SecondaryMotionState::atRest(springy()));
    }
    SecondaryMotionState fast(1, 0, true, 0);
    fast.angularVelocity = kInf;
    // An infinite velocity is reset as well, after which the target 2 pulls the angle above 0
    // within one frame.
    SecondaryMotionSolver::step(fast, springy(), SecondaryMotionStimulus(2, 0, 0), 1.0 / 60);
    EXPECT_TRUE(std::isfinite(fast.angle) && std::isfinite(fast.angularVelocity));
    EXPECT_GT(fast.angle, 0);  // started from rest toward the target
}

TEST(SecondaryMotionSolver, ZeroedLimitsHoldTheRestAngle) {
    // A NaN angle limit becomes 0, which pins the angle at the rest angle 3 whatever target, drive
    // or impulse is given.
    const SecondaryMotionProfile rigid(3, 200, 20, 1, 1, kNaN, 100, 0.01, 0.01, 0.1);
    EXPECT_EQ(rigid.maxAngleOffset, 0);
    SecondaryMotionState state = SecondaryMotionState::atRest(rigid);
    SecondaryMotionSolver::step(state, rigid, SecondaryMotionStimulus(5, 1000, 50), 1.0 / 60);
    EXPECT_EQ(state.angle, 3);
}

TEST(SecondaryMotionSolver, SettlesSnapsAndSleeps) {
    SecondaryMotionState state(1, 0, true, 0);
    // Displaced by 1, the link must sleep within ten seconds and snap to the exact rest state; a
    // further step then reports no change.
    const int frames = stepsToSleep(state, springy());
    ASSERT_GT(frames, 0);
    EXPECT_EQ(state, SecondaryMotionState::atRest(springy()));
    EXPECT_FALSE(SecondaryMotionSolver::step(state, springy(), SecondaryMotionStimulus::none, 1.0 / 60));
}

TEST(SecondaryMotionSolver, SleepsOnlyAfterStayingSettledForTheSettleDuration) {
    SecondaryMotionState state(0, 0, true, 0);  // awake, on target, still
    // The first settled 0.05 s accumulates settled time but stays awake. The second reaches the
    // 0.1 s settle duration and sleeps.
    EXPECT_TRUE(SecondaryMotionSolver::step(state, springy(), SecondaryMotionStimulus::none, 0.05));
    EXPECT_EQ(state, SecondaryMotionState(0, 0, true, 0.05));
    EXPECT_TRUE(SecondaryMotionSolver::step(state, springy(), SecondaryMotionStimulus::none, 0.05));
    EXPECT_EQ(state, SecondaryMotionState::atRest(springy()));

    // Leaving the tolerances starts the settle time over.
    SecondaryMotionState disturbed(0, 0, true, 0.05);
    // The impulse moves the velocity out of tolerance, so the accumulated 0.05 is cleared.
    SecondaryMotionSolver::step(disturbed, springy(), SecondaryMotionStimulus(0, 0, 5), 0.05);
    EXPECT_EQ(disturbed.settledElapsed, 0);
    EXPECT_TRUE(disturbed.isActive);

    SecondaryMotionProfile instant = springy();
    instant.settleDuration = 0;
    SecondaryMotionState quick(0, 0, true, 0);
    // With a settle duration of 0, the first settled step already sleeps.
    SecondaryMotionSolver::step(quick, instant, SecondaryMotionStimulus::none, 0.001);
    EXPECT_FALSE(quick.isActive);
}

TEST(SecondaryMotionSolver, InitialisersNormalise) {
    const SecondaryMotionProfile p(kNaN, -1, kInf, kNaN, kInf, -2, 0, kNaN, -0.5, kInf);
    // Each non-finite or negative profile value becomes 0.
    EXPECT_EQ(p, SecondaryMotionProfile(0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(SecondaryMotionStimulus(kNaN, kInf, -kInf), SecondaryMotionStimulus::none);
    // A NaN angle, an infinite velocity and a negative settled time each become 0, while the
    // active flag is kept.
    EXPECT_EQ(SecondaryMotionState(kNaN, kInf, true, -1), SecondaryMotionState(0, 0, true, 0));
}

TEST(SecondaryMotionOwnerSampler, DifferentiatesOriginsAndForgetsOnBadInput) {
    SecondaryMotionOwnerSampler sampler;
    // The first sample has no previous origin and gives zero. The second gives velocity 2/0.02 =
    // 100 but no acceleration, since there was no earlier velocity.
    EXPECT_EQ(sampler.sample({0, 0}, 0.02), SecondaryMotionOwnerSample::zero);
    EXPECT_EQ(sampler.sample({2, 0}, 0.02), SecondaryMotionOwnerSample({100, 0}, {0, 0}));
    const auto third = sampler.sample({6, -1}, 0.02);
    // The third step has velocity 4/0.02 = 200 and -1/0.02 = -50. Its acceleration is
    // (200-100)/0.02 = 5000 and -50/0.02 = -2500.
    EXPECT_NEAR(third.velocity.x, 200, 1e-9);
    EXPECT_NEAR(third.acceleration.x, 5000, 1e-6);
    EXPECT_NEAR(third.acceleration.y, -2500, 1e-6);

    // A non-finite origin clears the history, so the following sample starts over.
    EXPECT_EQ(sampler.sample({kNaN, 0}, 0.02), SecondaryMotionOwnerSample::zero);
    EXPECT_EQ(sampler.sample({10, 0}, 0.02), SecondaryMotionOwnerSample::zero);  // starts over
    // Delta time is capped at 0.05: 10 points / 0.05 = 200, with no acceleration after the
    // restart.
    EXPECT_EQ(sampler.sample({20, 0}, 0.2), SecondaryMotionOwnerSample({200, 0}, {0, 0}));  // 0.2 s counts as 0.05

    EXPECT_EQ(sampler.sample({30, 0}, 0), SecondaryMotionOwnerSample::zero);  // no time: origin kept, velocity dropped
    // Resumes from the kept origin 30: 1/0.01 = 100, with no acceleration because the velocity was
    // dropped.
    EXPECT_EQ(sampler.sample({31, 0}, 0.01), SecondaryMotionOwnerSample({100, 0}, {0, 0}));

    // A seeded origin lets the first sample already produce a velocity; a non-finite seed equals
    // no seed.
    SecondaryMotionOwnerSampler seeded(DesktopPoint{0, 0});
    EXPECT_EQ(seeded.sample({1, 0}, 0.01), SecondaryMotionOwnerSample({100, 0}, {0, 0}));
    EXPECT_EQ(SecondaryMotionOwnerSampler(DesktopPoint{kInf, 0}), SecondaryMotionOwnerSampler());
}

TEST(SecondaryMotionKinematicProjection, WeighsAndBoundsTheOwnerAcceleration) {
    const SecondaryMotionKinematicProjection projection(0.01, -0.02, 5);
    // The acceleration is weighted per axis and summed: 0.01*100 - 0.02*50 = 0. Likewise 0.01*1000
    // = 10 and -0.02*1000 = -20 are bounded to 5 and -5.
    EXPECT_NEAR(projection.angularAcceleration(SecondaryMotionOwnerSample({}, {100, 50})), 0, 1e-12);
    EXPECT_EQ(projection.angularAcceleration(SecondaryMotionOwnerSample({}, {1000, 0})), 5);
    EXPECT_EQ(projection.angularAcceleration(SecondaryMotionOwnerSample({}, {0, 1000})), -5);
    const SecondaryMotionKinematicProjection broken(kNaN, 1, -3);
    // A NaN weight and a negative bound each become 0.
    EXPECT_EQ(broken, SecondaryMotionKinematicProjection(0, 1, 0));
}

TEST(SecondaryMotionPresentationDriver, SwingsWhenThePanelAcceleratesAndSettlesAfter) {
    SecondaryMotionPresentationDriver driver(springy(), SecondaryMotionKinematicProjection(0.01, 0, 1000),
                                             DesktopPoint{0, 0});
    // The projection weighs x acceleration by 0.01, bounded at 1000. Staying at the seeded origin
    // produces no drive, so the link stays asleep.
    EXPECT_FALSE(driver.advance({0, 0}, 1.0 / 60));  // standing still
    EXPECT_FALSE(driver.state().isActive);
    driver.advance({10, 0}, 1.0 / 60);
    // Origins 0, 10 and 30 at 60 Hz give velocities 600 and then 1200. The resulting positive
    // acceleration swings the link to a positive angle.
    EXPECT_TRUE(driver.advance({30, 0}, 1.0 / 60));  // accelerating to the right
    EXPECT_GT(driver.lastOwnerSample().acceleration.x, 0);
    EXPECT_TRUE(driver.state().isActive);
    EXPECT_GT(driver.state().angle, 0);

    const SecondaryMotionState swinging = driver.state();
    // Reseeding replaces only the sampler history: the swing state is kept and the last owner
    // sample reads zero. The next advance therefore sees no jump from 30 to 500.
    driver.reseedOwnerOrigin(DesktopPoint{500, 500});
    EXPECT_EQ(driver.state(), swinging);
    EXPECT_EQ(driver.lastOwnerSample(), SecondaryMotionOwnerSample::zero);
    EXPECT_TRUE(driver.advance({500, 500}, 1.0 / 60));  // no jump from the reseed; the swing goes on

    bool asleep = false;
    for (int i = 0; i < 600 && !asleep; ++i) {
        driver.advance({500, 500}, 1.0 / 60);
        asleep = !driver.state().isActive;
    }
    EXPECT_TRUE(asleep);
    EXPECT_EQ(driver.state().angle, 0);

    driver.advance({600, 500}, 1.0 / 60);
    driver.advance({700, 500}, 1.0 / 60);
    // Resetting with no origin returns to rest and clears the sampler, so the next advance has no
    // previous origin and reports no change.
    driver.reset(std::nullopt);
    EXPECT_EQ(driver.state(), SecondaryMotionState::atRest(springy()));
    EXPECT_FALSE(driver.advance({800, 500}, 1.0 / 60));  // no previous origin after the reset
}

TEST(SecondaryMotionTwoLink, CouplingsAreBounded) {
    // Coupling values are bounded to the range -4 to 4, and NaN becomes 0: 10 gives 4 and -7 gives
    // -4.
    const SecondaryMotionTwoLinkProfile profile(springy(), springy(), 10, -7, kNaN);
    EXPECT_EQ(profile.childParentAngleGain, 4);
    EXPECT_EQ(profile.childOwnerAccelerationScale, -4);
    EXPECT_EQ(profile.childImpulseScale, 0);
}

TEST(SecondaryMotionTwoLink, ChildFollowsTheParentSwing) {
    const SecondaryMotionTwoLinkProfile coupled(springy(), springy(), 1, 0, 0);
    SecondaryMotionTwoLinkState state(coupled);
    EXPECT_FALSE(state.isActive());
    // With an angle gain of 1, the parent's impulse reaches the child within the same step.
    EXPECT_TRUE(SecondaryMotionTwoLinkSolver::step(state, coupled, SecondaryMotionStimulus(0, 0, 50), 1.0 / 60));
    EXPECT_GT(state.parent.angle, 0);
    EXPECT_TRUE(state.child.isActive);
    EXPECT_GT(state.child.angle, 0);

    // Without the angle coupling the child answers only to its scaled share of drive and impulse.
    const SecondaryMotionTwoLinkProfile loose(springy(), springy(), 0, 0, 0);
    SecondaryMotionTwoLinkState still(loose);
    SecondaryMotionTwoLinkSolver::step(still, loose, SecondaryMotionStimulus(0, 0, 50), 1.0 / 60);
    EXPECT_TRUE(still.parent.isActive);
    EXPECT_EQ(still.child, SecondaryMotionState::atRest(springy()));

    const SecondaryMotionTwoLinkProfile kicked(springy(), springy(), 0, 0, 0.5);
    SecondaryMotionTwoLinkState half(kicked);
    // Zero delta time applies only impulses, and the child receives 0.5 of the parent's 40.
    SecondaryMotionTwoLinkSolver::step(half, kicked, SecondaryMotionStimulus(0, 0, 40), 0);
    EXPECT_EQ(half.parent.angularVelocity, 40);
    EXPECT_EQ(half.child.angularVelocity, 20);

    state.reset(coupled);
    EXPECT_EQ(state, SecondaryMotionTwoLinkState(coupled));
}

TEST(SecondaryMotionTwoLinkPresentationDriver, AdvancesBothLinks) {
    const SecondaryMotionTwoLinkProfile profile(springy(), springy(), 1, 0.5, 0);
    SecondaryMotionTwoLinkPresentationDriver driver(profile, SecondaryMotionKinematicProjection(0.01, 0, 1000),
                                                    DesktopPoint{0, 0});
    driver.advance({10, 0}, 1.0 / 60);
    // Accelerating to the right, as in the single-link driver test, wakes both links.
    EXPECT_TRUE(driver.advance({30, 0}, 1.0 / 60));
    EXPECT_TRUE(driver.state().parent.isActive);
    EXPECT_TRUE(driver.state().child.isActive);
}
