/*
 * Drives the bone's physics state machine by hand through release, land, step, boundary hits,
 * contact impulses, interaction control, magnet drops and loss of support, and checks the panel
 * size. Each test calls land, hitCeiling or hitHorizontalBoundary where the shell would detect
 * contact, then reads the state, the velocity and the fetch-armed flag. A flight started by a
 * throw or a magnet drop arms the fetch on the landing that brings the bone to rest. A fall from
 * support, a rest after control, and a landing without a flight arm nothing.
 */
#include "Characters/Zuvudo/ZuvudoBoneModel.h"
#include "Characters/Zuvudo/ZuvudoBonePanel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace glimmets;

namespace {

using State = ZuvudoBoneState;

TEST(ZuvudoBoneModel, AFreshBoneIdlesUnarmedAndAnswersAsAThrownObject) {
    ZuvudoBoneModel bone;
    EXPECT_EQ(bone.state(), State::idle);
    EXPECT_FALSE(bone.isFetchArmed());
    EXPECT_EQ(bone.velocity(), (DesktopPoint{}));
    // The later tests trace these values: gravity of -1700 pt/s², a floor bounce factor of 0.55, a
    // minimum bounce speed of 100, a wall factor of 0.5 and a ceiling factor of 0.35. The last
    // value is an air drag of 0.02, which keeps 0.98 of the horizontal speed per second.
    EXPECT_EQ(bone.tuning(), (ZuvudoBoneTuning{-1700, 0.55, 100, 0.5, 0.35, 0.02}));
    EXPECT_FALSE(bone.isHeld());
    EXPECT_FALSE(bone.wantsGroundMotion());
    EXPECT_FALSE(bone.isParachuteVisible());
    EXPECT_EQ(bone.presentation(), (GlimmetPresentation{false, false, 0}));
    EXPECT_EQ(bone.simulationActivityClass(), GlimmetActivityClass::idle);
    EXPECT_NE(dynamic_cast<GlimmetGuideBoneForm*>(&bone), nullptr) << "the shell recognises it as the guide bone";

    // A release from idle starts a flight even at zero velocity.
    bone.release({0, 0});
    EXPECT_TRUE(bone.isAirborne());
    EXPECT_EQ(bone.simulationActivityClass(), GlimmetActivityClass::realtime);
    bone.grab();
    EXPECT_EQ(bone.state(), State::grabbed);
    // A grabbed bone reports not held and idle activity, unlike a flight.
    EXPECT_FALSE(bone.isHeld());
    EXPECT_EQ(bone.simulationActivityClass(), GlimmetActivityClass::idle) << "grabbed is not realtime";
}

TEST(ZuvudoBoneModel, FloorImpactsBounceUntilOneIsSlowerThanTheBounceSpeedThenItRestsArmed) {
    struct Case {
        const char* name;
        DesktopPoint throwVelocity;
        std::vector<double> bounces;  // the upward speed after each bounce
    };
    // Each floor impact at 100 pt/s or more bounces up at 0.55 of the impact speed. So 300 gives
    // 165, 165 gives 90.75, and 90.75 is below 100, so the next landing rests. A drop at 90 or at
    // 0 rests at once, and -100 bounces to 55.
    const std::vector<Case> cases = {
        {"straight down at 90", {0, -90}, {}},
        {"straight down at 300", {0, -300}, {165, 90.75}},
        {"dropped without speed", {0, 0}, {}},
        {"sideways at 100", {400, -100}, {55}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZuvudoBoneModel bone;
        bone.grab();
        bone.release(c.throwVelocity);
        for (const double up : c.bounces) {
            // land is the floor impact the shell reports when the bone reaches the floor.
            bone.land();
            ASSERT_TRUE(bone.isAirborne());
            EXPECT_DOUBLE_EQ(bone.velocity().y, up);
            EXPECT_DOUBLE_EQ(bone.velocity().x, c.throwVelocity.x) << "a bounce keeps the sideways speed";
            EXPECT_FALSE(bone.isFetchArmed());
            // The flight back down is symmetric: it meets the floor as fast as it left it.
            bone.release({bone.velocity().x, -bone.velocity().y});
        }
        bone.land();
        EXPECT_EQ(bone.state(), State::idle);
        EXPECT_TRUE(bone.isFetchArmed());
        EXPECT_EQ(bone.velocity(), (DesktopPoint{})) << "nothing of the flight is kept at rest";
    }
}

// Simulates a throw at 60 steps per second for at most ten seconds. y sums the displacements, and
// a landing is triggered when y dips below the floor while falling; y is then reset to the floor
// line.
TEST(ZuvudoBoneModel, AThrownBoneFallsUnderGravityBouncesOnAFloorAndRestsArmed) {
    ZuvudoBoneModel bone;
    bone.release({120, 400});
    double y = 0;
    double x = 0;
    int bounces = 0;
    for (int frame = 0; frame < 600 && bone.isAirborne(); ++frame) {
        const DesktopPoint d = bone.step(1.0 / 60);
        x += d.x;
        y += d.y;
        if (y < 0 && bone.velocity().y < 0) {
            y = 0;
            bone.land();
            if (bone.isAirborne()) ++bounces;
        }
    }
    EXPECT_EQ(bone.state(), State::idle);
    EXPECT_TRUE(bone.isFetchArmed());
    // From 400 pt/s upward, the impacts run at about 400, 220 and 121, so at least two bounces
    // come before the rest.
    EXPECT_GE(bounces, 2);
    EXPECT_GT(x, 0);
    EXPECT_EQ(bone.step(1.0 / 60), (DesktopPoint{})) << "at rest it stays";
}

TEST(ZuvudoBoneModel, StepsClampTheirTimeAndApplyGravityAndAirDrag) {
    struct Case {
        double deltaTime;
        double expected;  // the clamped time step
    };
    // Time steps are clamped into 0 to 0.05 s: negative, zero and NaN count as 0, and infinity
    // counts as 0.05.
    for (const Case c : {Case{0.01, 0.01}, Case{0.2, 0.05}, Case{-1, 0}, Case{0, 0},
                         Case{std::numeric_limits<double>::infinity(), 0.05},
                         Case{std::numeric_limits<double>::quiet_NaN(), 0}}) {
        SCOPED_TRACE(c.deltaTime);
        ZuvudoBoneModel bone;
        bone.release({100, 0});
        const DesktopPoint moved = bone.step(c.deltaTime);
        const double dt = c.expected;
        // The velocity is updated first and the move uses the new velocity, so over 0.05 s the
        // bone reaches -85 pt/s and moves -4.25 pt.
        EXPECT_NEAR(bone.velocity().y, -1700 * dt, 1e-9);
        EXPECT_NEAR(bone.velocity().x, 100 * std::pow(0.98, dt), 1e-9);
        EXPECT_NEAR(moved.y, -1700 * dt * dt, 1e-9);
        EXPECT_NEAR(moved.x, 100 * std::pow(0.98, dt) * dt, 1e-9);
    }
}

TEST(ZuvudoBoneModel, WallsAndCeilingTurnOnlyAFlyingBone) {
    ZuvudoBoneModel bone;
    bone.release({200, 300});
    // A wall reverses and halves the sideways speed, so 200 becomes -100.
    bone.hitHorizontalBoundary();
    EXPECT_DOUBLE_EQ(bone.velocity().x, -100);
    // The ceiling reverses an upward speed at 0.35, so 300 becomes -105.
    bone.hitCeiling();
    EXPECT_DOUBLE_EQ(bone.velocity().y, -105);
    bone.hitCeiling();
    EXPECT_DOUBLE_EQ(bone.velocity().y, -105) << "only an upward speed turns at the ceiling";

    // A grabbed bone ignores walls, ceiling and floor.
    bone.grab();
    bone.hitHorizontalBoundary();
    bone.hitCeiling();
    bone.land();
    EXPECT_EQ(bone.state(), State::grabbed);
    EXPECT_FALSE(bone.isFetchArmed()) << "landing without a flight arms nothing";
}

TEST(ZuvudoBoneModel, ContactImpulsesLaunchARestingBoneSteerAFlyingOneAndNeverMoveAControlledOne) {
    ZuvudoBoneModel bone;
    // At rest, an impulse launches the bone only from a length of 16. (10, 10) is about 14.1 long
    // and is ignored; (0, 16) is exactly 16.
    bone.applyContactImpulse({10, 10});
    EXPECT_EQ(bone.state(), State::idle) << "shorter than 16";
    bone.applyContactImpulse({0, 16});
    EXPECT_TRUE(bone.isAirborne());
    bone.applyContactImpulse({3, 4});
    EXPECT_EQ(bone.velocity(), (DesktopPoint{3, 4})) << "in the air any impulse is the new velocity";

    bone.grab();
    bone.applyContactImpulse({40, 0});
    EXPECT_EQ(bone.state(), State::airborne) << "a strong push frees a grabbed bone too";

    // Control zeroes the velocity and freezes the bone against impulses and steps.
    bone.enterInteractionControlled();
    bone.applyContactImpulse({400, 400});
    EXPECT_EQ(bone.state(), State::controlled);
    EXPECT_EQ(bone.velocity(), (DesktopPoint{}));
    EXPECT_EQ(bone.step(0.05), (DesktopPoint{}));
}

TEST(ZuvudoBoneModel, InteractionControlSetsTheVelocityAsideAndGivesItBack) {
    // Controlled from rest and given back without a velocity: idle and still.
    ZuvudoBoneModel resting;
    // -50 is below the bounce speed, so this landing rests and arms the fetch.
    resting.release({0, -50});
    resting.land();
    resting.enterInteractionControlled();
    EXPECT_TRUE(resting.isInteractionControlled());
    EXPECT_TRUE(resting.isFetchArmed()) << "the coordinator disarms it, not the control";
    resting.exitInteractionControlled(std::nullopt);
    EXPECT_EQ(resting.state(), State::idle);
    EXPECT_EQ(resting.velocity(), (DesktopPoint{}));

    // Taken in flight: the flight goes on afterwards, or with the velocity the coordinator gives.
    ZuvudoBoneModel flying;
    flying.release({30, 40});
    // Entering control from a flight stores the flight velocity and zeroes the live one; the
    // second enter must not store that zero over it.
    flying.enterInteractionControlled();
    EXPECT_EQ(flying.suspendedVelocity(), (DesktopPoint{30, 40}));
    EXPECT_EQ(flying.velocity(), (DesktopPoint{}));
    flying.enterInteractionControlled();
    EXPECT_EQ(flying.suspendedVelocity(), (DesktopPoint{30, 40})) << "a second enter changes nothing";
    flying.exitInteractionControlled(std::nullopt);
    EXPECT_EQ(flying.state(), State::airborne);
    EXPECT_EQ(flying.velocity(), (DesktopPoint{30, 40}));
    EXPECT_EQ(flying.suspendedVelocity(), (DesktopPoint{}));

    flying.enterInteractionControlled();
    // (0.6, 0.6) is about 0.85 long, below 1 pt/s, so the bone rests instead of flying.
    flying.exitInteractionControlled(DesktopPoint{0.6, 0.6});
    EXPECT_EQ(flying.state(), State::idle) << "below 1 pt/s it rests";
    EXPECT_FALSE(flying.isFetchArmed()) << "a rest after control is not a landing";

    // Taken while grabbed: nothing to resume.
    ZuvudoBoneModel grabbed;
    grabbed.grab();
    grabbed.enterInteractionControlled();
    EXPECT_EQ(grabbed.suspendedVelocity(), (DesktopPoint{}));
    grabbed.exitInteractionControlled(std::nullopt);
    EXPECT_EQ(grabbed.state(), State::idle);

    ZuvudoBoneModel idle;
    // The bone was never controlled, so the offered velocity is ignored.
    idle.exitInteractionControlled(DesktopPoint{500, 0});
    EXPECT_EQ(idle.state(), State::idle) << "leaving does nothing unless controlled";
}

TEST(ZuvudoBoneModel, MagnetDropsAndLostSupportsLetItFallFromWhereItIs) {
    ZuvudoBoneModel bone;
    bone.grab();
    // The magnet drop starts a flight from zero velocity that counts as a throw for arming.
    bone.dropFromMagnet();
    EXPECT_TRUE(bone.isAirborne());
    EXPECT_EQ(bone.velocity(), (DesktopPoint{}));
    bone.land();
    EXPECT_TRUE(bone.isFetchArmed()) << "the Magnet let it go: a flight like a throw";

    // Dropped in as the shell drops a new bone: at rest, but nobody threw it.
    ZuvudoBoneModel spawned;
    spawned.leaveSupport();
    EXPECT_TRUE(spawned.isAirborne());
    spawned.land();
    EXPECT_EQ(spawned.state(), State::idle);
    EXPECT_FALSE(spawned.isFetchArmed());
    spawned.release({0, -20});
    spawned.land();
    EXPECT_TRUE(spawned.isFetchArmed()) << "thrown, it is";
    spawned.leaveSupport();
    spawned.land();
    EXPECT_TRUE(spawned.isFetchArmed()) << "a drop keeps what a throw armed";

    bone.release({50, 50});
    // Losing support drops the throw velocity, so the bone falls from standstill.
    bone.leaveSupport();
    EXPECT_EQ(bone.velocity(), (DesktopPoint{}));
    // Non-finite throw estimates are replaced by a zero velocity.
    bone.release({std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()});
    EXPECT_EQ(bone.velocity(), (DesktopPoint{})) << "a broken throw estimate moves nothing";
}

TEST(ZuvudoBonePanel, IsTwentyFourByEighteenTimesAScaleOfAtLeastOne) {
    // The size is 24 by 18 times the scale, with scales below 1 and NaN treated as 1.
    EXPECT_EQ(ZuvudoBonePanel::displaySize(1), (DesktopSize{24, 18}));
    EXPECT_EQ(ZuvudoBonePanel::displaySize(2), (DesktopSize{48, 36}));
    EXPECT_EQ(ZuvudoBonePanel::displaySize(0.5), (DesktopSize{24, 18}));
    EXPECT_EQ(ZuvudoBonePanel::displaySize(std::numeric_limits<double>::quiet_NaN()), (DesktopSize{24, 18}));
}

}  // namespace
