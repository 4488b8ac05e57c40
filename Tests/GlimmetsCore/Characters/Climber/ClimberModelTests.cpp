/*
 * Tests for ClimberModel, a spider that climbs and walks in timed bursts with rests, spins a web
 * in its target corner, cocoons, hatches a brood, and can be bumped into flight or grabbed, plus
 * tests for the ClimberWebPlacement geometry. Each test chains calls on one model, so every
 * expectation depends on the state the calls before it left. The helpers drive step() in fixed
 * 0.05 s ticks, and webbing() builds a spider that is already spinning in the top-right corner.
 */
#include "Characters/Climber/ClimberModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace glimmets {
namespace {

// Steps of 0.05 s for a while; the summed displacement.
DesktopPoint run(ClimberModel& spider, double seconds) {
    // Adds up every tick's displacement, so a rest contributes zero and a burst contributes speed
    // times the time it moved.
    DesktopPoint moved;
    // The tick count is lround(seconds / 0.05), so run(spider, 3.6) takes 72 ticks even if the
    // division lands a hair below an integer.
    for (int i = 0; i < int(std::lround(seconds / 0.05)); ++i) {
        const DesktopPoint d = spider.step(0.05);
        moved.x += d.x;
        moved.y += d.y;
    }
    return moved;
}

// Steps of 0.05 s until the state changes (at most a minute); the time that took.
double secondsUntilTheStateChanges(ClimberModel& spider) {
    const ClimberState from = spider.state();
    double elapsed = 0;
    // The 60 s cap ends the loop for a state that never changes, and the result is then about 60.
    while (spider.state() == from && elapsed < 60) {
        spider.step(0.05);
        // The tick that caused the change is still counted, so the result can exceed the true
        // transition time by up to 0.05 s; the tests allow 0.06 s for this.
        elapsed += 0.05;
    }
    return elapsed;
}

// A spider that has reached the top-right corner and spins its web there.
ClimberModel webbing() {
    ClimberModel spider;
    // Reporting the two edges that the top-right corner needs switches a fresh spider straight
    // into webbing.
    spider.observeScreenEdges(false, true, false, true);
    // EXPECT_EQ only records a failure, so the helper still returns the spider when the check
    // fails.
    EXPECT_EQ(spider.state(), ClimberState::webbing);
    return spider;
}

TEST(ClimberModel, StartsClimbingUpAndGoesInBurstsWithRests) {
    ClimberModel spider;
    EXPECT_EQ(spider.state(), ClimberState::climbing);
    EXPECT_EQ(spider.climbSign(), 1);
    EXPECT_EQ(spider.targetCorner(), ScreenCorner::topRight);
    // A zero time step moves nothing.
    EXPECT_EQ(spider.step(0), (DesktopPoint{}));
    // A 0.2 s step only counts 0.05 s, and climbing up moves +y at 130 per second: 0.05 × 130 =
    // 6.5.
    EXPECT_EQ(spider.step(0.2), (DesktopPoint{0, 0.05 * 130})) << "a step is clamped to 0.05 s";

    // Away from the walls it climbs down and faces the target's side; on the floor it rests, then walks.
    spider.observeScreenEdges(false, false, false, false);
    // With no edge reported it climbs down (sign −1) and faces +x, the side of the top-right
    // target.
    EXPECT_EQ(spider.climbSign(), -1);
    EXPECT_EQ(spider.facing(), 1);
    spider.land();
    EXPECT_EQ(spider.state(), ClimberState::resting);
    EXPECT_FALSE(spider.isPerched());
    // 2.7 s is 54 ticks, all still inside the 2.8 s rest, so nothing moves.
    EXPECT_EQ(run(spider, 2.7), (DesktopPoint{}));
    DesktopPoint first;
    while (spider.state() == ClimberState::resting) first = spider.step(0.05);
    EXPECT_EQ(first, (DesktopPoint{0.05 * 110, 0})) << "the rest ends after 2.8 s and walks at once";
    EXPECT_EQ(spider.state(), ClimberState::walking);
    const DesktopPoint walked = run(spider, 3.6);
    EXPECT_EQ(spider.state(), ClimberState::resting);
    // 3.6 s of ticks covers the 3.5 s burst and a little of the next rest: about 110 × 3.5 = 385
    // along x.
    EXPECT_NEAR(walked.x, 110 * 3.5, 110 * 0.06) << "the burst lasts 3.5 s";
    // The last ticks of the run already spent part of the new rest, so less than 2.8 s remains.
    EXPECT_NEAR(secondsUntilTheStateChanges(spider), 2.75, 0.11) << "less what of the rest the last run took";

    // A wall while walking toward a top corner: it climbs up; a climbing rest is perched.
    ASSERT_EQ(spider.state(), ClimberState::walking);
    // Walking into a side wall while the target is a top corner turns it into an upward climb.
    spider.hitHorizontalBoundary();
    EXPECT_EQ(spider.state(), ClimberState::climbing);
    EXPECT_EQ(spider.climbSign(), 1);
    // A right edge without the top edge is not the target corner, so it keeps climbing rather than
    // webbing.
    spider.observeScreenEdges(false, true, false, false);
    const DesktopPoint climbed = run(spider, 3.6);
    EXPECT_NEAR(climbed.y, 130 * 3.5, 130 * 0.06);
    EXPECT_EQ(spider.state(), ClimberState::resting);
    // A rest that interrupts a climb counts as perched, unlike the floor rest seen above.
    EXPECT_TRUE(spider.isPerched());
    spider.land();
    EXPECT_EQ(spider.state(), ClimberState::resting) << "landing is ignored while resting";
}

TEST(ClimberModel, SpinsAWebThenCocoonsThenHatchesFourAndSpinsAgainInTheCorner) {
    ClimberModel spider = webbing();
    EXPECT_EQ(spider.simulationActivityClass(), GlimmetActivityClass::idle);
    EXPECT_TRUE(spider.isPerched());
    // The web takes 8 s before cocooning begins.
    EXPECT_NEAR(secondsUntilTheStateChanges(spider), 8, 0.06);
    EXPECT_EQ(spider.state(), ClimberState::cocooning);
    EXPECT_EQ(spider.hatchlingCount(), 0);
    // The cocoon takes 10 s more, then four hatch and it goes back to climbing.
    EXPECT_NEAR(secondsUntilTheStateChanges(spider), 10, 0.06);
    EXPECT_EQ(spider.hatchlingCount(), 4);
    EXPECT_EQ(spider.state(), ClimberState::climbing) << "off the floor";
    spider.observeScreenEdges(false, true, false, true);
    EXPECT_EQ(spider.state(), ClimberState::webbing);
    // 18.5 s covers the 8 s web and the 10 s cocoon, so a second hatching happens here.
    run(spider, 18.5);
    EXPECT_EQ(spider.hatchlingCount(), 4) << "a new hatching sets the brood, it does not add";
}

TEST(ClimberModel, AGrabClearsANestOrBroodAndMovesTheTargetOnOnlyThen) {
    ClimberModel spider = webbing();
    // Grabbing a webbing spider clears the nest and moves the target to the opposite corner,
    // bottom-left.
    spider.grab();
    EXPECT_EQ(spider.state(), ClimberState::grabbed);
    EXPECT_EQ(spider.targetCorner(), ScreenCorner::bottomLeft);
    EXPECT_EQ(spider.hatchlingCount(), 0);
    spider.observeScreenEdges(true, false, true, false);
    EXPECT_EQ(spider.state(), ClimberState::grabbed) << "edge reports pass a held spider by";

    ClimberModel plain;
    plain.grab();
    // With nothing to clear, a grab leaves the target where it was.
    EXPECT_EQ(plain.targetCorner(), ScreenCorner::topRight) << "neither nest nor brood";

    ClimberModel brood = webbing();
    run(brood, 18.5);
    ASSERT_EQ(brood.hatchlingCount(), 4);
    // Reporting no edges takes the hatched spider out of its corner before the grab.
    brood.observeScreenEdges(false, false, false, false);
    brood.grab();
    EXPECT_EQ(brood.hatchlingCount(), 0);
    EXPECT_EQ(brood.targetCorner(), ScreenCorner::bottomLeft);
    // A release with a velocity sends it flying.
    brood.release({50, 0});
    EXPECT_EQ(brood.state(), ClimberState::flying);
    brood.grab();
    EXPECT_EQ(brood.targetCorner(), ScreenCorner::bottomLeft) << "the next grab has nothing to clear";
}

TEST(ClimberModel, StandStillFreezesARestButNotTheNest) {
    ClimberModel spider;
    // Enabling stand-still turns a climb into a rest with no ground motion.
    spider.setStandStillEnabled(true);
    EXPECT_EQ(spider.state(), ClimberState::resting);
    EXPECT_FALSE(spider.wantsGroundMotion());
    EXPECT_EQ(run(spider, 10), (DesktopPoint{}));
    EXPECT_EQ(spider.state(), ClimberState::resting);
    spider.setStandStillEnabled(false);
    // Once stand-still is off, the 2.8 s rest runs its full length and the climb then resumes.
    EXPECT_NEAR(secondsUntilTheStateChanges(spider), 2.8, 0.06);
    EXPECT_EQ(spider.state(), ClimberState::climbing) << "resumes what it was doing";

    ClimberModel nest = webbing();
    nest.setStandStillEnabled(true);
    // The web and cocoon timers keep running under stand-still, so the brood still hatches within
    // 18.5 s.
    run(nest, 18.5);
    EXPECT_EQ(nest.hatchlingCount(), 4);
}

TEST(ClimberModel, ABumpWhileCocooningThrowsItAndKeepsTheBrood) {
    ClimberModel spider = webbing();
    // Runs the 8 s web so the spider is cocooning.
    secondsUntilTheStateChanges(spider);
    ASSERT_EQ(spider.state(), ClimberState::cocooning);
    // An impulse of 15 along x is below the throw threshold, while 20 below is above it.
    spider.applyContactImpulse({15, 0});
    EXPECT_EQ(spider.state(), ClimberState::cocooning) << "too weak";
    spider.applyContactImpulse({20, 0});
    EXPECT_EQ(spider.state(), ClimberState::flying);
    EXPECT_EQ(spider.hatchlingCount(), 0);
    EXPECT_EQ(spider.simulationActivityClass(), GlimmetActivityClass::realtime);

    // In flight: gravity and drag, a side wall bounces it back at 35 %, the ceiling stops a rise.
    spider.applyContactImpulse({100, 200});
    const DesktopPoint moved = spider.step(0.05);
    // Gravity subtracts 1700 per second squared: 200 − 85 = 115.
    EXPECT_NEAR(spider.velocity().y, 200 - 0.05 * 1700, 1e-9);
    // Drag scales x by 0.98 raised to the step length, that is 0.98 per second.
    EXPECT_NEAR(spider.velocity().x, 100 * std::pow(0.98, 0.05), 1e-9);
    // The displacement uses the velocity after this step's gravity, not the one before it.
    EXPECT_NEAR(moved.y, 0.05 * spider.velocity().y, 1e-9);
    spider.hitHorizontalBoundary();
    // A side wall reverses x and keeps 35 %: 100 × 0.35 = 35, with the drag already applied.
    EXPECT_NEAR(spider.velocity().x, -35 * std::pow(0.98, 0.05), 1e-9);
    spider.hitCeiling();
    // The ceiling removes the rising velocity.
    EXPECT_EQ(spider.velocity().y, 0);
    spider.land();
    EXPECT_EQ(spider.state(), ClimberState::resting);

    // Back in its corner it starts the web from zero.
    spider.observeScreenEdges(false, true, false, true);
    EXPECT_EQ(spider.state(), ClimberState::webbing);
    // The web timer restarts at 8 s, so the web spun before the bump is not kept.
    EXPECT_NEAR(secondsUntilTheStateChanges(spider), 8, 0.06);
}

TEST(ClimberModel, TheCeilingHoldsItInATopCornerAndTurnsItDownOtherwise) {
    ClimberModel top;
    top.observeScreenEdges(false, true, false, false);
    top.hitCeiling();
    // When climbing toward a top corner, the ceiling holds it in place (sign 0).
    EXPECT_EQ(top.climbSign(), 0);

    ClimberModel bottom({}, ScreenCorner::bottomLeft);
    bottom.hitCeiling();
    // When the target is a bottom corner, the ceiling turns the climb downward.
    EXPECT_EQ(bottom.climbSign(), -1);
    ClimberModel up({}, ScreenCorner::bottomLeft);
    // A fresh spider climbs up even with a bottom target, and in that state landing does nothing.
    up.land();
    EXPECT_EQ(up.state(), ClimberState::climbing) << "climbing up ignores the floor";
    up.hitHorizontalBoundary();
    EXPECT_EQ(up.state(), ClimberState::climbing) << "climbing ignores the sides";
}

TEST(ClimberWebPlacement, TurnsSizesPlacesAndFits) {
    using namespace ClimberWebPlacement;
    EXPECT_EQ(rotationRadians(ScreenCorner::bottomLeft), std::numbers::pi);
    EXPECT_EQ(rotationRadians(ScreenCorner::bottomRight), -std::numbers::pi / 2);
    EXPECT_EQ(rotationRadians(ScreenCorner::topLeft), std::numbers::pi / 2);
    EXPECT_EQ(rotationRadians(ScreenCorner::topRight), 0);
    const DesktopSize web{170, 200};
    // The two quarter-turn corners swap width and height.
    EXPECT_EQ(displaySize(web, ScreenCorner::topLeft), (DesktopSize{200, 170}));
    EXPECT_EQ(displaySize(web, ScreenCorner::bottomRight), (DesktopSize{200, 170}));
    EXPECT_EQ(displaySize(web, ScreenCorner::bottomLeft), web);
    EXPECT_EQ(displaySize(web, ScreenCorner::topRight), web);
    const DesktopRect field{10, 20, 1000, 700};
    EXPECT_EQ(origin(field, web, ScreenCorner::bottomLeft), (DesktopPoint{10, 20}));
    // The field reads as x, y, width, height; right corners sit at 10 + 1000 − 170 = 840, and top
    // corners sit at 20 + 700 − 200 = 520, using the unswapped size.
    EXPECT_EQ(origin(field, web, ScreenCorner::bottomRight), (DesktopPoint{840, 20}));
    EXPECT_EQ(origin(field, web, ScreenCorner::topLeft), (DesktopPoint{10, 520}));
    EXPECT_EQ(origin(field, web, ScreenCorner::topRight), (DesktopPoint{840, 520}));

    struct Case {
        DesktopSize native;
        double maxSide;
        DesktopSize fitted;
    } cases[] = {
        {{340, 400}, 200, {170, 200}}, {{100, 50}, 200, {100, 50}}, {{0, 50}, 200, {}},
        {{400, 300}, 200, {200, 150}}, {{401, 3}, 200, {200, 1}},   {{100, 50}, 0, {}},
    };
    for (const Case& c : cases) {
        // The longer side is scaled down to maxSide without ever scaling up. A zero side or a zero
        // maxSide gives an empty size, and 401 × 3 becomes 200 × 1.
        EXPECT_EQ(fittedSize(c.native, c.maxSide), c.fitted) << c.native.width << " x " << c.native.height;
    }
}

}  // namespace
}  // namespace glimmets
