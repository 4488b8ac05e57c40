// Spriggle: walks of 2.6 s in the chosen direction after rests of 1.8 s, the click blink that pauses
// and resumes a walk, Stand Still, the refusals while held, flying or landing, and a push that only a
// held Spriggle answers.

#include "Characters/Spriggle/SpriggleModel.h"

#include "../Walker/WalkerModelTestSupport.h"

#include <gtest/gtest.h>

namespace glimmets {
namespace {

using walkermodeltest::step;
using walkermodeltest::stepsUntil;
using State = SpriggleState;

// A Spriggle whose walks go the chooser's way and whose resting eyes stay open `blinkOpen` seconds.
SpriggleModel spriggle(double choice, double blinkOpen = 100) {
    // The chooser and the eye-open timer are lambdas that capture fixed values, so every draw
    // returns the same number; the first argument is value-initialized with {}.
    return SpriggleModel({}, [choice] { return choice; }, [blinkOpen] { return blinkOpen; });
}

TEST(SpriggleModel, AChooserOfZeroWalksRightAndMinusAHalfLeft) {
    // Each case is first turned the opposite way, so the facing checked after the rest can only
    // come from the chooser: draws of 0 and 0.7 end facing right, and -0.5 ends facing left.
    for (auto [choice, facing] : {std::pair{0.0, 1.0}, std::pair{-0.5, -1.0}, std::pair{0.7, 1.0}}) {
        auto model = spriggle(choice);
        model.faceToward(-facing);
        // 36 steps make the 1.8 s rest that the message names, so each helper step counts 0.05 s
        // here.
        EXPECT_EQ(stepsUntil(model, State::walking), 36) << "1.8 s";
        EXPECT_EQ(model.facing(), facing) << choice;
    }
}

TEST(SpriggleModel, AWalkOfTwoPointSixSecondsCoversJustUnderEightyEightPointFour) {
    auto model = spriggle(0);
    stepsUntil(model, State::walking);
    double covered = 0;
    int steps = 0;
    // The step cap stops the loop if the model never leaves walking.
    while (model.state() == State::walking && steps < 1000) {
        covered += model.step(step).x;
        ++steps;
    }
    // 52 steps make the 2.6 s walk. The distance is 34 points a second over the 2.55 s of the 51
    // steps that move, which is 86.7 and short of the full 34 × 2.6 = 88.4.
    EXPECT_EQ(steps, 52);
    EXPECT_NEAR(covered, 34 * 2.55, 1e-9) << "the step reaching 2.6 s moves nothing";
    EXPECT_LT(covered, 88.4);
    EXPECT_EQ(model.state(), State::idle);
}

TEST(SpriggleModel, AClickDuringAWalkBlinksThenWalksOnTheSameWayForAFreshWalk) {
    auto model = spriggle(-1);
    stepsUntil(model, State::walking);
    for (int i = 0; i < 20; ++i) model.step(step);
    // The boundary flips a left walk to the right mid-walk, so the later check shows that the
    // resumed walk keeps the current facing rather than the chooser's -1.
    model.hitHorizontalBoundary();  // now facing right
    ASSERT_EQ(model.facing(), 1);

    EXPECT_TRUE(model.beginClickBlink());
    EXPECT_EQ(model.state(), State::idle);
    EXPECT_TRUE(model.eyesClosed());
    // A click during the blink returns false and does not restart the blink.
    EXPECT_FALSE(model.beginClickBlink()) << "a second click during the blink";
    // The blink lasts 0.16 s. Three 0.05 s steps leave 0.01 s with the eyes still closed, and the
    // fourth step, counted as 0.2 s below, ends it.
    EXPECT_NEAR(model.clickBlinkRemaining(), 0.16, 1e-12);
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::idle);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(model.step(step), DesktopPoint{});
    EXPECT_TRUE(model.eyesClosed());
    model.step(step);  // 0.2 s: over
    EXPECT_EQ(model.state(), State::walking);
    EXPECT_FALSE(model.eyesClosed());
    EXPECT_EQ(model.facing(), 1) << "the chooser is not asked again";
    int steps = 0;
    while (model.state() == State::walking && steps < 1000) {
        model.step(step);
        ++steps;
    }
    // The walk timer starts over on resume: a full 52 steps, not what was left of the first walk.
    EXPECT_EQ(steps, 52) << "a fresh 2.6 s";
}

TEST(SpriggleModel, StandStillTurnedOnInTheBlinkLeavesItIdleAfterwards) {
    auto model = spriggle(0);
    stepsUntil(model, State::walking);
    ASSERT_TRUE(model.beginClickBlink());
    // Stand Still set during the blink overrides the pending resume. Ten steps end the blink, but
    // the Spriggle stays idle with its eyes open.
    model.setStandStillEnabled(true);
    for (int i = 0; i < 10; ++i) model.step(step);
    EXPECT_EQ(model.state(), State::idle);
    EXPECT_FALSE(model.eyesClosed());
}

TEST(SpriggleModel, WithStandStillOnItStillBlinksAtRestButNeverWalks) {
    // Eye-open intervals of 0.5 s make a resting blink happen within the 200 steps.
    auto model = spriggle(0, 0.5);
    model.setStandStillEnabled(true);
    bool blinked = false;
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(model.step(step), DesktopPoint{});
        blinked = blinked || model.eyesClosed();
        ASSERT_EQ(model.state(), State::idle);
    }
    EXPECT_TRUE(blinked);
    // The rest timer stays at zero, so Stand Still never reaches the 1.8 s that starts a walk.
    EXPECT_EQ(model.idleElapsed(), 0) << "the rest timer does not run";
    EXPECT_TRUE(model.beginClickBlink()) << "a click still blinks";
}

