// The Clown's model: the balloon and the sad pose, his idle beats and walks, handling and flight, control by
// a coordinator, the prank phases with their cooldown, and the reset when he is put away.

#include "Characters/Circus/CircusActivityLog.h"
#include "Characters/Circus/ClownModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace glimmets {
namespace {

using Kind = CircusActivityEvent::Kind;

// A Clown whose idle beats never come unless asked for, with a fixed gap and unit draw.
ClownModel calmClown(ClownModel::PersonalityChooser choose = [] { return std::nullopt; }, double gap = 5) {
    // The gap is captured by copy, so each model keeps the gap it was built with; the chooser is
    // moved into the model.
    return ClownModel({}, ClownHandAnchor::compactDefault, std::move(choose), [gap] { return gap; }, [] { return 0.5; });
}

// A floor playfield 1000 × 600 with the Clown's 104 × 80 panel at x, y.
GlimmetRoamingContext contextAt(double x, double y = 0, bool locksToFloor = true) {
    // With x = 100 the panel spans 100 to 204, putting the feet at (152, 0), the point the walk
    // and arrival cases measure from.
    return {{0, 0, 1000, 600}, {x, y}, {104, 80}, locksToFloor};
}

void stepFor(ClownModel& clown, double seconds, double dt = 0.05) {
    // Rounding the step count keeps a quotient such as 1.45 / 0.05, which may fall just short of
    // 29 in floating point, from losing a step.
    const int steps = static_cast<int>(std::lround(seconds / dt));
    for (int i = 0; i < steps; ++i) clown.step(dt);
}

// The log is read through the class rather than through a model, so it is shared; each case resets
// it just before the call it checks.
std::vector<Kind> loggedKinds() {
    std::vector<Kind> kinds;
    for (const auto& event : CircusActivityLog::recordedEvents()) kinds.push_back(event.kind);
    return kinds;
}

// A Clown brought into the given state the way the host and the user would.
ClownModel clownIn(ClownState state) {
    ClownModel clown = calmClown();
    clown.updateRoamingContext(contextAt(100));
    switch (state) {
    case ClownState::idle: break;
    case ClownState::blink: clown.beginBlink(); break;
    case ClownState::walking: clown.beginDirectedWalk({600, 0}); break;
    case ClownState::sad: clown.registerClickIntent(); break;
    // 1.45 s after the click is past the sad pose, which ends between 1.35 s and 1.45 s.
    case ClownState::recovering:
        clown.registerClickIntent();
        stepFor(clown, 1.45);
        break;
    case ClownState::grabbed: clown.grab(); break;
    case ClownState::controlled: clown.enterInteractionControlled(); break;
    // The upward throw of 100 leaves him airborne, since nothing here lands him.
    case ClownState::airborne: clown.release({0, 100}); break;
    case ClownState::landing:
        clown.release({0, 100});
        clown.land();
        break;
    }
    // Fails at once if a route stops reaching the state it was asked for, so the later checks
    // never run against the wrong state.
    EXPECT_EQ(clown.state(), state);
    return clown;
}

// The nine states the click and presentation tables go through, each one reachable by clownIn.
const std::vector<ClownState> allStates{ClownState::idle,     ClownState::blink,      ClownState::walking,
                                        ClownState::sad,      ClownState::recovering, ClownState::grabbed,
                                        ClownState::controlled, ClownState::airborne, ClownState::landing};

TEST(ClownModel, AClickLetsTheBalloonGoOnlyFromACalmClownHoldingIt) {
    for (const ClownState state : allStates) {
        SCOPED_TRACE(static_cast<int>(state));
        ClownModel clown = clownIn(state);
        // The log is reset after clownIn because reaching the sad or recovering state itself logs
        // a release.
        CircusActivityLog::reset();
        const ClownPresentation before = clown.stagePresentation();
        const bool calm = state == ClownState::idle || state == ClownState::blink || state == ClownState::walking;
        const bool held = clown.balloonStatus() == ClownBalloonStatus::held;
        // Every calm route of clownIn leaves him holding the balloon, so here the expected value
        // equals calm; the held term matters for the gone-balloon case below.
        EXPECT_EQ(clown.registerClickIntent(), calm && held);
        if (calm) {
            EXPECT_EQ(clown.state(), ClownState::sad);
            EXPECT_EQ(clown.balloonStatus(), ClownBalloonStatus::released);
            // The click clears any walk target, so a walking Clown stops to be sad.
            EXPECT_FALSE(clown.walkTarget());
            EXPECT_EQ(loggedKinds(), std::vector<Kind>{Kind::balloonReleased});
        } else {
            EXPECT_EQ(clown.stagePresentation(), before);
            EXPECT_TRUE(loggedKinds().empty());
        }
    }
    // A calm Clown whose balloon is gone has nothing to let go.
    ClownModel clown = clownIn(ClownState::recovering);
    // 0.65 s more of recovering returns him to idle with the balloon gone: calm, but with nothing
    // to let go.
    stepFor(clown, 0.65);
    ASSERT_EQ(clown.state(), ClownState::idle);
    ASSERT_EQ(clown.balloonStatus(), ClownBalloonStatus::gone);
    EXPECT_FALSE(clown.registerClickIntent());
    EXPECT_EQ(clown.state(), ClownState::idle);
}

TEST(ClownModel, AfterTheClickHeIsSadForTheSadPoseThenRecoversWithTheBalloonGone) {
    // After the click he is still sad at 1.35 s and recovering by 1.45 s, when the balloon turns
    // gone. He is still recovering at 1.95 s and idle by 2.10 s.
    ClownModel clown = calmClown();
    ASSERT_TRUE(clown.registerClickIntent());
    stepFor(clown, 1.35);
    EXPECT_EQ(clown.state(), ClownState::sad);
    EXPECT_EQ(clown.balloonStatus(), ClownBalloonStatus::released);
    stepFor(clown, 0.1);
    EXPECT_EQ(clown.state(), ClownState::recovering);
    EXPECT_EQ(clown.balloonStatus(), ClownBalloonStatus::gone);
    stepFor(clown, 0.5);
    EXPECT_EQ(clown.state(), ClownState::recovering);
    stepFor(clown, 0.15);
    EXPECT_EQ(clown.state(), ClownState::idle);
    EXPECT_EQ(clown.balloonStatus(), ClownBalloonStatus::gone);
}

TEST(ClownModel, AReturnedBalloonEndsTheSadPoseAtOnceAndIsRefusedWhereItDoesNotFit) {
    struct Case {
        const char* name;
        std::function<ClownModel()> make;
        bool accepted;
        ClownState after;
    };
    // Among these rows the balloon is taken only while it is away and he is sad, recovering or
    // landing. Sad and recovering end at once in idle, while landing carries on.
    const std::vector<Case> cases{
        {"sad", [] { return clownIn(ClownState::sad); }, true, ClownState::idle},
        {"recovering", [] { return clownIn(ClownState::recovering); }, true, ClownState::idle},
        {"landing with it gone",
         [] {
             // A recovering Clown who is thrown and lands gives a landing Clown whose balloon is
             // already gone.
             ClownModel c = clownIn(ClownState::recovering);
             c.release({0, 10});
             c.land();
             return c;
         },
         true, ClownState::landing},
        {"holding it", [] { return clownIn(ClownState::idle); }, false, ClownState::idle},
        {"in a prank",
         [] {
             // Starting a prank hide ends the sad pose in idle, and a Clown in a prank refuses the
             // balloon.
             ClownModel c = clownIn(ClownState::sad);
             c.beginPrankHide();
             return c;
         },
         false, ClownState::idle},
        {"grabbed",
         [] {
             ClownModel c = clownIn(ClownState::sad);
             c.grab();
             return c;
         },
         false, ClownState::grabbed},
        {"controlled",
         [] {
             ClownModel c = clownIn(ClownState::sad);
             c.enterInteractionControlled();
             return c;
         },
         false, ClownState::controlled},
        {"airborne",
         [] {
             ClownModel c = clownIn(ClownState::sad);
             c.release({10, 10});
             return c;
         },
         false, ClownState::airborne},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClownModel clown = c.make();
        const ClownBalloonStatus before = clown.balloonStatus();
        CircusActivityLog::reset();
        // An accepted balloon becomes held and logs one balloonReturned; a refused one keeps its
        // status and logs nothing.
        EXPECT_EQ(clown.acceptReturnedBalloon(), c.accepted);
        EXPECT_EQ(clown.state(), c.after);
        EXPECT_EQ(clown.balloonStatus(), c.accepted ? ClownBalloonStatus::held : before);
        EXPECT_EQ(loggedKinds(), c.accepted ? std::vector<Kind>{Kind::balloonReturned} : std::vector<Kind>{});
    }
}

TEST(ClownModel, IdleBeatsComeAfterTheGapUnlessStandStillIsOn) {
    int asked = 0;
    ClownModel clown = calmClown([&asked] {
        ++asked;
        return std::optional(ClownPersonalityChoice::blink);
    });
    // Under Stand Still no beat comes in 20 s, and the chooser is never even asked.
    clown.setStandStillEnabled(true);
    stepFor(clown, 20);
    EXPECT_EQ(clown.state(), ClownState::idle);
    EXPECT_EQ(asked, 0);

    clown.setStandStillEnabled(false);
    // The 20 s under Stand Still do not count toward the 5 s gap. 4.9 s later he is still idle,
    // and by 5.05 s the chooser has been asked once and he blinks.
    stepFor(clown, 4.9);
    EXPECT_EQ(clown.state(), ClownState::idle);
    stepFor(clown, 0.15);
    EXPECT_EQ(clown.state(), ClownState::blink);
    EXPECT_EQ(asked, 1);
    // The blink is over within 0.55 s.
    stepFor(clown, 0.55);
    EXPECT_EQ(clown.state(), ClownState::idle);

    ClownModel blinking = calmClown();
    ASSERT_TRUE(blinking.beginBlink());
    EXPECT_FALSE(blinking.beginBlink()) << "only from idle";
    stepFor(blinking, 0.25);
    // After 0.25 s the blink is half done, so it lasts 0.5 s; a walk reports no authored progress.
    EXPECT_NEAR(blinking.authoredProgress(), 0.5, 1e-9);
    EXPECT_EQ(clownIn(ClownState::walking).authoredProgress(), 0);
}

TEST(ClownModel, AWanderBeatWalksToAWaypointOnTheFloorWithoutAContextNothingStarts) {
    ClownModel clown = calmClown([] { return std::optional(ClownPersonalityChoice::wander); }, 1);
    // With no roaming context a wander has nowhere to go, so he stays idle.
    stepFor(clown, 2);
    EXPECT_EQ(clown.state(), ClownState::idle) << "no roaming context, no wander";
    clown.updateRoamingContext(contextAt(100));
    stepFor(clown, 1.05);
    ASSERT_EQ(clown.state(), ClownState::walking);
    ASSERT_TRUE(clown.walkTarget());
    // The waypoint lies on the floor at y 0, since this context locks him to the floor.
    EXPECT_DOUBLE_EQ(clown.walkTarget()->y, 0);
    EXPECT_TRUE(clown.wantsGroundMotion());
    // Turning on Stand Still ends the walk at once, without waiting for a step.
    clown.setStandStillEnabled(true);
    EXPECT_EQ(clown.state(), ClownState::idle);
    EXPECT_FALSE(clown.wantsGroundMotion());
}

TEST(ClownModel, StandStillStopsAWalkAndADirectedWalkFindsItOnAtTheNextStep) {
    ClownModel clown = clownIn(ClownState::walking);
    clown.setStandStillEnabled(true);
    EXPECT_EQ(clown.state(), ClownState::idle);
    EXPECT_FALSE(clown.walkTarget());

    // A directed walk can still begin while Stand Still is on, but the next step moves nothing and
    // returns him to idle.
    clown.beginDirectedWalk({600, 0});
    EXPECT_EQ(clown.state(), ClownState::walking);
    EXPECT_EQ(clown.step(0.05), (DesktopPoint{}));
    EXPECT_EQ(clown.state(), ClownState::idle);

    // A prank approach takes Stand Still off.
    EXPECT_TRUE(clown.beginPrankApproach());
    EXPECT_FALSE(clown.isStandStillEnabled());
    EXPECT_EQ(clown.prankPhase(), ClownPrankPhase::approachingTarget);
}

TEST(ClownModel, ADirectedWalkMovesTowardItsPointAndNeverOvershoots) {
    struct Case {
        const char* name;
        DesktopPoint target;
        bool locksToFloor;
        DesktopPoint displacement;
        ClownState after;
    };
    // Feet at (152, 0); 38 pt/s for 0.05 s is 1.9 points.
    const std::vector<Case> cases{
        {"far to the right", {600, 0}, true, {1.9, 0}, ClownState::walking},
        {"far to the left", {0, 0}, true, {-1.9, 0}, ClownState::walking},
        {"one point away", {153, 0}, true, {1, 0}, ClownState::idle},
        {"above, floor lock: sideways only", {600, 300}, true, {1.9, 0}, ClownState::walking},
        {"close sideways but 20 above: arrival takes the full difference", {160, 20}, true, {1.9, 0}, ClownState::walking},
        {"within 14 overall", {160, 10}, true, {1.9, 0}, ClownState::idle},
        {"free mover, straight up", {152, 300}, false, {0, 1.9}, ClownState::walking},
    };
    // A target one point away is reached in exactly one point, not 1.9. The floor lock drops the
    // vertical part, so (600, 300) moves him only sideways. (160, 20) is about 21.5 from the feet,
    // beyond 14, so he walks on; (160, 10), about 12.8 away, ends the walk after the step.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClownModel clown = calmClown();
        clown.updateRoamingContext(contextAt(100, 0, c.locksToFloor));
        clown.beginDirectedWalk(c.target);
        EXPECT_EQ(*clown.walkTarget(), c.target);
        const DesktopPoint moved = clown.step(0.05);
        EXPECT_NEAR(moved.x, c.displacement.x, 1e-9);
        EXPECT_NEAR(moved.y, c.displacement.y, 1e-9);
        // lastStepHorizontalDelta holds the sideways part of the last step's displacement.
        EXPECT_NEAR(clown.lastStepHorizontalDelta(), c.displacement.x, 1e-9);
        EXPECT_EQ(clown.state(), c.after);
    }
}

