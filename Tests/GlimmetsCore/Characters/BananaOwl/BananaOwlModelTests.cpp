// The Banana Owl's birthday sequence: ground beats, the armed cake and its one smash, the beats after it,
// the click table, flight, edges, Stand Still and the step clamp.

#include "Characters/BananaOwl/BananaOwlModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace glimmets {
namespace {

using State = BananaOwlState;
using Progress = BananaOwlBirthdayProgress;
using Beat = BananaOwlGroundBeat;

// An owl whose ground beats come in the given order (the last one repeats), counting the choices.
struct Owl {
    // The counter sits behind a shared pointer so the chooser lambda inside the model and the test
    // read and bump one and the same count.
    std::shared_ptr<int> choices = std::make_shared<int>(0);
    // Declared after `choices`, so the counter already exists when the model's constructor
    // captures it below.
    BananaOwlModel model;

    // Takes at least one beat; the lambda keeps its own copy of the beats and of the counter
    // pointer.
    explicit Owl(std::vector<Beat> beats)
        : model({}, [beats, choices = choices] {
              // The index is clamped to the last beat: with {walkLeft, idleWithCake} the first
              // choice walks and every later choice presents the cake.
              const Beat beat = beats[std::min(static_cast<std::size_t>(*choices), beats.size() - 1)];
              // Bumped after the read, so `*choices` is the number of choices made so far.
              ++*choices;
              return beat;
          }) {}
};

// Steps of `dt` until the state leaves `from` (at most `limit` steps); the number of steps.
int stepsUntilLeaving(BananaOwlModel& model, State from, double dt = 0.05, int limit = 100000) {
    int steps = 0;
    // The limit stops the loop if the state is never left; the count then equals `limit`.
    while (model.state() == from && steps < limit) {
        model.step(dt);
        ++steps;
    }
    return steps;
}

// An owl with Stand Still on, sitting in cake after a smash.
void smashUnderStandStill(BananaOwlModel& model) {
    // With Stand Still on, no ground beat is chosen, so only the calls below move the sequence on.
    model.setStandStillEnabled(true);
    // The first click starts the blink and smile.
    ASSERT_TRUE(model.poke());
    // The second click can only be taken once the blink is over.
    stepsUntilLeaving(model, State::blinkSmile);
    // A click after the blink brings out the armed cake.
    ASSERT_TRUE(model.poke());
    // The friend reaching the edge is what smashes the armed cake.
    ASSERT_TRUE(model.friendReachedEdge());
    stepsUntilLeaving(model, State::cakeImpact);
    // Ends in cakeOnHead, which waits for a click.
    stepsUntilLeaving(model, State::faceInCake);
}

TEST(BananaOwlModel, TheCatalogueTuningAndTheFlightConstantsKeptAsGiven) {
    const BananaOwlTuning t;
    EXPECT_EQ(t.cakeBringOutDelay, 5);
    EXPECT_EQ(t.walkSpeed, 36);
    EXPECT_EQ(t.gravity, -1700);
    EXPECT_EQ(t.cakePieceGravity, -1400);
    EXPECT_EQ(t.cakePieceLaunchVelocity, (DesktopPoint{40, 420}));
    EXPECT_EQ(t.cakePieceSpawn, (DesktopPoint{52, 46}));
    EXPECT_EQ(t.cakePieceFloorAnchor, (DesktopPoint{84, 4}));
    EXPECT_EQ(t.cakePieceLandingXTolerance, 48);
    EXPECT_EQ(t.cakePieceMaxFlightDuration, 1.4);
    // A default-built owl starts idle, facing right, with no cake piece shown.
    const BananaOwlModel model;
    EXPECT_EQ(model.state(), State::idle);
    EXPECT_EQ(model.birthdayProgress(), Progress::awaitingBlinkSmile);
    EXPECT_FALSE(model.cakePiece().isVisible());
    EXPECT_EQ(model.facing(), 1);
}

TEST(BananaOwlModel, ACakeChooserKeepsTheCakeUpArmedAndChoosesAgainEveryFiveSeconds) {
    Owl owl({Beat::idleWithCake});
    // 1/32 is exact in binary, so 160 steps sum to exactly 5 s and the second choice lands on a
    // known step.
    constexpr double dt = 1.0 / 32;  // exact sums
    // The first step makes the first choice; presenting the cake moves nothing.
    EXPECT_EQ(owl.model.step(dt), (DesktopPoint{0, 0}));
    EXPECT_EQ(owl.model.state(), State::presentingCake);
    EXPECT_EQ(*owl.choices, 1);
    // 159 more steps make 4.97 s of the period; the 160th reaches 5 s.
    for (int i = 0; i < 159; ++i) {
        owl.model.step(dt);
        ASSERT_TRUE(owl.model.isSmashArmed()) << i;
    }
    EXPECT_EQ(*owl.choices, 1);
    // The 160th step reaches 5 s and asks the chooser again; the repeated beat keeps the cake up
    // and armed.
    owl.model.step(dt);
    EXPECT_EQ(*owl.choices, 2);
    EXPECT_EQ(owl.model.state(), State::presentingCake);
    EXPECT_TRUE(owl.model.isSmashArmed());
    // Holding up the cake counts as idle activity.
    EXPECT_EQ(owl.model.simulationActivityClass(), GlimmetActivityClass::idle);
}

TEST(BananaOwlModel, ASmashHappensOncePerPresentationAndPlaysImpactFaceAndCakeOnHead) {
    Owl owl({Beat::idleWithCake});
    owl.model.step(0.05);
    // The first edge pass smashes the cake.
    EXPECT_TRUE(owl.model.friendReachedEdge());
    EXPECT_FALSE(owl.model.friendReachedEdge()) << "the second pass in one presentation";
    EXPECT_EQ(owl.model.state(), State::cakeImpact);
    EXPECT_EQ(owl.model.birthdayProgress(), Progress::smashLatched);
    EXPECT_TRUE(owl.model.smashTriggered());
    // The smash makes the owl active.
    EXPECT_EQ(owl.model.simulationActivityClass(), GlimmetActivityClass::active);
    // 0.48 s of impact, then 0.7 s of face in cake (a sum of steps may fall just short of a boundary).
    EXPECT_NEAR(stepsUntilLeaving(owl.model, State::cakeImpact, 0.04), 12, 1);
    EXPECT_EQ(owl.model.state(), State::faceInCake);
    // The cake piece is hidden while the face is in the cake.
    EXPECT_FALSE(owl.model.cakePiece().isVisible());
    // 14 steps of 0.05 s make the 0.7 s face in cake.
    EXPECT_NEAR(stepsUntilLeaving(owl.model, State::faceInCake, 0.05), 14, 1);
    EXPECT_EQ(owl.model.state(), State::cakeOnHead);
    // The piece rests at the tuning's floor anchor {84, 4} with no velocity.
    EXPECT_EQ(owl.model.cakePiece(),
              (BananaOwlCakePiece{BananaOwlCakePiecePhase::landed, {84, 4}, {0, 0}}));
    // 20 s of steps.
    for (int i = 0; i < 400; ++i) owl.model.step(0.05);
    EXPECT_EQ(owl.model.state(), State::cakeOnHead) << "it waits for a click";
    // No ground beat is chosen anywhere in the smash beats.
    EXPECT_EQ(*owl.choices, 1);
}

TEST(BananaOwlModel, OnlyAnArmedPresentationCanBeSmashed) {
    Owl walker({Beat::walkRight});
    // Before its first step no beat has been chosen, so the owl is idle and has no cake up.
    EXPECT_FALSE(walker.model.friendReachedEdge()) << "idle";
    walker.model.step(0.05);
    ASSERT_EQ(walker.model.state(), State::walking);
    EXPECT_FALSE(walker.model.friendReachedEdge());
    // A fast pointer sweep is refused as well as an edge pass.
    EXPECT_FALSE(walker.model.fastPointerSweep());
    Owl owl({Beat::idleWithCake});
    // Grabbed before any step, so no beat has been chosen yet.
    owl.model.grab();
    EXPECT_FALSE(owl.model.friendReachedEdge()) << "grabbed";
    owl.model.release({0, 0});
    EXPECT_FALSE(owl.model.fastPointerSweep()) << "airborne";
    owl.model.land();
    EXPECT_FALSE(owl.model.friendReachedEdge()) << "landing";
    // Stand Still keeps a beat from being chosen once the landing ends, leaving the owl idle for
    // the click.
    owl.model.setStandStillEnabled(true);
    stepsUntilLeaving(owl.model, State::landing);
    ASSERT_TRUE(owl.model.poke());
    EXPECT_FALSE(owl.model.friendReachedEdge()) << "blink and smile";
}

TEST(BananaOwlModel, TheClickTable) {
    // The chooser only ever walks, but Stand Still below keeps the owl from walking.
    BananaOwlModel model({}, [] { return Beat::walkLeft; });
    model.setStandStillEnabled(true);
    EXPECT_TRUE(model.poke());
    EXPECT_EQ(model.state(), State::blinkSmile);
    EXPECT_FALSE(model.poke()) << "during the blink";
    // 0.45 s of blink and smile: nine steps of 0.05 s.
    EXPECT_NEAR(stepsUntilLeaving(model, State::blinkSmile), 9, 1);
    EXPECT_EQ(model.state(), State::idle);
    // The finished blink moves progress on to waiting for the cake.
    EXPECT_EQ(model.birthdayProgress(), Progress::awaitingCakePresent);
    EXPECT_TRUE(model.poke());
    EXPECT_EQ(model.state(), State::presentingCake);
    EXPECT_TRUE(model.isSmashArmed());
    EXPECT_FALSE(model.poke()) << "refused while presenting";
    EXPECT_EQ(model.state(), State::presentingCake);
    // Smashing the presented cake opens the rows of the table in which clicks are refused.
    ASSERT_TRUE(model.friendReachedEdge());
    EXPECT_FALSE(model.poke()) << "during the impact";
    stepsUntilLeaving(model, State::cakeImpact);
    EXPECT_FALSE(model.poke()) << "face in cake";
    stepsUntilLeaving(model, State::faceInCake);
    ASSERT_EQ(model.state(), State::cakeOnHead);
    // The click on a cake-covered owl cleans it and starts the table again from its first row.
    EXPECT_TRUE(model.poke()) << "a click cleans it";
    EXPECT_EQ(model.state(), State::idle);
    EXPECT_EQ(model.birthdayProgress(), Progress::awaitingBlinkSmile);
    EXPECT_FALSE(model.smashTriggered());
    EXPECT_FALSE(model.cakePiece().isVisible());
}

TEST(BananaOwlModel, AWalkAfterThePresentationKeepsItsProgressAndRefusesSmashAndClick) {
    Owl owl({Beat::idleWithCake, Beat::walkLeft});
    // The first choice brings out the cake.
    owl.model.step(0.05);
    // After 5 s the second choice, walkLeft, takes the cake down.
    stepsUntilLeaving(owl.model, State::presentingCake);
    ASSERT_EQ(owl.model.state(), State::walking);
    // The walk keeps the armed progress.
    EXPECT_EQ(owl.model.birthdayProgress(), Progress::cakeArmed);
    EXPECT_FALSE(owl.model.friendReachedEdge()) << "the cake is down while walking";
    // Turning Stand Still on stops the walk and leaves the owl idle.
    owl.model.setStandStillEnabled(true);
    ASSERT_EQ(owl.model.state(), State::idle);
    // The click table has no row for an idle owl whose cake is armed.
    EXPECT_FALSE(owl.model.poke()) << "an idle owl whose cake is armed";
    EXPECT_EQ(owl.model.state(), State::idle);
}

TEST(BananaOwlModel, GrabAndThrowResetTheSequence) {
    BananaOwlModel model;
    smashUnderStandStill(model);
    ASSERT_EQ(model.state(), State::cakeOnHead);
    // Only the sign counts: -3 faces left.
    model.faceToward(-3);
    EXPECT_EQ(model.facing(), -1);
    // A grab resets the sequence, faces right, hides the piece and runs in realtime.
    model.grab();
    EXPECT_EQ(model.state(), State::grabbed);
    EXPECT_EQ(model.facing(), 1) << "the reset faces it right";
    EXPECT_FALSE(model.cakePiece().isVisible());
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::realtime);
    model.faceToward(-1);
    // A throw with no horizontal speed keeps the facing set just before it.
    model.release({0, 300});
    EXPECT_EQ(model.facing(), -1) << "no horizontal speed keeps the facing";
    EXPECT_EQ(model.state(), State::airborne);
    EXPECT_TRUE(model.isAirborne());
    const DesktopPoint moved = model.step(0.05);
    // Gravity acts before the move: vy = 300 - 1700·0.05 = 215, so the step moves 215·0.05 =
    // 10.75.
    EXPECT_NEAR(moved.y, (300 - 1700 * 0.05) * 0.05, 1e-9);
    // A throw faces the way of its horizontal speed; each release replaces the flight velocity.
    model.release({-200, 0});
    EXPECT_EQ(model.facing(), -1);
    model.release({200, 0});
    EXPECT_EQ(model.facing(), 1);
    model.land();
    EXPECT_EQ(model.state(), State::landing);
    // Landing stops all motion.
    EXPECT_EQ(model.presentation(), (GlimmetPresentation{false, true, 1}));
    EXPECT_EQ(model.velocity(), (DesktopPoint{0, 0}));
    // About 0.35 s of landing, seven steps of 0.05 s.
    EXPECT_NEAR(stepsUntilLeaving(model, State::landing), 7, 1);
    EXPECT_EQ(model.state(), State::idle);
    // The end of the landing leaves the sequence at its start.
    EXPECT_EQ(model.birthdayProgress(), Progress::awaitingBlinkSmile);
}

