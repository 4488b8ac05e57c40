#include "Hosting/GlimmetFloorWalkerModel.h"

#include <gtest/gtest.h>

#include <limits>

using namespace glimmets;

namespace {

// The smallest walker: resting, held or flying; a wall on the ground turns it.
class TestWalker final : public GlimmetFloorWalkerModel {
public:
    enum class State { resting, held, flying, landing };

    explicit TestWalker(Body body) : GlimmetFloorWalkerModel(body, [] { return -1.0; }) {}

    State state = State::resting;
    int wallTurns = 0;

    void setVelocity(DesktopPoint v) { velocity_ = v; }
    void drawFacing() { chooseRandomFacing(); }
    DesktopPoint fly(double dt) { return flightStep(dt, -1000, 0.5); }
    void blink(double dt) { stepBlink(dt, true); }

    bool isAirborne() const override { return state == State::flying; }
    bool isHeld() const override { return state == State::held; }
    bool wantsGroundMotion() const override { return false; }
    void grab() override { state = State::held; }
    void release(DesktopPoint v) override {
        velocity_ = v;
        state = State::flying;
    }
    DesktopPoint step(double) override { return {}; }

private:
    void enterLanding() override { state = State::landing; }
    void turnAtWall() override { ++wallTurns; }
};

}  // namespace

TEST(GlimmetFloorWalkerModel, PushesThrowARestingWalkerAndInFlightFollowTheBody) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const bool takesImpulse : {true, false}) {
        TestWalker walker({.flightTakesImpulse = takesImpulse});
        walker.applyContactImpulse({10, 0});
        EXPECT_EQ(walker.state, TestWalker::State::resting) << "shorter than the minimum";
        walker.applyContactImpulse({nan, 200});
        EXPECT_EQ(walker.state, TestWalker::State::resting) << "not finite";
        walker.applyContactImpulse({0, 20});
        ASSERT_EQ(walker.state, TestWalker::State::flying);
        walker.applyContactImpulse({nan, 0});
        EXPECT_EQ(walker.velocity(), (DesktopPoint{0, 20}));
        walker.applyContactImpulse({5, 5});
        EXPECT_EQ(walker.velocity(), (takesImpulse ? DesktopPoint{5, 5} : DesktopPoint{0, 20}));
    }
}

TEST(GlimmetFloorWalkerModel, FlightBouncesOffWallsStopsAtTheCeilingAndLandsOnlyFromTheAir) {
    TestWalker walker({.wallBounce = 0.25});
    walker.hitHorizontalBoundary();
    walker.land();
    EXPECT_EQ(walker.wallTurns, 1);
    EXPECT_EQ(walker.state, TestWalker::State::resting);
    EXPECT_EQ(walker.presentation().landingProgress, 1);

    walker.release({100, 50});
    EXPECT_FALSE(walker.presentation().landing);
    walker.hitHorizontalBoundary();
    walker.hitCeiling();
    EXPECT_EQ(walker.wallTurns, 1);
    EXPECT_EQ(walker.velocity(), (DesktopPoint{-25, 0}));
    const DesktopPoint moved = walker.fly(1);
    EXPECT_DOUBLE_EQ(moved.x, -12.5);  // half the speed lost to drag over the second
    EXPECT_DOUBLE_EQ(moved.y, -1000);
    walker.land();
    EXPECT_EQ(walker.state, TestWalker::State::landing);
    EXPECT_EQ(walker.velocity(), (DesktopPoint{}));
}

TEST(GlimmetFloorWalkerModel, FacingFollowsDragsByTheBodysRuleAndTheChooser) {
    for (const bool strict : {true, false}) {
        TestWalker walker({.strictFacing = strict});
        walker.faceToward(-0.0005);
        EXPECT_EQ(walker.facing(), strict ? -1 : 1);
        walker.faceToward(std::numeric_limits<double>::quiet_NaN());
        EXPECT_EQ(walker.facing(), strict ? -1 : 1);
        walker.faceToward(3);
        EXPECT_EQ(walker.facing(), 1);
    }
    TestWalker walker({});
    walker.drawFacing();
    EXPECT_EQ(walker.facing(), -1);
    walker.blink(100);
    EXPECT_FALSE(walker.eyesClosed()) << "a walker made without a blink never closes its eyes";
}
