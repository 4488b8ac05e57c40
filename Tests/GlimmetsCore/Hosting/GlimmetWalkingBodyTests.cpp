/*
 * Tests the steered walking-body base through SampleBody, which lets a test force any state and
 * velocity with put, flies on release and counts the landings the base starts. The cases cover the
 * starting state and facing, which states report flight or holding, when a push throws the body or
 * rewrites a flight's velocity, the ceiling, landing only out of flight, and how a drag direction
 * turns the body.
 */
#include "Hosting/GlimmetWalkingBody.h"

#include <gtest/gtest.h>

#include <limits>

using namespace glimmets;

namespace {

enum class BodyState { idle, walking, grabbed, flying, landing };

// The smallest steered body: the test sets its state and velocity, and counts its landings.
class SampleBody final : public GlimmetSteeredWalkingBody<BodyState> {
public:
    SampleBody() : GlimmetSteeredWalkingBody(BodyState::walking) {}

    // Raised by enterLanding, so a test sees whether land got as far as the subclass.
    int landings = 0;

    // Writes the base's fields directly, skipping every transition, so a case can start from any
    // state.
    void put(BodyState state, DesktopPoint velocity = {}) {
        state_ = state;
        velocity_ = velocity;
    }

    bool wantsGroundMotion() const override { return false; }
    GlimmetPresentation presentation() const override { return {}; }
    void grab() override {}
    // Switching to flying here is how the tests see that a push was strong enough to throw the
    // body.
    void release(DesktopPoint velocity) override {
        state_ = BodyState::flying;
        velocity_ = velocity;
    }
    DesktopPoint step(double) override { return {}; }
    void hitHorizontalBoundary() override {}
    void setStandStillEnabled(bool enabled) override { standStill_ = enabled; }

private:
    // Reached through the base's land, which also clears the velocity.
    void enterLanding() override {
        ++landings;
        state_ = BodyState::landing;
    }
};

}  // namespace

TEST(GlimmetWalkingBody, StartsWhereTheModelSaysAndReportsOnlyFlightAndGrabbing) {
    SampleBody body;
    EXPECT_EQ(body.state(), BodyState::walking);
    EXPECT_EQ(body.facing(), 1);
    EXPECT_FALSE(body.isStandStillEnabled());
    for (const auto state :
         {BodyState::idle, BodyState::walking, BodyState::grabbed, BodyState::flying, BodyState::landing}) {
        body.put(state);
        EXPECT_EQ(body.isAirborne(), state == BodyState::flying);
        EXPECT_EQ(body.isHeld(), state == BodyState::grabbed);
        EXPECT_FALSE(body.isParachuteVisible());
    }
    body.setStandStillEnabled(true);
    EXPECT_TRUE(body.isStandStillEnabled());
}

TEST(GlimmetWalkingBody, OnlyAFiniteLongEnoughPushThrowsItAndInFlightAPushIsMadeFinite) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    SampleBody body;
    // A push of 10, or one with a NaN or infinite part, leaves a walking body walking; a push
    // exactly minimumContactImpulse long throws it with that velocity.
    for (const DesktopPoint push : {DesktopPoint{10, 0}, DesktopPoint{nan, 200}, DesktopPoint{inf, 0}}) {
        body.applyContactImpulse(push);
        EXPECT_EQ(body.state(), BodyState::walking) << push.x << ", " << push.y;
    }
    body.applyContactImpulse({0, GlimmetBehavior::minimumContactImpulse});
    ASSERT_EQ(body.state(), BodyState::flying);
    EXPECT_EQ(body.velocity(), (DesktopPoint{0, GlimmetBehavior::minimumContactImpulse}));
    // In flight a push replaces the velocity, and its NaN x becomes 0.
    body.applyContactImpulse({nan, -3});
    EXPECT_EQ(body.velocity(), (DesktopPoint{0, -3}));
}

TEST(GlimmetWalkingBody, TheCeilingStopsOnlyARisingFlight) {
    SampleBody body;
    body.put(BodyState::flying, {30, 200});
    body.hitCeiling();
    EXPECT_EQ(body.velocity(), (DesktopPoint{30, 0}));
    body.put(BodyState::flying, {30, -50});
    body.hitCeiling();
    EXPECT_EQ(body.velocity(), (DesktopPoint{30, -50}));
    body.put(BodyState::grabbed, {0, 80});
    body.hitCeiling();
    EXPECT_EQ(body.velocity(), (DesktopPoint{0, 80}));
}

TEST(GlimmetWalkingBody, LandsOnlyFromFlightWithTheVelocityGone) {
    SampleBody body;
    for (const auto state : {BodyState::idle, BodyState::walking, BodyState::grabbed, BodyState::landing}) {
        // From any state but flying, land changes neither state nor velocity and never reaches
        // enterLanding.
        body.put(state, {5, 5});
        body.land();
        EXPECT_EQ(body.state(), state);
        EXPECT_EQ(body.velocity(), (DesktopPoint{5, 5}));
    }
    EXPECT_EQ(body.landings, 0);
    body.put(BodyState::flying, {40, -300});
    body.land();
    EXPECT_EQ(body.landings, 1);
    EXPECT_EQ(body.state(), BodyState::landing);
    EXPECT_EQ(body.velocity(), (DesktopPoint{}));
}

TEST(GlimmetWalkingBody, AnyNonZeroDragTurnsItAndNothingElseDoes) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Starting from facing 1, a negative direction turns left and a positive one right, while 0,
    // -0.0 and NaN keep the facing: -0.0001 gives -1, 0 and NaN keep -1, 3 gives 1, -0.0 and NaN
    // keep 1, and -250 gives -1.
    const struct {
        double direction;
        double facing;
    } cases[] = {{-0.0001, -1}, {0, -1}, {nan, -1}, {3, 1}, {-0.0, 1}, {nan, 1}, {-250, -1}};
    SampleBody body;
    for (const auto& c : cases) {
        body.faceToward(c.direction);
        EXPECT_EQ(body.facing(), c.facing) << "after " << c.direction;
    }
}
