/*
 * Runs the same body checks (facing, throw physics, grab, release and landing) on three turtle
 * models through their shared SillyTurtleBody interface, with one parameterized instance per
 * model. Each instance builds its model through a factory that receives a random source returning
 * one chosen draw, so the first facing is fixed per test. A model that breaks the shared gravity,
 * drag, bounce or impulse rules fails the matching test under its own name.
 */
#include "Characters/SillyTurtles/DididaModel.h"
#include "Characters/SillyTurtles/DuvivedModel.h"
#include "Characters/SillyTurtles/SillyTurtleMakers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

using namespace glimmets;

namespace {

// The body every turtle shares, checked on a template turtle and on the two that have their own model.
struct BodyKind {
    std::string name;
    // Builds a model from a random source; each factory moves that source into the model.
    std::function<std::unique_ptr<SillyTurtleBody>(UnitRandom systemRandom)> make;
};

class SillyTurtleBodyTest : public testing::TestWithParam<BodyKind> {
protected:
    std::unique_ptr<SillyTurtleBody> make(double firstDraw) const {
        // Every draw from this source returns firstDraw, so the first facing depends on it alone.
        return GetParam().make([firstDraw] { return firstDraw; });
    }
};

void expectPresentation(const SillyTurtleBody& body, bool landing, double progress, GlimmetActivityClass activity) {
    EXPECT_EQ(body.presentation().landing, landing);
    EXPECT_EQ(body.presentation().landingProgress, progress);
    // No model shows a parachute in any state checked here.
    EXPECT_FALSE(body.presentation().isParachuteVisible);
    EXPECT_EQ(body.simulationActivityClass(), activity);
}

TEST_P(SillyTurtleBodyTest, TheFirstFacingComesFromOneSystemDraw) {
    EXPECT_EQ(make(0.2)->facing(), -1);
    EXPECT_EQ(make(0.7)->facing(), 1);
}

TEST_P(SillyTurtleBodyTest, AThrowFliesUnderGravityWithDragBouncesAndLands) {
    const auto body = make(0.2);
    // At rest he presents as fully landed, with progress 1 and idle activity.
    expectPresentation(*body, true, 1, GlimmetActivityClass::idle);

    body->release({300, 500});
    EXPECT_TRUE(body->isAirborne());
    EXPECT_EQ(body->facing(), 1) << "a sideways throw turns him";
    expectPresentation(*body, false, 0, GlimmetActivityClass::realtime);

    const DesktopPoint moved = body->step(0.05);
    // Gravity of 1700 per second squared takes 85 off the upward 500, leaving 415, while drag
    // trims the horizontal 300 to about 299.7 (300 * 0.98^0.05).
    EXPECT_DOUBLE_EQ(body->velocity().y, 500 - 1700 * 0.05);
    EXPECT_LT(body->velocity().x, 300) << "air drag";
    EXPECT_GT(body->velocity().x, 299);
    // Position moves by the velocity already updated in this step.
    EXPECT_DOUBLE_EQ(moved.y, body->velocity().y * 0.05);

    const double across = body->velocity().x;
    body->hitHorizontalBoundary();
    // A side wall reverses horizontal speed, keeps 30% of it, and turns him to face the new
    // direction.
    EXPECT_DOUBLE_EQ(body->velocity().x, -0.3 * across);
    EXPECT_EQ(body->facing(), -1);
    body->hitCeiling();
    EXPECT_EQ(body->velocity().y, 0);

    body->applyContactImpulse({-40, 10});
    EXPECT_EQ(body->velocity(), (DesktopPoint{-40, 10})) << "in flight an impulse replaces the velocity";

    body->land();
    // Landing zeroes velocity and presents as fully landed while activity stays realtime.
    EXPECT_EQ(body->state(), SillyTurtleState::landing);
    EXPECT_EQ(body->velocity(), (DesktopPoint{}));
    expectPresentation(*body, true, 1, GlimmetActivityClass::realtime);
}

TEST_P(SillyTurtleBodyTest, ABrokenThrowFallsFromRestAndOnlyALongEnoughPushThrows) {
    const auto body = make(0.7);
    // 15 leaves him idle while 16 straight up throws him, so the threshold applies to vertical
    // pushes as well as sideways ones.
    body->applyContactImpulse({15, 0});
    EXPECT_EQ(body->state(), SillyTurtleState::idle);
    body->applyContactImpulse({0, 16});
    EXPECT_EQ(body->state(), SillyTurtleState::flying);

    body->grab();
    EXPECT_TRUE(body->isHeld());
    expectPresentation(*body, false, 0, GlimmetActivityClass::realtime);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A NaN or infinite release velocity becomes rest, and facing stays as it was.
    body->release({nan, std::numeric_limits<double>::infinity()});
    EXPECT_EQ(body->velocity(), (DesktopPoint{})) << "a broken estimate must not poison the flight";
    EXPECT_EQ(body->facing(), 1);

    // Facing toward 0 keeps the current facing, and a negative direction turns him left.
    body->faceToward(0);
    EXPECT_EQ(body->facing(), 1);
    body->faceToward(-3);
    EXPECT_EQ(body->facing(), -1);
}

// The naming lambda labels each instance by its kind, so a failure reports radov, didida or
// duvived.
INSTANTIATE_TEST_SUITE_P(
    EveryKindOfModel, SillyTurtleBodyTest,
    testing::Values(
        BodyKind{"radov",
                 [](UnitRandom draw) {
                     return std::make_unique<RadovModel>(SillyTurtleTunings::radov(), std::move(draw));
                 }},
        BodyKind{"didida",
                 [](UnitRandom draw) {
                     return std::make_unique<DididaModel>(SillyTurtleTunings::didida(), nullptr, nullptr,
                                                          std::move(draw));
                 }},
        BodyKind{"duvived",
                 [](UnitRandom draw) {
                     return std::make_unique<DuvivedModel>(SillyTurtleTunings::duvived(), std::move(draw));
                 }}),
    [](const testing::TestParamInfo<BodyKind>& info) { return info.param.name; });

}  // namespace
