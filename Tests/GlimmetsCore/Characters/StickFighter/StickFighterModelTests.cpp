// The stick fighters: the ink's species id and facing, endless walks after the stand, Stand Still, the
// contact threshold, the flight's walls and ceiling, the landing and what the host reads.

#include "Characters/StickFighter/StickFighterModel.h"

#include "../Walker/WalkerModelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace glimmets {
namespace {

using walkermodeltest::step;
using walkermodeltest::stepsUntil;
using State = StickFighterState;

// Only the exact ids map to an ink; empty, partial, unknown and differently cased ids give
// nullopt. opposite swaps black and red in both directions.
TEST(StickFighterIdentity, EachInkIsItsOwnSpeciesAndOtherIdsAreNone) {
    EXPECT_EQ(StickFighterIdentity::speciesID(StickFighterInk::black), "stick-black");
    EXPECT_EQ(StickFighterIdentity::speciesID(StickFighterInk::red), "stick-red");
    EXPECT_EQ(StickFighterIdentity::ink("stick-black"), StickFighterInk::black);
    EXPECT_EQ(StickFighterIdentity::ink("stick-red"), StickFighterInk::red);
    for (const char* other : {"", "stick", "stick-blue", "Stick-Red", "john-stick"}) {
        EXPECT_EQ(StickFighterIdentity::ink(other), std::nullopt) << other;
    }
    EXPECT_EQ(StickFighterIdentity::opposite(StickFighterInk::black), StickFighterInk::red);
    EXPECT_EQ(StickFighterIdentity::opposite(StickFighterInk::red), StickFighterInk::black);
}

TEST(StickFighterModel, BlackFacesRightRedLeftAndBothWalkAtFiftyFiveWithoutEndAfterTheStand) {
    // Black starts facing right and red starts facing left. Each stands for 32 steps, 1.6 s,
    // before walking.
    for (auto [ink, facing, id] : {std::tuple{StickFighterInk::black, 1.0, "stick-black"},
                                   std::tuple{StickFighterInk::red, -1.0, "stick-red"}}) {
        SCOPED_TRACE(id);
        StickFighterModel model(ink);
        EXPECT_EQ(model.catalogID(), id);
        EXPECT_EQ(model.facing(), facing);
        EXPECT_EQ(model.state(), State::idle);
        EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::idle);
        EXPECT_EQ(stepsUntil(model, State::walking), 32);  // 1.6 s
        EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::active);
        EXPECT_TRUE(model.wantsGroundMotion());
        // 2000 steps at 55 points a second each move exactly 55 × step in the facing direction
        // with no vertical move, and the walk never ends by itself.
        for (int i = 0; i < 2000; ++i) {  // 100 s
            const DesktopPoint moved = model.step(step);
            ASSERT_EQ(model.state(), State::walking) << "stopped by itself after " << i << " steps";
            ASSERT_NEAR(moved.x, 55 * step * facing, 1e-12);
            ASSERT_EQ(moved.y, 0);
        }
        // A side hit during a walk turns the fighter, and the next step goes 55 × step the other
        // way.
        model.hitHorizontalBoundary();
        EXPECT_EQ(model.facing(), -facing) << "a side turns a walk";
        EXPECT_NEAR(model.step(step).x, -55 * step * facing, 1e-12);
    }
}

TEST(StickFighterModel, TheWalkPosesAlternateEightTimesASecond) {
    StickFighterModel model(StickFighterInk::black);
    stepsUntil(model, State::walking);
    std::vector<int> frames;
    // walkFrame is read after each 0.025 s step. At t = 0.1, ⌊0.8⌋ = 0 gives the first pose; t =
    // 0.125 gives 1, the second pose; t = 0.25 gives 2, back to the first.
    for (int i = 0; i < 12; ++i) {
        model.step(0.025);
        frames.push_back(model.walkFrame());
    }
    // ⌊t·8⌋ even is the first pose: t = 0.025 … 0.3.
    EXPECT_EQ(frames, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0}));
}

TEST(StickFighterModel, StandStillStopsAWalkAtOnceAndTheFullStandAppliesAfter) {
    StickFighterModel model(StickFighterInk::red);
    stepsUntil(model, State::walking);
    model.step(step);
    // Stand Still drops a walking fighter straight to idle, with no ground motion wanted.
    model.setStandStillEnabled(true);
    EXPECT_EQ(model.state(), State::idle);
    EXPECT_FALSE(model.wantsGroundMotion());
    for (int i = 0; i < 100; ++i) EXPECT_EQ(model.step(step), DesktopPoint{});
    EXPECT_EQ(model.state(), State::idle) << "standing still never walks";
    // Turning Stand Still off restarts the stand from zero: another 32 steps.
    model.setStandStillEnabled(false);
    EXPECT_EQ(stepsUntil(model, State::walking), 32) << "the full 1.6 s";
}

