// The Monkey's banana hunt: the guards of its phase operations, the pick's two beats, the click taken up
// once, the fall and the sulk, what a grab clears, the body's flight and landing, and the blink that
// stands still while it hunts.

#include "Characters/Monkey/MonkeyModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace glimmets {
namespace {

using Kind = MonkeyHuntPhase::Kind;
using Corner = MonkeyPerchCorner;

// A Monkey facing right whose eyes stay open 3 s between blinks.
MonkeyModel monkey() { return MonkeyModel({}, [] { return 1.0; }, [] { return 3.0; }); }

// Moves a fresh Monkey into the requested body state. Flying comes from a release with upward
// speed. Landing comes from a release with no speed followed by a landing.
void bring(MonkeyModel& m, MonkeyState state) {
    switch (state) {
    case MonkeyState::idle: return;
    case MonkeyState::grabbed: m.grab(); return;
    case MonkeyState::flying: m.release({0, 100}); return;
    case MonkeyState::landing:
        m.release({});
        m.land();
        return;
    }
}

// An idle Monkey eating in the corner.
MonkeyModel eating(Corner corner = Corner::topRight) {
    // Each journey step is refused without a banana, so the snack journey, which hands one over,
    // must come first. Every step names the same corner.
    MonkeyModel m = monkey();
    m.beginSnackJourney(corner);
    m.beginClimbing(corner);
    m.beginPerching(corner);
    m.beginEating(corner);
    return m;
}

TEST(MonkeyModel, ANewMonkeyStandsIdleWithoutHuntOrBananaAndPresentsSettled) {
    MonkeyModel m = monkey();
    EXPECT_EQ(m.state(), MonkeyState::idle);
    EXPECT_EQ(m.huntPhase(), MonkeyHuntPhase::none());
    EXPECT_FALSE(m.hasBanana());
    EXPECT_FALSE(m.eyesClosed());
    EXPECT_EQ(m.bananaPresentation(), MonkeyBananaPresentation::none());
    EXPECT_EQ(m.speechBubble(), MonkeySpeechBubbleState::none);
    // The new Monkey's presentation must equal the brace-initialised value {false, true, 1}.
    EXPECT_EQ(m.presentation(), (GlimmetPresentation{false, true, 1}));
    EXPECT_EQ(m.simulationActivityClass(), GlimmetActivityClass::idle);
    // The second constructor argument supplies the facing. Its sign decides, so −0.3 faces left.
    EXPECT_EQ(MonkeyModel({}, [] { return -0.3; }).facing(), -1);
    // Without that argument, the facing must still come out as exactly 1 or −1 on every
    // construction.
    for (int i = 0; i < 20; ++i) {
        const double facing = MonkeyModel().facing();
        EXPECT_TRUE(facing == 1 || facing == -1);
    }
}

// While grabbed, flying or landing, or while carrying a banana, the request to seek a tree is
// ignored. From any other phase, even descending, it takes over, reserves the named tree and makes
// the hunt active.
TEST(MonkeyModel, SeekingATreeIsRefusedWhileBusyOrHoldingABananaAndReplacesAnyPhaseOtherwise) {
    for (MonkeyState state : {MonkeyState::grabbed, MonkeyState::flying, MonkeyState::landing}) {
        MonkeyModel m = monkey();
        bring(m, state);
        m.beginSeekingTree("tree-1");
        EXPECT_EQ(m.huntPhase().kind, Kind::none) << static_cast<int>(state);
    }
    MonkeyModel holding = monkey();
    holding.beginSnackJourney(Corner::topLeft);
    holding.beginSeekingTree("tree-1");
    EXPECT_EQ(holding.huntPhase().kind, Kind::walkingToEdge);

    MonkeyModel m = monkey();
    m.beginDescending(Corner::topLeft);
    m.beginSeekingTree("tree-2");
    EXPECT_EQ(m.huntPhase(), MonkeyHuntPhase::atTree(Kind::seekingTree, "tree-2"));
    ASSERT_NE(m.reservedTreeId(), nullptr);
    EXPECT_EQ(*m.reservedTreeId(), "tree-2");
    EXPECT_TRUE(m.isSeekingTree());
    EXPECT_EQ(m.simulationActivityClass(), GlimmetActivityClass::active);
    m.beginWalkingToTree("tree-2");
    EXPECT_TRUE(m.wantsGroundMotion());
}

// Picking is accepted even while the banana journey is under way and replaces that phase.
// Climbing, perching and eating are each refused without a banana.
TEST(MonkeyModel, PickingIsAcceptedWithABananaButTheJourneyStepsNeedOne) {
    MonkeyModel m = monkey();
    m.beginSnackJourney(Corner::topLeft);
    m.beginPickingBanana("tree-1");
    EXPECT_EQ(m.huntPhase(), MonkeyHuntPhase::atTree(Kind::pickingBanana, "tree-1", MonkeyPickBeat::reach));

    MonkeyModel empty = monkey();
    empty.beginClimbing(Corner::topLeft);
    empty.beginPerching(Corner::topLeft);
    empty.beginEating(Corner::topLeft);
    EXPECT_EQ(empty.huntPhase().kind, Kind::none);
}

// The reach beat becomes the take beat on the seventh 0.05 s step, at 0.35 s.
TEST(MonkeyModel, ThePickTurnsReachIntoTakeAtTheSeventhStepAndTakesTheBananaAtTheNinthAfterIt) {
    MonkeyModel m = monkey();
    m.beginPickingBanana("tree-1");
    std::vector<int> answers;
    int calls = 0;
    while (m.huntPhase().kind == Kind::pickingBanana && m.huntPhase().beat == MonkeyPickBeat::reach) {
        EXPECT_FALSE(m.advancePickBeat(0.05));
        ++calls;
    }
    EXPECT_EQ(calls, 7);
    calls = 0;
    bool taken = false;
    // advancePickBeat returns true only on the step that completes the take and hands over the
    // banana.
    while (!taken) {
        taken = m.advancePickBeat(0.05);
        ++calls;
        if (!taken) {
            EXPECT_EQ(m.huntPhase().beat, MonkeyPickBeat::take);
        }
    }
    // The take beat needs 0.4 s. Eight floating-point additions of 0.05 come out just below 0.4,
    // so the ninth step is the one that finishes.
    EXPECT_EQ(calls, 9) << "eight steps of 0.05 add up to just under 0.4";
    EXPECT_EQ(m.huntPhase().kind, Kind::none);
    EXPECT_TRUE(m.hasBanana());
    EXPECT_FALSE(m.advancePickBeat(0.05)) << "only while picking";

    // A long step counts as 0.05, a negative one as nothing.
    MonkeyModel clamped = monkey();
    clamped.beginPickingBanana("tree-1");
    // Each 0.2 step counts as 0.05, so six of them make 0.3 s and −1 adds nothing. The reach beat
    // is still running until the next step reaches 0.35.
    for (int i = 0; i < 6; ++i) clamped.advancePickBeat(0.2);
    clamped.advancePickBeat(-1);
    EXPECT_EQ(clamped.huntPhase().beat, MonkeyPickBeat::reach);
    clamped.advancePickBeat(0.2);
    EXPECT_EQ(clamped.huntPhase().beat, MonkeyPickBeat::take);
}

// The journey's ground part (walking to the edge) asks for ground motion; climbing ends that. Only
// once eating does the Monkey take banana clicks, and it counts as active throughout.
TEST(MonkeyModel, TheSnackJourneyCarriesTheBananaUpToTheCorner) {
    MonkeyModel m = monkey();
    m.beginSnackJourney(Corner::topRight);
    EXPECT_TRUE(m.hasBanana());
    EXPECT_EQ(m.bananaPresentation(), MonkeyBananaPresentation::attached());
    EXPECT_TRUE(m.wantsGroundMotion());
    EXPECT_EQ(m.selectedCorner(), Corner::topRight);
    EXPECT_EQ(m.reservedTreeId(), nullptr);
    m.beginClimbing(Corner::topRight);
    EXPECT_FALSE(m.wantsGroundMotion());
    m.beginPerching(Corner::topRight);
    EXPECT_TRUE(m.isPerched());
    m.beginEating(Corner::topRight);
    EXPECT_TRUE(m.isEating());
    EXPECT_TRUE(m.acceptsBananaClicks());
    EXPECT_EQ(m.simulationActivityClass(), GlimmetActivityClass::active);
}

// A click is recorded only while eating. It takes effect when consumed, and only once: the banana
// leaves the Monkey, the reaction session count becomes 1 and the phase turns into a reaction at
// the same corner.
TEST(MonkeyModel, AClickWhileEatingIsConsumedOnceAndTheBananaFallsThenItSulksThenAwaitsDescent) {
    MonkeyModel idle = monkey();
    idle.requestBananaInterrupt();
    EXPECT_FALSE(idle.bananaInterruptRequested()) << "only while eating";

    MonkeyModel m = eating(Corner::topLeft);
    EXPECT_FALSE(m.consumeBananaInterruptIfNeeded()) << "nothing pending";
    m.requestBananaInterrupt();
    ASSERT_TRUE(m.bananaInterruptRequested());
    EXPECT_TRUE(m.consumeBananaInterruptIfNeeded());
    EXPECT_FALSE(m.consumeBananaInterruptIfNeeded());
    EXPECT_EQ(m.reactionSessionID(), 1u);
    EXPECT_FALSE(m.hasBanana());
    EXPECT_FALSE(m.bananaInterruptRequested());
    EXPECT_EQ(m.bananaPresentation(), MonkeyBananaPresentation::falling(0));
    EXPECT_EQ(m.huntPhase(), MonkeyHuntPhase::onJourney(Kind::reacting, Corner::topLeft));

    // The fall rises linearly; the step that reaches 0.95 s ends it and shows the bubble.
    double elapsed = 0;
    // The falling banana's progress is elapsed time / 0.95. The step that reaches 0.95 s clears
    // the banana and raises the speech bubble.
    while (m.huntPhase().stage == MonkeyReactionStage::fallingBanana) {
        ASSERT_TRUE(m.advanceReaction(0.05));
        elapsed += 0.05;
        if (m.huntPhase().stage == MonkeyReactionStage::fallingBanana) {
            EXPECT_NEAR(m.bananaPresentation().progress, elapsed / 0.95, 1e-9);
            EXPECT_EQ(m.speechBubble(), MonkeySpeechBubbleState::none);
        }
    }
    // The 0.051 tolerance allows the summed steps to land one step either side of 0.95 through
    // rounding.
    EXPECT_NEAR(elapsed, 0.95, 0.051);
    EXPECT_EQ(m.bananaPresentation(), MonkeyBananaPresentation::none());
    EXPECT_EQ(m.speechBubble(), MonkeySpeechBubbleState::myBuhnana);
    EXPECT_EQ(m.selectedCorner(), Corner::topLeft);

    int sulkSteps = 0;
    // The sulk lasts about 2 s. The reaction then ends in waiting for the descent, and the bubble
    // goes away.
    while (m.isReacting()) {
        m.advanceReaction(0.05);
        ++sulkSteps;
    }
    EXPECT_NEAR(sulkSteps * 0.05, 2.0, 0.051);
    EXPECT_EQ(m.speechBubble(), MonkeySpeechBubbleState::none);
    EXPECT_EQ(m.huntPhase(), MonkeyHuntPhase::onJourney(Kind::awaitingDescent, Corner::topLeft));
    EXPECT_FALSE(m.advanceReaction(0.05)) << "only while reacting";

    m.beginDescending(Corner::topLeft);
    EXPECT_TRUE(m.isDescending());
    // Finishing the descent clears the phase and leaves no banana, so a new tree hunt is accepted
    // straight away.
    m.finishDescentRecovery();
    EXPECT_EQ(m.huntPhase().kind, Kind::none);
    EXPECT_FALSE(m.hasBanana());
    m.beginSeekingTree("tree-1");
    EXPECT_TRUE(m.isSeekingTree()) << "free to hunt again at once";
}

// A pending click is still consumed after a release into flight. Ending the descent has no effect
// unless the Monkey is descending.
TEST(MonkeyModel, APendingClickIsConsumedEvenInFlightAndTheDescentEndsOnlyFromDescending) {
    MonkeyModel m = eating();
    m.requestBananaInterrupt();
    m.release({0, 200});
    EXPECT_TRUE(m.consumeBananaInterruptIfNeeded());

    MonkeyModel perched = eating();
    perched.finishDescentRecovery();
    EXPECT_TRUE(perched.isEating());
    EXPECT_TRUE(perched.hasBanana());
}

// cancelHunt clears only the tree-side phases; the corner journey and a running reaction survive
// it.
TEST(MonkeyModel, CancellingTheHuntLeavesTheJourneyAndTheReactionAlone) {
    MonkeyModel reacting = eating();
    reacting.requestBananaInterrupt();
    reacting.consumeBananaInterruptIfNeeded();
    reacting.cancelHunt();
    EXPECT_TRUE(reacting.isReacting());
    MonkeyModel journey = eating();
    journey.cancelHunt();
    EXPECT_TRUE(journey.isEating());
    MonkeyModel atTree = monkey();
    atTree.beginWalkingToTree("tree-1");
    atTree.cancelHunt();
    EXPECT_EQ(atTree.huntPhase().kind, Kind::none);
}

// Five setups are each grabbed: eating with a click pending, the banana falling, sulking,
// descending and picking. Each must lose its phase, its banana, its bubble and its pending click.
// Each must then run in real time with the grabbed presentation.
TEST(MonkeyModel, AGrabClearsHuntBananaBubbleAndRequestInEveryPhase) {
    std::vector<MonkeyModel> cases;
    cases.push_back(eating());
    cases.back().requestBananaInterrupt();
    MonkeyModel falling = eating();
    falling.requestBananaInterrupt();
    falling.consumeBananaInterruptIfNeeded();
    cases.push_back(falling);
    MonkeyModel sulking = falling;
    while (sulking.speechBubble() == MonkeySpeechBubbleState::none) sulking.advanceReaction(0.05);
    cases.push_back(sulking);
    MonkeyModel descending = eating();
    descending.beginDescending(Corner::topRight);
    cases.push_back(descending);
    MonkeyModel picking = monkey();
    picking.beginPickingBanana("tree-1");
    cases.push_back(picking);
    for (MonkeyModel& m : cases) {
        m.grab();
        EXPECT_EQ(m.state(), MonkeyState::grabbed);
        EXPECT_EQ(m.huntPhase().kind, Kind::none);
        EXPECT_FALSE(m.hasBanana());
        EXPECT_EQ(m.bananaPresentation(), MonkeyBananaPresentation::none());
        EXPECT_EQ(m.speechBubble(), MonkeySpeechBubbleState::none);
        EXPECT_FALSE(m.bananaInterruptRequested());
        EXPECT_EQ(m.simulationActivityClass(), GlimmetActivityClass::realtime);
        EXPECT_EQ(m.presentation(), (GlimmetPresentation{false, false, 0}));
    }
}

// A release turns the Monkey only when the horizontal speed is greater than 24. Exactly ±24 keeps
// the old facing. The hunt phase survives the flight.
TEST(MonkeyModel, AReleaseTurnsItOnlyAboveTwentyFourPointsPerSecondAndLeavesThePhase) {
    struct Case {
        double dx;
        double facing;
    };
    for (const Case& c : {Case{-24, 1}, Case{-24.1, -1}, Case{24, 1}, Case{0, 1}}) {
        MonkeyModel m = eating();
        m.release({c.dx, 0});
        EXPECT_EQ(m.facing(), c.facing) << c.dx;
        EXPECT_EQ(m.state(), MonkeyState::flying);
        EXPECT_TRUE(m.isEating()) << "the phase stays";
    }
    MonkeyModel left({}, [] { return -1.0; });
    left.release({24.1, 0});
    EXPECT_EQ(left.facing(), 1);
}

// A resting Monkey needs an impulse of length 16 to take off. Once it flies, any impulse replaces
// the velocity, but −3 is too slow to turn it. After landing, −30 both relaunches it and turns it.
TEST(MonkeyModel, ContactImpulsesSendItFlyingFromSixteenAndReplaceAFlightsVelocity) {
    MonkeyModel m = monkey();
    m.applyContactImpulse({15.9, 0});
    EXPECT_EQ(m.state(), MonkeyState::idle);
    m.applyContactImpulse({0, 16});
    EXPECT_EQ(m.state(), MonkeyState::flying);
    EXPECT_EQ(m.velocity(), (DesktopPoint{0, 16}));
    m.applyContactImpulse({-3, 1});
    EXPECT_EQ(m.velocity(), (DesktopPoint{-3, 1}));
    EXPECT_EQ(m.facing(), 1) << "too slow to turn";
    m.land();
    m.applyContactImpulse({-30, 0});
    EXPECT_EQ(m.facing(), -1);
}

// Flight applies gravity −1700 to y with no drag there: 200 − 85 = 115. Only x takes the drag
// factor 0.98^dt. A side wall reverses x and keeps 30 % of it, the ceiling zeroes y, and a landing
// stops it.
TEST(MonkeyModel, FlightFallsWithDragBouncesOffSidesStopsAtTheCeilingAndSettlesAfterLanding) {
    MonkeyModel m = monkey();
    m.release({100, 200});
    const DesktopPoint moved = m.step(0.05);
    EXPECT_NEAR(m.velocity().y, 200 - 1700 * 0.05, 1e-9);
    EXPECT_NEAR(m.velocity().x, 100 * std::pow(0.98, 0.05), 1e-9);
    EXPECT_NEAR(moved.y, m.velocity().y * 0.05, 1e-9);
    m.hitHorizontalBoundary();
    EXPECT_NEAR(m.velocity().x, -0.3 * 100 * std::pow(0.98, 0.05), 1e-9);
    m.hitCeiling();
    EXPECT_EQ(m.velocity().y, 0);
    m.land();
    EXPECT_EQ(m.state(), MonkeyState::landing);
    EXPECT_EQ(m.velocity(), (DesktopPoint{}));
    // The 0.1 step is capped at 0.05, so the 0.35 s landing is 0.05/0.35 ≈ 0.143 done. Six more
    // 0.05 steps reach 0.35 s and return it to idle with the progress reset.
    m.step(0.1);
    EXPECT_NEAR(m.landingProgress(), 0.05 / 0.35, 1e-9);
    EXPECT_NEAR(m.presentation().landingProgress, 0.05 / 0.35, 1e-9);
    for (int i = 0; i < 6; ++i) m.step(0.05);
    EXPECT_EQ(m.state(), MonkeyState::idle);
    EXPECT_EQ(m.landingProgress(), 0);
    EXPECT_EQ(m.step(0), (DesktopPoint{}));
}

TEST(MonkeyModel, ItBlinksOnlyWithoutAHuntAndTheBlinkStandsStillWhileItHunts) {
    MonkeyModel m = monkey();
    // 61 × 0.05 = 3.05 s, just past the 3 s the helper's blink timer gives between blinks.
    for (int i = 0; i < 61; ++i) m.step(0.05);
    EXPECT_TRUE(m.eyesClosed()) << "closed 3 s into the idle";
    m.beginSeekingTree("tree-1");
    for (int i = 0; i < 20; ++i) m.step(0.05);
    EXPECT_TRUE(m.eyesClosed()) << "kept while seeking";
    // Seeking keeps the blink state; walking to the tree opens the eyes. The blink timer then
    // stays frozen, so 5 more seconds never close them.
    m.beginWalkingToTree("tree-1");
    EXPECT_FALSE(m.eyesClosed()) << "walking opens the eyes";
    for (int i = 0; i < 100; ++i) m.step(0.05);
    EXPECT_FALSE(m.eyesClosed()) << "the blink stands still";
}

// On the second argument, topRight faces 1 and topLeft faces −1; true reverses both. faceToward
// ignores a value of 0.001 and turns on 0.0011.
TEST(MonkeyModel, FacingFollowsTheCornerAndTheDrag) {
    MonkeyModel m = monkey();
    m.faceForCorner(Corner::topRight, false);
    EXPECT_EQ(m.facing(), 1);
    m.faceForCorner(Corner::topRight, true);
    EXPECT_EQ(m.facing(), -1);
    m.faceForCorner(Corner::topLeft, true);
    EXPECT_EQ(m.facing(), 1);
    m.faceForCorner(Corner::topLeft, false);
    EXPECT_EQ(m.facing(), -1);
    m.faceToward(0.001);
    EXPECT_EQ(m.facing(), -1);
    m.faceToward(0.0011);
    EXPECT_EQ(m.facing(), 1);
}

}  // namespace
}  // namespace glimmets
