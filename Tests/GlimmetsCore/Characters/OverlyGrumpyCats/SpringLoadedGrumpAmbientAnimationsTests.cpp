// The stone gargoyles' timelines: the frame tables of the ambient animations, Munch's bug, the living-stone
// micro acts and the click reactions.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpAmbientAnimations.h"
#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpLifeTypes.h"

using namespace glimmets;

namespace {

using Identity = SpringLoadedGrumpIdentity;
using Expression = SpringLoadedGrumpExpression;

// Each duration is the total of the animation's frame holds. The tolerance allows for rounding
// when decimals are summed.
TEST(SpringLoadedGrumpAmbientAnimations, DurationsAreTheSumsOfTheHolds) {
    EXPECT_NEAR(GrumbleAmbient::duration(GrumbleAmbientAnimation::readerScene), 79.8, 1e-9);
    EXPECT_NEAR(GrumbleAmbient::duration(GrumbleAmbientAnimation::caughtInTheActScene), 31.5, 1e-9);
    EXPECT_NEAR(GrumbleAmbient::duration(GrumbleAmbientAnimation::sideEyeSulkScene), 44.0, 1e-9);
    EXPECT_NEAR(ScratchAmbient::duration(ScratchAmbientAnimation::itchMagnet), 12.6, 1e-9);
    EXPECT_NEAR(ScratchAmbient::duration(ScratchAmbientAnimation::scratchCascade), 12.4, 1e-9);
    EXPECT_NEAR(ScratchAmbient::duration(ScratchAmbientAnimation::perfectScratch), 13.0, 1e-9);
    EXPECT_NEAR(ScratchAmbient::duration(ScratchAmbientAnimation::unreachableItch), 12.3, 1e-9);
    EXPECT_NEAR(ShimmyAmbient::duration(ShimmyAmbientAnimation::secretDance), 10.0, 1e-9);
    EXPECT_NEAR(MunchAmbient::duration(MunchAmbientAnimation::bugDevotion), 13.72, 1e-9);
    // Repeats are frames of their own: the reader returns to its paper, the sulk ends where it began.
    const auto reader = GrumbleAmbient::frameStems(GrumbleAmbientAnimation::readerScene);
    // Repeated frames take their own entries, so the reader scene has 18 stems and the sixteenth
    // repeats the eighth.
    ASSERT_EQ(reader.size(), 18u);
    EXPECT_EQ(reader[15], reader[7]);
    const auto sulk = GrumbleAmbient::frameStems(GrumbleAmbientAnimation::sideEyeSulkScene);
    EXPECT_EQ(sulk.front(), sulk.back());
}

TEST(SpringLoadedGrumpAmbientAnimations, AFrameCoversAHalfOpenIntervalAndTheLastIsHeld) {
    struct Case {
        double elapsed;
        std::string reader;
        std::string dance;
    };
    // Negative times clamp to the first frame, and times past the end hold the last. At 1.7 s the
    // dance is already on its second frame while the reader stays on its first until 2.4 s.
    const Case cases[] = {
        {-3, "grumble-glasses-on-01-glasses-in-hand", "shimmy-secret-01-happy-kick"},
        {0, "grumble-glasses-on-01-glasses-in-hand", "shimmy-secret-01-happy-kick"},
        {1.7, "grumble-glasses-on-01-glasses-in-hand", "shimmy-secret-02-point-notes"},
        {2.4, "grumble-glasses-on-02-raise-glasses", "shimmy-secret-02-point-notes"},
        {72.4, "grumble-reading-newspaper-05-continue-reading", "shimmy-secret-05-point-dazovov"},
        {1000, "grumble-reading-newspaper-05-continue-reading", "shimmy-secret-05-point-dazovov"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GrumbleAmbient::frameStem(GrumbleAmbientAnimation::readerScene, c.elapsed), c.reader) << c.elapsed;
        EXPECT_EQ(ShimmyAmbient::frameStem(ShimmyAmbientAnimation::secretDance, c.elapsed), c.dance) << c.elapsed;
    }
    EXPECT_EQ(GrumbleAmbient::frameStem(GrumbleAmbientAnimation::readerScene, 60.29),
              "grumble-annoyed-page-flip-05-disapproving-huff");
    EXPECT_EQ(ScratchAmbient::frameStem(ScratchAmbientAnimation::unreachableItch, 4.4),
              "scratch-unreachable-03-tail-grab");
    EXPECT_EQ(ScratchAmbient::frameStem(ScratchAmbientAnimation::perfectScratch, 9.59),
              "scratch-perfect-04-blissful-ear-scratch");
}

TEST(SpringLoadedGrumpAmbientAnimations, ScenesFollowTheirRosterAndWrap) {
    // nextScene steps through the roster in order, and the last scene wraps back to the first.
    EXPECT_EQ(GrumbleAmbient::nextScene(GrumbleAmbientAnimation::readerScene),
              GrumbleAmbientAnimation::caughtInTheActScene);
    EXPECT_EQ(GrumbleAmbient::nextScene(GrumbleAmbientAnimation::caughtInTheActScene),
              GrumbleAmbientAnimation::sideEyeSulkScene);
    EXPECT_EQ(GrumbleAmbient::nextScene(GrumbleAmbientAnimation::sideEyeSulkScene),
              GrumbleAmbientAnimation::readerScene);
    EXPECT_EQ(ScratchAmbient::nextScene(ScratchAmbientAnimation::itchMagnet), ScratchAmbientAnimation::scratchCascade);
    EXPECT_EQ(ScratchAmbient::nextScene(ScratchAmbientAnimation::perfectScratch),
              ScratchAmbientAnimation::unreachableItch);
    EXPECT_EQ(ScratchAmbient::nextScene(ScratchAmbientAnimation::unreachableItch), ScratchAmbientAnimation::itchMagnet);
    // rawValue and fromRawValue round-trip every roster entry.
    for (GrumbleAmbientAnimation scene : GrumbleAmbient::roster) {
        EXPECT_EQ(GrumbleAmbient::fromRawValue(GrumbleAmbient::rawValue(scene)), scene);
    }
    for (ScratchAmbientAnimation routine : ScratchAmbient::roster) {
        EXPECT_EQ(ScratchAmbient::fromRawValue(ScratchAmbient::rawValue(routine)), routine);
    }
    EXPECT_EQ(GrumbleAmbient::rawValue(GrumbleAmbientAnimation::sideEyeSulkScene), "sideEyeSulkScene");
    // fromRawValue matches exactly, so a different capitalisation or an empty string yields no
    // scene.
    EXPECT_FALSE(GrumbleAmbient::fromRawValue("ReaderScene"));
    EXPECT_FALSE(ScratchAmbient::fromRawValue(""));
}

TEST(SpringLoadedGrumpAmbientAnimations, MunchsBugHoversUntilItIsSnappedUp) {
    const auto at = [](double elapsed) { return MunchAmbient::presentation(MunchAmbientAnimation::bugDevotion, elapsed); };

    // At time 0 the first frame shows with no previous stem to blend from. transitionProgress is
    // already 1, and the body is at rest.
    const auto start = at(0);
    EXPECT_EQ(start.stem, "munch-bug-devotion-notice-bug");
    EXPECT_FALSE(start.previousStem);
    EXPECT_EQ(start.transitionProgress, 1.0);
    EXPECT_EQ(start.bodyOffset, DesktopPoint{});
    EXPECT_EQ(start.bodyAngle, 0.0);
    ASSERT_TRUE(start.bugBuzz);
    // The bug's anchor belongs to the frame. At local time 0 its offset is 0.014 along x and 0
    // along y, with the wing beat at 0.5.
    EXPECT_EQ(start.bugBuzz->anchor, (DesktopPoint{0.875, 0.225}));
    EXPECT_NEAR(start.bugBuzz->offset.x, 0.014, 1e-12);
    EXPECT_NEAR(start.bugBuzz->offset.y, 0, 1e-12);
    EXPECT_NEAR(start.bugBuzz->wingBeat, 0.5, 1e-12);

    // The snap catch begins at 6.9 s; the bug is there for its first 0.12 s only.
    const auto snap = at(7.0);
    EXPECT_EQ(snap.stem, "munch-bug-devotion-snap-catch");
    ASSERT_TRUE(snap.bugBuzz);
    EXPECT_EQ(snap.bugBuzz->anchor, (DesktopPoint{0.77, 0.43}));
    const double t = 0.1 * std::numbers::pi;
    EXPECT_NEAR(snap.bugBuzz->offset.x, 0.014 * std::cos(6.4 * t), 1e-9) << "its flight restarts with the frame";
    // At 7.05 s the frame is 0.15 s old, past the bug's 0.12 s, so the bug is gone.
    EXPECT_FALSE(at(7.05).bugBuzz);

    const auto chewing = at(20);
    EXPECT_EQ(chewing.stem, "munch-bug-devotion-chew-reset");
    EXPECT_FALSE(chewing.bugBuzz);
    // Past the 13.72 s end, moment returns the last frame, index 4, with local time 0.
    const auto past = MunchAmbient::moment(MunchAmbientAnimation::bugDevotion, 20);
    EXPECT_EQ(past.index, 4);
    EXPECT_EQ(past.localElapsed, 0.0);
    EXPECT_EQ(MunchAmbient::frameStem(MunchAmbientAnimation::bugDevotion, 4.64), "munch-bug-devotion-track-eyes");
    EXPECT_EQ(at(6.0).bugBuzz->anchor, (DesktopPoint{0.89, 0.775}));
    // Frame 4 has no bug, and a negative index yields none either.
    EXPECT_FALSE(MunchAmbient::bugBuzz(4, 0));
    EXPECT_FALSE(MunchAmbient::bugBuzz(-1, 0));
}

TEST(BoredGargoyleMicroAct, EachGargoyleHasItsOwnLengthAndNothingForTheOthers) {
    // Only these six gargoyles have micro acts, each with its own length.
    const std::pair<Identity, double> lengths[] = {
        {Identity::grumble, 1.65}, {Identity::stretch, 2.2}, {Identity::munch, 1.5},
        {Identity::roamer, 2.0},   {Identity::shimmy, 1.75}, {Identity::scratch, 1.25},
    };
    for (const auto& [identity, length] : lengths) {
        EXPECT_EQ(BoredGargoyleMicroAct::duration(identity), length);
        // A pose exists only on [0, length). It is present at 0 and just before the length, and
        // absent at the length or any negative time.
        EXPECT_TRUE(BoredGargoyleMicroAct::pose(identity, 0, 0)) << speciesID(identity);
        EXPECT_TRUE(BoredGargoyleMicroAct::pose(identity, length - 0.001, 0));
        EXPECT_FALSE(BoredGargoyleMicroAct::pose(identity, length, 0)) << "the act is over";
        EXPECT_FALSE(BoredGargoyleMicroAct::pose(identity, -0.01, 0));
    }
    // Every other identity has zero length, no pose and no click response.
    for (Identity other : {Identity::sirHissington, Identity::princessDispleasure, Identity::grumbleton,
                           Identity::crankles, Identity::lordVoid, Identity::tinyFury, Identity::booster}) {
        EXPECT_EQ(BoredGargoyleMicroAct::duration(other), 0);
        EXPECT_FALSE(BoredGargoyleMicroAct::pose(other, 0.5, 0));
        EXPECT_FALSE(BoredGargoyleMicroAct::clickResponse(other, 1));
    }
}

TEST(BoredGargoyleMicroAct, PosesSwellAndLeanByTheVariation) {
    struct Case {
        Identity identity;
        double elapsed;
        int variation;
        Expression expression;
        DesktopPoint offset;
        double angle;
    };
    const double mid = std::sin(std::numbers::pi / 4);  // the wiggles at a quarter of their act
    // The first six cases sit at exactly half of each act. Grumble with variation 1 or -1 leans
    // one way, and with 2 it leans the mirror way. The shimmy and scratch cases follow the
    // formulas in their own comments.
    const Case cases[] = {
        {Identity::grumble, 0.825, 1, Expression::angry, {-0.75, 0}, 0.035},
        {Identity::grumble, 0.825, 2, Expression::angry, {0.75, 0}, -0.035},
        {Identity::grumble, 0.825, -1, Expression::angry, {-0.75, 0}, 0.035},
        {Identity::stretch, 1.1, 1, Expression::sleepy, {0, -1.9}, -0.02},
        {Identity::munch, 0.75, 0, Expression::curious, {1, 0.55}, -0.045},
        {Identity::roamer, 1.0, 3, Expression::curious, {-1.65, 0.35}, 0.052},
        // The shimmy wiggle ignores the variation: at 1/8 of the act w = sin(π/8), f = sin(π/2) = 1.
        {Identity::shimmy, 1.75 / 8, 1, Expression::happy, {1.5 * std::sin(std::numbers::pi / 8), 0.5 * std::sin(std::numbers::pi / 8)},
         -0.04 * std::sin(std::numbers::pi / 8)},
        // Scratch at 1/4 of its act: w = sin(π/4), f = sin(3π/4).
        {Identity::scratch, 1.25 / 4, 1, Expression::angry, {-1.25 * mid * mid, 0.35 * mid}, 0.028 * mid * mid},
    };
    for (const Case& c : cases) {
        const auto pose = BoredGargoyleMicroAct::pose(c.identity, c.elapsed, c.variation);
        ASSERT_TRUE(pose) << speciesID(c.identity);
        EXPECT_EQ(pose->expression, c.expression) << speciesID(c.identity);
        EXPECT_NEAR(pose->offset.x, c.offset.x, 1e-9) << speciesID(c.identity) << " " << c.variation;
        EXPECT_NEAR(pose->offset.y, c.offset.y, 1e-9) << speciesID(c.identity);
        EXPECT_NEAR(pose->angle, c.angle, 1e-9) << speciesID(c.identity);
    }
    // Shimmy's pose does not depend on the variation, so variations 0 and 1 give equal poses.
    const auto even = BoredGargoyleMicroAct::pose(Identity::shimmy, 0.3, 0);
    const auto odd = BoredGargoyleMicroAct::pose(Identity::shimmy, 0.3, 1);
    EXPECT_EQ(even, odd);
}

TEST(BoredGargoyleMicroAct, AClickKicksTheSpringTowardTheDirection) {
    // A click with direction -1 kicks Munch with an impulse of x -60 and a positive angular
    // impulse, while the vertical part stays at 32.
    const auto left = BoredGargoyleMicroAct::clickResponse(Identity::munch, -1);
    ASSERT_TRUE(left);
    EXPECT_EQ(left->expression, Expression::surprised);
    EXPECT_EQ(left->impulse, (DesktopPoint{-60, 32}));
    EXPECT_DOUBLE_EQ(left->angularImpulse, 0.65);
    EXPECT_DOUBLE_EQ(left->faceDuration, 0.68);
    EXPECT_DOUBLE_EQ(left->dustStrength, 0.6);
    // Direction 0 is treated as +1, which also flips the sign of the angular impulse.
    const auto zero = BoredGargoyleMicroAct::clickResponse(Identity::munch, 0);
    EXPECT_EQ(zero->impulse, (DesktopPoint{60, 32})) << "direction 0 counts as +1";
    EXPECT_DOUBLE_EQ(zero->angularImpulse, -0.65);
    // Scratch responds harder than Munch, with a larger impulse and more dust.
    const auto scratch = BoredGargoyleMicroAct::clickResponse(Identity::scratch, 1);
    EXPECT_EQ(scratch->impulse, (DesktopPoint{86, 37}));
    EXPECT_DOUBLE_EQ(scratch->dustStrength, 0.8);
}

}  // namespace