TEST(BananaOwlModel, FlightDragCeilingAndContactImpulses) {
    BananaOwlModel model;
    model.setStandStillEnabled(true);
    // A push of size 10 is below the throw threshold; 16 throws a standing owl.
    model.applyContactImpulse({10, 0});
    EXPECT_EQ(model.state(), State::idle) << "a weak push is ignored";
    model.applyContactImpulse({16, 0});
    EXPECT_EQ(model.state(), State::airborne);
    EXPECT_EQ(model.velocity(), (DesktopPoint{16, 0}));
    // In flight any push, however small, becomes the new velocity.
    model.applyContactImpulse({-3, 50});
    EXPECT_EQ(model.velocity(), (DesktopPoint{-3, 50})) << "in flight the impulse replaces the velocity";
    model.release({100, 200});
    const DesktopPoint moved = model.step(0.05);
    // Drag keeps 0.98 of the horizontal speed per second, so one step keeps 0.98^0.05 of it before
    // moving.
    EXPECT_NEAR(moved.x, 100 * std::pow(0.98, 0.05) * 0.05, 1e-9);
    // Up is positive, so a rising owl loses its vertical speed at the ceiling.
    model.hitCeiling();
    EXPECT_EQ(model.velocity().y, 0);
    model.release({100, -200});
    model.hitCeiling();
    EXPECT_EQ(model.velocity().y, -200) << "only a rising owl stops at the ceiling";
    // A side edge stops the horizontal flight and leaves the facing as it is.
    model.hitHorizontalBoundary();
    EXPECT_EQ(model.velocity().x, 0) << "a side edge stops the flight without a bounce";
    EXPECT_EQ(model.facing(), 1);
    // Dropped from the magnet the owl falls from rest and stays airborne.
    model.dropFromMagnet();
    EXPECT_EQ(model.velocity(), (DesktopPoint{0, 0}));
    EXPECT_EQ(model.state(), State::airborne);
}