TEST(SpriggleModel, StandStillInFlightZeroesTheSpeed) {
    auto model = spriggle(0);
    model.grab();
    model.release({120, 300});
    // Stand Still in flight clears the velocity but leaves the state flying, so only a landing
    // ends the flight.
    model.setStandStillEnabled(true);
    EXPECT_EQ(model.velocity(), DesktopPoint{});
    EXPECT_EQ(model.state(), State::flying);
}

TEST(SpriggleModel, AClickWhileGrabbedFlyingOrLandingIsRefused) {
    auto model = spriggle(0);
    model.grab();
    EXPECT_FALSE(model.beginClickBlink());
    model.release({50, 0});
    EXPECT_FALSE(model.beginClickBlink());
    model.land();
    EXPECT_FALSE(model.beginClickBlink());
    EXPECT_FALSE(model.eyesClosed());
}

TEST(SpriggleModel, AGrabCancelsTheBlinkAndAfterTheLandingItRestsAFullOnePointEight) {
    auto model = spriggle(0);
    stepsUntil(model, State::walking);
    ASSERT_TRUE(model.beginClickBlink());
    model.grab();
    // A grab clears the blink's remaining time and opens the eyes, so no resumed walk is pending
    // after the flight.
    EXPECT_EQ(model.clickBlinkRemaining(), 0);
    EXPECT_FALSE(model.eyesClosed());
    model.release({-80, 0});
    // The release's negative horizontal speed turns it left.
    EXPECT_EQ(model.facing(), -1);
    model.land();
    // The landing takes 0.38 s, so the eighth 0.05 s step (0.40 s) ends it; seven steps reach only
    // 0.35 s.
    EXPECT_EQ(stepsUntil(model, State::idle), 8) << "0.38 s of landing";
    EXPECT_EQ(stepsUntil(model, State::walking), 36) << "a full rest, no resumed walk";
}

TEST(SpriggleModel, OnlyAHeldSpriggleIsLetGoButALostSupportDropsItFromRest) {
    auto model = spriggle(0);
    // On an idle Spriggle, release, a push and a magnet drop all leave it resting; only leaving
    // support starts a fall, and that fall starts with zero velocity.
    model.release({100, 100});
    EXPECT_EQ(model.state(), State::idle);
    model.applyContactImpulse({40, 0});
    EXPECT_EQ(model.state(), State::idle) << "a push leaves a resting Spriggle";
    model.dropFromMagnet();
    EXPECT_EQ(model.state(), State::idle);
    model.leaveSupport();
    EXPECT_EQ(model.state(), State::flying);
    EXPECT_EQ(model.velocity(), DesktopPoint{});
    model.applyContactImpulse({5, 5});
    EXPECT_EQ(model.velocity(), (DesktopPoint{5, 5})) << "in flight an impulse replaces the velocity";
}

TEST(SpriggleModel, ItShowsTheLandingsProgressAndStandsAsLandedOnTheGround) {
    auto model = spriggle(0);
    EXPECT_EQ(model.presentation(), (GlimmetPresentation{false, true, 1}));
    model.grab();
    EXPECT_EQ(model.presentation(), (GlimmetPresentation{false, false, 0}));
    // Held, it shows no landing and runs at the realtime activity class.
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::realtime);
    model.release({});
    model.land();
    model.step(0.19);  // clamped to 0.05
    // The 0.19 s step counts only 0.05 s, so the landing progress is 0.05 / 0.38 ≈ 0.132.
    EXPECT_NEAR(model.presentation().landingProgress, 0.05 / 0.38, 1e-12);
    EXPECT_TRUE(model.presentation().landing);
}

}  // namespace
}  // namespace glimmets