TEST(StickFighterModel, StandStillInFlightZeroesTheVelocitySoItDropsStraightDown) {
    StickFighterModel model(StickFighterInk::black);
    model.grab();
    // After one step of flight, Stand Still zeroes the velocity, so the next move has no x part
    // and only gravity pulls it down.
    model.release({300, 400});
    model.step(step);
    model.setStandStillEnabled(true);
    EXPECT_EQ(model.state(), State::flying);
    EXPECT_EQ(model.velocity(), DesktopPoint{});
    const DesktopPoint moved = model.step(step);
    EXPECT_EQ(moved.x, 0);
    EXPECT_LT(moved.y, 0);
}

TEST(StickFighterModel, SixteenPointsASecondKnockItOffItsFeetAndFifteenNineDoNot) {
    // The same checks run for an idle and for a walking fighter.
    for (State resting : {State::idle, State::walking}) {
        StickFighterModel model(StickFighterInk::red);
        if (resting == State::walking) stepsUntil(model, State::walking);
        // A vertical 15.9 leaves it standing. A horizontal 16 throws it into flight with exactly
        // that velocity, turned right toward the push.
        model.applyContactImpulse({0, 15.9});
        EXPECT_EQ(model.state(), resting);
        model.applyContactImpulse({16, 0});
        EXPECT_EQ(model.state(), State::flying);
        EXPECT_EQ(model.facing(), 1) << "turned toward the push";
        EXPECT_EQ(model.velocity(), (DesktopPoint{16, 0}));
        model.applyContactImpulse({-3, 2});
        EXPECT_EQ(model.velocity(), (DesktopPoint{-3, 2})) << "in flight an impulse replaces the velocity";
    }
}

TEST(StickFighterModel, FlightFallsUnderGravityWithAirDragAndBouncesOffASideWithoutTurning) {
    StickFighterModel model(StickFighterInk::black);
    model.grab();
    // A held fighter counts as idle activity; one in flight counts as realtime.
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::idle) << "held is idle-class";
    model.release({-200, 0});
    EXPECT_EQ(model.facing(), -1);
    const DesktopPoint moved = model.step(step);
    // After one step the vertical speed is -1700 × step, the horizontal speed is -200 × 0.98^step,
    // and the move uses the new horizontal speed.
    EXPECT_NEAR(model.velocity().y, -1700 * step, 1e-9);
    EXPECT_NEAR(model.velocity().x, -200 * std::pow(0.98, step), 1e-9);
    EXPECT_NEAR(moved.x, model.velocity().x * step, 1e-9);
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::realtime);
    const double before = model.velocity().x;
    // In flight a side hit multiplies the horizontal speed by -0.3 and keeps the facing, unlike a
    // side hit during a walk.
    model.hitHorizontalBoundary();
    EXPECT_NEAR(model.velocity().x, before * -0.3, 1e-9);
    EXPECT_EQ(model.facing(), -1) << "a side hit in flight does not turn it";
}

TEST(StickFighterModel, TheCeilingStopsOnlyARise) {
    StickFighterModel model(StickFighterInk::black);
    model.grab();
    model.release({10, 500});
    // An upward 500 is zeroed at the ceiling and x is kept; a downward -50 is left as it is.
    model.hitCeiling();
    EXPECT_EQ(model.velocity(), (DesktopPoint{10, 0}));
    model.applyContactImpulse({10, -50});
    model.hitCeiling();
    EXPECT_EQ(model.velocity(), (DesktopPoint{10, -50}));
}

TEST(StickFighterModel, TheLandingSquashLastsPointEighteenAndOnlyItShowsALanding) {
    StickFighterModel model(StickFighterInk::red);
    // No landing shows at rest or in flight. land() shows {false, true, 1} and zeroes the
    // velocity.
    EXPECT_EQ(model.presentation(), (GlimmetPresentation{false, false, 0}));
    model.grab();
    model.release({});
    EXPECT_EQ(model.presentation(), (GlimmetPresentation{false, false, 0}));
    model.land();
    EXPECT_EQ(model.state(), State::landing);
    EXPECT_EQ(model.velocity(), DesktopPoint{});
    EXPECT_EQ(model.presentation(), (GlimmetPresentation{false, true, 1}));
    // Three 0.05 s steps reach 0.15 s and it is still landing; 0.03 s more reaches 0.18 s and it
    // is idle.
    model.step(0.05);
    model.step(0.05);
    model.step(0.05);
    EXPECT_EQ(model.state(), State::landing);
    model.step(0.03);
    EXPECT_EQ(model.state(), State::idle) << "0.18 s";
    EXPECT_EQ(stepsUntil(model, State::walking), 32) << "a fresh stand after the landing";
}

TEST(StickFighterModel, ItHasNoClickReactionAndTurnsTowardADrag) {
    StickFighterModel model(StickFighterInk::black);
    // beginClickReaction returns false. faceToward turns it for a negative pull and keeps the
    // facing at 0.
    EXPECT_FALSE(model.beginClickReaction());
    model.faceToward(-0.2);
    EXPECT_EQ(model.facing(), -1);
    model.faceToward(0);
    EXPECT_EQ(model.facing(), -1);
    // A magnet drop starts a fall from rest with zero velocity even though the fighter was never
    // grabbed.
    model.dropFromMagnet();
    EXPECT_EQ(model.state(), State::flying);
    EXPECT_EQ(model.velocity(), DesktopPoint{});
}

}  // namespace
}  // namespace glimmets