TEST(BananaOwlModel, WalksTurnAtASideEdgeAndLandDoesNothingOnTheFloor) {
    Owl owl({Beat::walkRight});
    // The chosen walk moves at once: 36 px/s · 0.05 s = 1.8 px right.
    const DesktopPoint first = owl.model.step(0.05);
    EXPECT_EQ(first, (DesktopPoint{0.05 * 36, 0})) << "the chosen walk moves in its first step";
    EXPECT_TRUE(owl.model.wantsGroundMotion());
    // A side edge turns a walking owl, so the next step moves 1.8 px left.
    owl.model.hitHorizontalBoundary();
    EXPECT_EQ(owl.model.facing(), -1);
    EXPECT_EQ(owl.model.step(0.05), (DesktopPoint{-0.05 * 36, 0}));
    EXPECT_EQ(owl.model.state(), State::walking);
    owl.model.land();
    EXPECT_EQ(owl.model.state(), State::walking) << "land() on a walking owl";
    BananaOwlModel idle({}, [] { return Beat::walkLeft; });
    idle.setStandStillEnabled(true);
    // land() on a standing owl leaves it standing.
    idle.land();
    EXPECT_EQ(idle.state(), State::idle);
    EXPECT_EQ(idle.presentation(), (GlimmetPresentation{false, true, 1}));
}

