/*
 * Checks the scripted hero-versus-boss scene: how progress maps to phases, poses, offsets, health
 * and impact frames, that out-of-range progress is pinned to the start or end, that the fighters
 * never jump at a phase change, that enum names round-trip as strings, and where the scene's area
 * is placed on a display or refused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "Interactions/MicroScenes/HeroBossMicroSceneTimeline.h"
#include "MicroSceneTestValues.h"

using namespace glimmets;

namespace {

using microscenetest::notANumber;

using Phase = HeroBossMicroScenePhase;
using Pose = HeroBossMicroScenePose;
using Impact = HeroBossMicroSceneImpact;
namespace Timeline = HeroBossMicroSceneTimeline;
namespace Layout = HeroBossMicroSceneLayout;

}  // namespace

TEST(HeroBossMicroSceneTimeline, PhaseBounds) {
    // Anything below 0.18, NaN and negatives included, is the approach; 0.96 and beyond, even 7,
    // is the resolve.
    const std::pair<double, Phase> cases[] = {
        {notANumber, Phase::approach},        {-1, Phase::approach},         {0, Phase::approach},
        {0.1799, Phase::approach},     {0.18, Phase::anticipation},   {0.28, Phase::heroStrike},
        {0.39, Phase::bossRecoil},     {0.48, Phase::bossCounter},    {0.60, Phase::heroDodge},
        {0.70, Phase::heroHit},        {0.78, Phase::finalStrike},    {0.88, Phase::finalKnockback},
        {0.9599, Phase::finalKnockback}, {0.96, Phase::resolve},      {1, Phase::resolve},
        {7, Phase::resolve},
    };
    for (const auto& [progress, phase] : cases) EXPECT_EQ(Timeline::phase(progress), phase) << progress;
}

TEST(HeroBossMicroSceneTimeline, StartsRunningInAtFullHealth) {
    const HeroBossMicroSceneSample start = Timeline::sample(0);
    // Negative and NaN progress sample exactly like the start.
    EXPECT_EQ(Timeline::sample(-1), start);
    EXPECT_EQ(Timeline::sample(notANumber), start);
    EXPECT_EQ(start.phase, Phase::approach);
    EXPECT_EQ(start.heroPose, Pose::runA);
    EXPECT_EQ(start.bossPose, Pose::runA);
    EXPECT_EQ(start.heroTowardOffset, 0);
    EXPECT_EQ(start.bossTowardOffset, 0);
    EXPECT_EQ(start.heroScale, 1);
    EXPECT_EQ(start.heroHealth, 1);
    EXPECT_EQ(start.bossHealth, 1);
    EXPECT_EQ(start.impact, Impact::none);
    EXPECT_FALSE(start.effectFrameIndex);

    // The run cycle changes drawing every eighth of a second of scene time.
    const HeroBossMicroSceneSample stride = Timeline::sample(0.03);  // 0.138 s in
    // Progress 0.03 being 0.138 s implies a scene of 4.6 s; 0.138 is past the first eighth of a
    // second, so both fighters show the second run drawing.
    EXPECT_EQ(stride.heroPose, Pose::runB);
    EXPECT_EQ(stride.bossPose, Pose::runB);
}

TEST(HeroBossMicroSceneTimeline, MidFightCounter) {
    const HeroBossMicroSceneSample s = Timeline::sample(0.5);
    EXPECT_EQ(s.phase, Phase::bossCounter);
    EXPECT_EQ(s.heroPose, Pose::brace);
    EXPECT_EQ(s.heroTowardOffset, 88);
    EXPECT_EQ(s.bossPose, Pose::counter);
    EXPECT_EQ(s.heroHealth, 1.0);
    EXPECT_EQ(s.bossHealth, 0.68);
    EXPECT_EQ(s.impact, Impact::none);
    // Local progress (0.5 − 0.48) ÷ 0.12, eased.
    const double local = 1.0 / 6;
    // Smoothstep of 1/6 is 8/108 ≈ 0.0741; the boss moves from 16 toward 92 and swells by up to 8%
    // halfway through the move.
    const double eased = local * local * (3 - 2 * local);
    EXPECT_NEAR(s.bossTowardOffset, 16 + 76 * eased, 1e-9);
    EXPECT_NEAR(s.bossScale, 1 + 0.08 * std::sin(std::numbers::pi * eased), 1e-9);
}

TEST(HeroBossMicroSceneTimeline, ImpactFrames) {
    struct Case {
        double progress;
        Impact impact;
        std::optional<int> frame;
    };
    // The hero's strike shows from 0.35 to before 0.43 with frames 0, 1 and 2; the counter's
    // frames run on to 0.78 although the final strike phase starts there, and the last blow still
    // shows frame 2 at 0.95.
    const Case cases[] = {
        {0.3499, Impact::none, std::nullopt}, {0.35, Impact::heroStrike, 0}, {0.36, Impact::heroStrike, 0},
        {0.40, Impact::heroStrike, 1},        {0.42, Impact::heroStrike, 2}, {0.43, Impact::none, std::nullopt},
        {0.72, Impact::bossCounter, 0},       {0.75, Impact::bossCounter, 1}, {0.78, Impact::bossCounter, 2},
        {0.95, Impact::finalStrike, 2},       {0.96, Impact::none, std::nullopt},
    };
    for (const Case& c : cases) {
        const HeroBossMicroSceneSample s = Timeline::sample(c.progress);
        EXPECT_EQ(s.impact, c.impact) << c.progress;
        EXPECT_EQ(s.effectFrameIndex, c.frame) << c.progress;
    }
    // By 0.95 the boss's health is already gone.
    EXPECT_EQ(Timeline::sample(0.95).bossHealth, 0);
}

TEST(HeroBossMicroSceneTimeline, PosesChangeWithinPhases) {
    // The boss gives way once the hero's strike is well under way, the hero winds up before the last blow.
    EXPECT_EQ(Timeline::sample(0.29).bossPose, Pose::brace);
    // Poses change inside phases: the boss goes from brace to recoil within the hero-strike phase,
    // the hero from windup to strike within the final strike, and the dodge lifts the hero above
    // the floor.
    EXPECT_EQ(Timeline::sample(0.38).bossPose, Pose::recoil);
    EXPECT_EQ(Timeline::sample(0.785).heroPose, Pose::windup);
    EXPECT_EQ(Timeline::sample(0.87).heroPose, Pose::strike);
    EXPECT_EQ(Timeline::sample(0.65).heroPose, Pose::dodge);
    EXPECT_GT(Timeline::sample(0.65).heroVerticalOffset, 0);
    EXPECT_EQ(Timeline::sample(0.92).bossPose, Pose::knockedBack);
}

TEST(HeroBossMicroSceneTimeline, FightersDoNotJumpBetweenPhases) {
    for (double bound : {0.18, 0.28, 0.39, 0.48, 0.60, 0.70, 0.78, 0.88, 0.96}) {
        // Samples 1e-9 either side of each bound fall in different phases yet place both fighters
        // within 1e-4 of each other.
        const HeroBossMicroSceneSample before = Timeline::sample(bound - 1e-9);
        const HeroBossMicroSceneSample after = Timeline::sample(bound);
        EXPECT_NE(before.phase, after.phase) << bound;
        EXPECT_NEAR(before.heroTowardOffset, after.heroTowardOffset, 1e-4) << bound;
        EXPECT_NEAR(before.bossTowardOffset, after.bossTowardOffset, 1e-4) << bound;
    }
}

TEST(HeroBossMicroSceneTimeline, ResolvesWithTheHeroVictorious) {
    const HeroBossMicroSceneSample end = Timeline::sample(1);
    // Progress past 1 is pinned to the end sample.
    EXPECT_EQ(Timeline::sample(3), end);
    EXPECT_EQ(end.phase, Phase::resolve);
    EXPECT_EQ(end.heroPose, Pose::victory);
    EXPECT_EQ(end.bossPose, Pose::defeated);
    EXPECT_EQ(end.heroTowardOffset, 110);
    EXPECT_EQ(end.bossTowardOffset, -92);
    EXPECT_EQ(end.bossRotationDegrees, 28);
    EXPECT_EQ(end.bossScale, 0.9);
    EXPECT_EQ(end.heroHealth, 0.72);
    EXPECT_EQ(end.bossHealth, 0);
    EXPECT_EQ(end.impact, Impact::none);
}

TEST(HeroBossMicroSceneTimeline, RawValuesAreTheCaseNames) {
    EXPECT_EQ(toString(Phase::finalKnockback), "finalKnockback");
    EXPECT_EQ(toString(Pose::knockedBack), "knockedBack");
    EXPECT_EQ(toString(Impact::bossCounter), "bossCounter");
    EXPECT_EQ(heroBossMicroScenePhaseFromString("bossRecoil"), Phase::bossRecoil);
    EXPECT_EQ(heroBossMicroScenePoseFromString("runB"), Pose::runB);
    EXPECT_EQ(heroBossMicroSceneImpactFromString("none"), Impact::none);
    // Lookups are case-sensitive: a capitalised name gives no value.
    EXPECT_FALSE(heroBossMicroScenePhaseFromString("Resolve"));
}

TEST(HeroBossMicroSceneLayout, SeparationBounds) {
    // Both frames are 100 wide at y 0, so the separation is the difference of their x origins; 180
    // to 460 is accepted either way round, as the -300 case with the boss on the left shows.
    const auto framesApart = [](double separation) {
        return Layout::hasReasonableStartingSeparation({0, 0, 100, 100}, {separation, 0, 100, 100});
    };
    EXPECT_FALSE(framesApart(179));
    EXPECT_TRUE(framesApart(180));
    EXPECT_TRUE(framesApart(460));
    EXPECT_FALSE(framesApart(461));
    EXPECT_TRUE(framesApart(-300));  // boss on the left
}

TEST(HeroBossMicroSceneLayout, PadsTheFightersAndGrowsToTheMinimumHeight) {
    const DesktopRect display{0, 0, 1920, 1080};
    // Frames spanning x 500 to 800 and y 400 to 500 are padded by 122 at each side and 54 above
    // and below: {378, 346, 544, 208}.
    const auto tall = Layout::proposedSceneRect({500, 400, 100, 100}, {700, 400, 100, 100}, display);
    ASSERT_TRUE(tall);
    EXPECT_EQ(*tall, (DesktopRect{378, 346, 544, 208}));

    // Fighters 40 tall pad to only 148, so the area grows to 176 about its centre y of 420: 420 −
    // 88 = 332.
    const auto low = Layout::proposedSceneRect({500, 400, 100, 40}, {700, 400, 100, 40}, display);
    ASSERT_TRUE(low);
    EXPECT_EQ(*low, (DesktopRect{378, 332, 544, 176}));

    // A separation of 179 is refused and one of 460 accepted.
    EXPECT_FALSE(Layout::proposedSceneRect({500, 400, 100, 100}, {679, 400, 100, 100}, display));
    EXPECT_TRUE(Layout::proposedSceneRect({500, 400, 100, 100}, {960, 400, 100, 100}, display));
}

TEST(HeroBossMicroSceneLayout, MovesTheAreaIntoThePlayfieldOrGivesNone) {
    const DesktopRect display{0, 0, 1440, 900};
    // Fighters near the bottom-left corner: the area slides up and right to the inset edges.
    const auto corner = Layout::proposedSceneRect({0, 0, 100, 100}, {200, 0, 100, 100}, display);
    ASSERT_TRUE(corner);
    // Padding would put the area at -122 and -54, so it is pushed to 16 from each display edge.
    EXPECT_EQ(*corner, (DesktopRect{16, 16, 544, 208}));
    // And near the top-right corner, down and left.
    const auto far = Layout::proposedSceneRect({1240, 800, 100, 100}, {1340, 800, 100, 100}, {0, 0, 1440, 900});
    EXPECT_FALSE(far);  // centres 100 apart
    const auto topRight = Layout::proposedSceneRect({1140, 800, 100, 100}, {1340, 800, 100, 100}, display);
    ASSERT_TRUE(topRight);
    // Padded to x 1018 to 1562 and y 746 to 954, the area is pulled back so its far edges sit 16
    // inside: x 1424 − 544 = 880, y 884 − 208 = 676.
    EXPECT_EQ(*topRight, (DesktopRect{1424 - 544, 884 - 208, 544, 208}));

    // An area wider than the playfield is refused rather than squeezed.
    EXPECT_FALSE(Layout::proposedSceneRect({0, 0, 100, 100}, {200, 0, 100, 100}, {0, 0, 560, 900}));
    // With 16 kept clear at each side, 560 wide leaves 528 < 544 and 200 high leaves 168 < 208, so
    // both are refused, as is a tiny display.
    EXPECT_FALSE(Layout::proposedSceneRect({0, 0, 100, 100}, {200, 0, 100, 100}, {0, 0, 1440, 200}));
    EXPECT_FALSE(Layout::proposedSceneRect({0, 0, 100, 100}, {200, 0, 100, 100}, {0, 0, 20, 20}));
}