TEST(ClownModel, ArrivalAtTheWalkTargetMeasuresFromTheFeet) {
    ClownModel clown = calmClown();
    clown.beginDirectedWalk({160, 10});
    // Without a roaming context the feet are unknown, so nothing counts as arrived.
    EXPECT_FALSE(clown.hasArrivedAtWalkTarget()) << "without a context";
    clown.updateRoamingContext(contextAt(100));
    // From the feet at (152, 0), (160, 10) is about 12.8 away: within the default distance but not
    // within 12. (160, 20), about 21.5 away, is outside the default.
    EXPECT_TRUE(clown.hasArrivedAtWalkTarget());
    EXPECT_FALSE(clown.hasArrivedAtWalkTarget(12));
    clown.beginDirectedWalk({160, 20});
    EXPECT_FALSE(clown.hasArrivedAtWalkTarget());
}

TEST(ClownModel, ASideEdgeWhileWalkingTurnsHimAndChoosesAWaypointInsteadOfTheDirectedPoint) {
    ClownModel clown = clownIn(ClownState::walking);
    clown.step(0.05);
    ASSERT_EQ(clown.facing(), 1);
    // A side wall while walking right turns him to face -1 and swaps the directed point (600, 0)
    // for another waypoint.
    clown.hitHorizontalBoundary();
    EXPECT_EQ(clown.facing(), -1);
    ASSERT_TRUE(clown.walkTarget());
    EXPECT_NE(*clown.walkTarget(), (DesktopPoint{600, 0}));
}