TEST(BananaOwlModel, WalkFramesCycleAndALargeStepCountsFiveHundredths) {
    Owl owl({Beat::walkLeft, Beat::idleWithCake});
    // The first step chooses walkLeft.
    owl.model.step(0.05);
    // Frames 0 to 3 each last two or three steps, wrapping to 0 after ten steps.
    const std::vector<int> expected{0, 0, 0, 1, 1, 2, 2, 2, 3, 3, 0};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(owl.model.walkFrame(), expected[i]) << i;
        owl.model.step(0.05);
    }
    // A 2.8 s walk with steps of 0.2 s counted as 0.05 s: at least 56 steps, as many as with 0.05 s.
    Owl slow({Beat::walkRight, Beat::idleWithCake});
    Owl fine({Beat::walkRight, Beat::idleWithCake});
    // A 0.2 s step counts as 0.05 s.
    slow.model.step(0.2);
    fine.model.step(0.05);
    const int slowSteps = stepsUntilLeaving(slow.model, State::walking, 0.2);
    // 2.8 s / 0.05 s = 56 counted steps.
    EXPECT_GE(slowSteps, 56);
    // Equal counts show that every long step counts as one short one.
    EXPECT_EQ(slowSteps, stepsUntilLeaving(fine.model, State::walking, 0.05));
    // After the walk the repeating idleWithCake beat brings out the cake, and the walk frame
    // resets.
    EXPECT_EQ(slow.model.state(), State::presentingCake);
    EXPECT_EQ(slow.model.walkFrame(), 0);
    // Negative or zero time moves nothing.
    EXPECT_EQ(slow.model.step(-1), (DesktopPoint{0, 0}));
    EXPECT_EQ(slow.model.step(0), (DesktopPoint{0, 0}));
}