TEST(ClownModel, AStepThatBarelyMovesSidewaysFacesRight) {
    ClownModel clown = calmClown();
    clown.updateRoamingContext(contextAt(100, 0, false));
    // Walking left faces him -1, and a straight-up walk has no sideways movement, so it turns him
    // back to face 1.
    clown.beginDirectedWalk({0, 0});
    clown.step(0.05);
    EXPECT_EQ(clown.facing(), -1);
    clown.beginDirectedWalk({152, 300});
    clown.step(0.05);
    EXPECT_EQ(clown.facing(), 1);
}

TEST(ClownModel, AThrowFliesUnderGravityAndAirDrag) {
    ClownModel clown = calmClown();
    clown.release({300, 200});
    // One 1/60 s step moves x about 300 / 60 = 5. The upward 200 loses about 28.3, so y moves
    // about 171.7 / 60 = 2.86, using the speed after the step.
    const DesktopPoint moved = clown.step(1.0 / 60);
    EXPECT_NEAR(moved.x, 5.0, 0.01);
    EXPECT_NEAR(moved.y, 2.86, 0.01);
    EXPECT_NEAR(clown.velocity().y, 171.7, 0.05);
    EXPECT_EQ(clown.facing(), 1);
    // A new throw sets the facing from the sign of its x.
    clown.release({-10, 0});
    EXPECT_EQ(clown.facing(), -1);

    // A side wall reverses x and keeps 40 percent of it, so -10 becomes 4.
    clown.hitHorizontalBoundary();
    EXPECT_NEAR(clown.velocity().x, 4, 1e-9);
    clown.release({0, 50});
    // Unlike the cannon, a ceiling hit on a rising Clown stops his vertical speed at 0.
    clown.hitCeiling();
    EXPECT_EQ(clown.velocity().y, 0);
    clown.land();
    EXPECT_EQ(clown.state(), ClownState::landing);
    EXPECT_EQ(clown.velocity(), (DesktopPoint{}));
    // Landing settles into idle within 0.4 s.
    stepFor(clown, 0.4);
    EXPECT_EQ(clown.state(), ClownState::idle);
}