TEST(BananaOwlModel, StandStillStopsAWalkAtOnceAndHoldsTheIdleOwl) {
    Owl owl({Beat::walkLeft});
    owl.model.step(0.05);
    ASSERT_EQ(owl.model.state(), State::walking);
    owl.model.setStandStillEnabled(true);
    EXPECT_EQ(owl.model.state(), State::idle);
    EXPECT_FALSE(owl.model.wantsGroundMotion());
    // Turning it on again changes nothing.
    owl.model.setStandStillEnabled(true);
    EXPECT_EQ(owl.model.state(), State::idle);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(owl.model.step(0.05), (DesktopPoint{0, 0}));
    EXPECT_EQ(*owl.choices, 1) << "no ground beat is chosen while standing still";
    // A presentation that ends under Stand Still keeps the cake up.
    BananaOwlModel cake({}, [] { return Beat::walkLeft; });
    cake.setStandStillEnabled(true);
    // With Stand Still on, the first click starts the blink.
    cake.poke();
    stepsUntilLeaving(cake, State::blinkSmile);
    // The click after the blink brings out the cake.
    cake.poke();
    // 10 s, twice the 5 s period, and no choice takes the cake down.
    for (int i = 0; i < 200; ++i) cake.step(0.05);
    EXPECT_TRUE(cake.isSmashArmed());
}

TEST(BananaOwlModel, TheStatesTheModelNeverEntersStillSettleAndClean) {
    // Reached only through the cake-covered click table: a cake-covered owl cleans at once.
    BananaOwlModel model;
    smashUnderStandStill(model);
    ASSERT_EQ(model.state(), State::cakeOnHead);
    // An owl with cake on its head is idle, waiting for a click.
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::idle);
    EXPECT_EQ(model.presentation(), (GlimmetPresentation{false, false, 0}));
    // Resetting the sequence cleans the owl straight back to idle.
    model.resetBirthdaySequence();
    EXPECT_EQ(model.state(), State::idle);
    EXPECT_FALSE(model.cakePiece().isVisible());
}

}  // namespace
}  // namespace glimmets