TEST(ClownModel, OnlyAnImpulseOfSixteenPointsPerSecondThrowsAClownNotInTheAir) {
    ClownModel clown = calmClown();
    // A knock of length 15.9 leaves him standing, one of 16 throws him with exactly that velocity,
    // and a knock once airborne is ignored.
    clown.applyContactImpulse({15.9, 0});
    EXPECT_EQ(clown.state(), ClownState::idle);
    clown.applyContactImpulse({16, 0});
    EXPECT_EQ(clown.state(), ClownState::airborne);
    EXPECT_EQ(clown.velocity(), (DesktopPoint{16, 0}));
    clown.applyContactImpulse({0, 500});
    EXPECT_EQ(clown.velocity(), (DesktopPoint{16, 0})) << "already airborne";
}

TEST(ClownModel, ControlParksTheVelocityAndGivesItBack) {
    struct Case {
        const char* name;
        DesktopPoint flying;
        bool grabbedFirst;
        std::optional<DesktopPoint> resuming;
        ClownState after;
        DesktopPoint velocity;
    };
    // A parked flight resumes as it was unless exit is given a velocity. A parked speed as small
    // as (0.6, 0.6) brings him to rest instead, and a grab before control leaves nothing parked.
    const std::vector<Case> cases{
        {"parked flight resumes", {200, 50}, false, std::nullopt, ClownState::airborne, {200, 50}},
        {"given velocity wins", {200, 50}, false, DesktopPoint{-30, 0}, ClownState::airborne, {-30, 0}},
        {"slow park rests", {0.6, 0.6}, false, std::nullopt, ClownState::idle, {}},
        {"from a grab nothing is parked", {200, 50}, true, std::nullopt, ClownState::idle, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClownModel clown = calmClown();
        clown.release(c.flying);
        if (c.grabbedFirst) clown.grab();
        clown.enterInteractionControlled();
        EXPECT_TRUE(clown.isInteractionControlled());
        // While he is controlled, the velocity reads zero and steps move nothing.
        EXPECT_EQ(clown.velocity(), (DesktopPoint{}));
        EXPECT_EQ(clown.step(0.05), (DesktopPoint{}));
        clown.exitInteractionControlled(c.resuming);
        EXPECT_EQ(clown.state(), c.after);
        EXPECT_EQ(clown.velocity(), c.velocity);
    }
    ClownModel idle = calmClown();
    idle.exitInteractionControlled(DesktopPoint{100, 0});
    EXPECT_EQ(idle.state(), ClownState::idle) << "not controlled: nothing happens";
}

TEST(ClownModel, ThePrankCooldownCountsDownOnlyInSteps) {
    ClownModel clown = calmClown();
    EXPECT_TRUE(clown.isPrankEligible());
    // The default cooldown is 30 s, and it blocks both eligibility and a prank approach.
    clown.beginPrankCooldown();
    EXPECT_DOUBLE_EQ(clown.prankCooldownRemaining(), 30);
    EXPECT_FALSE(clown.isPrankEligible());
    EXPECT_FALSE(clown.beginPrankApproach());
    // Zero and negative steps leave the cooldown untouched.
    clown.step(0);
    clown.step(-1);
    EXPECT_DOUBLE_EQ(clown.prankCooldownRemaining(), 30);
    // At 29.9 s the cooldown is still running; by 30.05 s it reads exactly 0 instead of going
    // negative.
    stepFor(clown, 29.9);
    EXPECT_FALSE(clown.isPrankEligible());
    stepFor(clown, 0.15);
    EXPECT_DOUBLE_EQ(clown.prankCooldownRemaining(), 0);
    EXPECT_TRUE(clown.isPrankEligible());
    // An explicit length replaces the default.
    clown.beginPrankCooldown(2);
    EXPECT_DOUBLE_EQ(clown.prankCooldownRemaining(), 2);
}

TEST(ClownModel, EligibilityForPranksAndTheLaunchMenuFollowsBalloonPhaseAndState) {
    ClownModel clown = clownIn(ClownState::sad);
    // A released balloon blocks pranks and the launch menu. Once the balloon is gone, about 2.1 s
    // after the click, pranks are allowed again.
    EXPECT_FALSE(clown.isPrankEligible()) << "balloon released";
    EXPECT_FALSE(clown.isAvailableForClownLaunchMenu());
    stepFor(clown, 2.1);
    EXPECT_EQ(clown.balloonStatus(), ClownBalloonStatus::gone);
    EXPECT_TRUE(clown.isPrankEligible()) << "a gone balloon blocks only a click";

    ClownModel hiding = calmClown();
    // An approach makes him ineligible for a second prank but keeps him on the launch menu through
    // the hide. The pickup takes him off it, and so does being grabbed.
    ASSERT_TRUE(hiding.beginPrankApproach());
    EXPECT_FALSE(hiding.isPrankEligible());
    EXPECT_TRUE(hiding.isAvailableForClownLaunchMenu());
    hiding.beginPrankHide();
    EXPECT_TRUE(hiding.isAvailableForClownLaunchMenu());
    hiding.beginPrankPickup();
    EXPECT_FALSE(hiding.isAvailableForClownLaunchMenu());
    EXPECT_FALSE(clownIn(ClownState::grabbed).isAvailableForClownLaunchMenu());
}

TEST(ClownModel, PrankPhasesIdleTheClownAsEachRequires) {
    ClownModel clown = clownIn(ClownState::walking);
    ASSERT_TRUE(clown.beginPrankApproach());
    clown.beginDirectedWalk({600, 0});
    // Pickup and load both stop any walk, leaving him idle with no target.
    clown.beginPrankPickup();
    EXPECT_EQ(clown.state(), ClownState::idle);
    EXPECT_FALSE(clown.walkTarget());
    clown.beginPrankCarry();
    clown.beginPrankReturn();
    EXPECT_EQ(clown.prankPhase(), ClownPrankPhase::returningToCannon);
    clown.beginDirectedWalk({300, 0});
    clown.beginPrankLoad();
    EXPECT_EQ(clown.state(), ClownState::idle);
    clown.beginPrankLoadedAnticipation();
    EXPECT_EQ(clown.prankPhase(), ClownPrankPhase::loadedAnticipation);
    // Loaded anticipation has no timer of its own, so 20 s of steps leave it in place.
    stepFor(clown, 20);
    EXPECT_EQ(clown.prankPhase(), ClownPrankPhase::loadedAnticipation) << "held by its coordinator";
    clown.beginDirectedWalk({600, 0});
    // Cancelling ends the phase, the walk and the target together.
    clown.cancelPrankTransaction();
    EXPECT_EQ(clown.prankPhase(), ClownPrankPhase::none);
    EXPECT_EQ(clown.state(), ClownState::idle);
    EXPECT_FALSE(clown.walkTarget());
}

TEST(ClownModel, CelebrateEndsAfterOneSecondOfIdleAndAGrabClearsThePhase) {
    ClownModel clown = calmClown();
    clown.beginPrankCelebrate();
    stepFor(clown, 0.5);
    // Half a second into the celebration the progress is 0.5, so it lasts one second of idle.
    EXPECT_NEAR(clown.authoredProgress(), 0.5, 1e-9);
    // Knocked into the air, he keeps the phase and finishes it once idle again.
    clown.applyContactImpulse({0, 100});
    // Three seconds airborne without landing leave the phase in place.
    stepFor(clown, 3);
    EXPECT_EQ(clown.prankPhase(), ClownPrankPhase::celebrate);
    clown.land();
    stepFor(clown, 0.4);
    ASSERT_EQ(clown.state(), ClownState::idle);
    // The half second counted before the knock is not kept: after the landing it still takes close
    // to a full second of idle to end.
    stepFor(clown, 0.9);
    EXPECT_EQ(clown.prankPhase(), ClownPrankPhase::celebrate);
    stepFor(clown, 0.15);
    EXPECT_EQ(clown.prankPhase(), ClownPrankPhase::none);

    clown.beginPrankCelebrate();
    // A grab clears the celebration at once.
    clown.grab();
    EXPECT_EQ(clown.prankPhase(), ClownPrankPhase::none);
    EXPECT_EQ(clown.state(), ClownState::grabbed);
}

TEST(ClownModel, ResetToCalmRestoresTheBalloonAndClearsPrankAndCooldownButKeepsStandStillAndFacing) {
    ClownModel clown = clownIn(ClownState::sad);
    clown.faceToward(-3);
    clown.setStandStillEnabled(true);
    clown.beginPrankHide();
    clown.beginPrankCooldown();
    clown.release({100, 100});
    // resetToCalm clears the balloon, the prank, the cooldown and the flight together. It keeps
    // what the user set: Stand Still stays on, and so does the facing from the last throw.
    clown.resetToCalm();
    EXPECT_EQ(clown.state(), ClownState::idle);
    EXPECT_EQ(clown.balloonStatus(), ClownBalloonStatus::held);
    EXPECT_EQ(clown.prankPhase(), ClownPrankPhase::none);
    EXPECT_EQ(clown.prankCooldownRemaining(), 0);
    EXPECT_EQ(clown.velocity(), (DesktopPoint{}));
    EXPECT_TRUE(clown.isStandStillEnabled());
    EXPECT_EQ(clown.facing(), 1) << "the throw to the right turned him";
    // faceToward(0) counts as facing right.
    clown.faceToward(0);
    EXPECT_EQ(clown.facing(), 1);
}

TEST(ClownModel, TheHostSeesLandingPresentationAndActivityByState) {
    struct Case {
        ClownState state;
        bool landing;
        double progress;
        GlimmetActivityClass activity;
    };
    // Landing reads true with progress 1 in every ground state, false with 0 when grabbed,
    // controlled or airborne, and true with 0 just after landing. Activity is idle for idle and
    // controlled, active for blink, walking, sad and recovering, and realtime while grabbed,
    // airborne or landing.
    const std::vector<Case> cases{
        {ClownState::idle, true, 1, GlimmetActivityClass::idle},
        {ClownState::blink, true, 1, GlimmetActivityClass::active},
        {ClownState::walking, true, 1, GlimmetActivityClass::active},
        {ClownState::sad, true, 1, GlimmetActivityClass::active},
        {ClownState::recovering, true, 1, GlimmetActivityClass::active},
        {ClownState::grabbed, false, 0, GlimmetActivityClass::realtime},
        {ClownState::controlled, false, 0, GlimmetActivityClass::idle},
        {ClownState::airborne, false, 0, GlimmetActivityClass::realtime},
        {ClownState::landing, true, 0, GlimmetActivityClass::realtime},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        const ClownModel clown = clownIn(c.state);
        EXPECT_EQ(clown.presentation().landing, c.landing);
        EXPECT_DOUBLE_EQ(clown.presentation().landingProgress, c.progress);
        EXPECT_FALSE(clown.presentation().isParachuteVisible);
        EXPECT_EQ(clown.simulationActivityClass(), c.activity);
        // isHeld reads false in every row, the grabbed one included.
        EXPECT_FALSE(clown.isHeld());
    }
}

}  // namespace
}  // namespace glimmets
