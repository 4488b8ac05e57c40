/*
 * Checks the low-bridge scene, sampled along progress into a phase, a pose, travel, bridge opacity
 * and a dust frame, and where the scene is placed beside the creature on a display. Out-of-range
 * progress is pinned to the ends, enum names round-trip as strings, and placements that would
 * overhang or lack room give no scene.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "Interactions/MicroScenes/LowBridgeMicroSceneTimeline.h"

using namespace glimmets;

namespace {

using BridgePhase = LowBridgeMicroScenePhase;
using BridgePose = LowBridgeMicroScenePose;
namespace BridgeTimeline = LowBridgeMicroSceneTimeline;
namespace BridgeLayout = LowBridgeMicroSceneLayout;

}  // namespace

TEST(LowBridgeMicroSceneTimeline, SamplesAlongTheWalk) {
    struct Case {
        double progress;
        BridgePhase phase;
        BridgePose pose;
        double travel;
        double opacity;
        std::optional<int> dust;
    };
    // The step in each trailing note is progress × 25 rounded down, such as 0.65 × 25 = 16.25 →
    // 16; in every case shown even steps draw the A pose and odd steps the B pose.
    const Case cases[] = {
        {0, BridgePhase::appearing, BridgePose::walkA, 0, 0, std::nullopt},
        {0.5, BridgePhase::duckUnder, BridgePose::duckA, 0.5, 1, std::nullopt},  // step 12
        {0.65, BridgePhase::duckUnder, BridgePose::duckA, 0.7564686588921, 1, 0},  // step 16
        {0.7, BridgePhase::dustBeat, BridgePose::duckB, 0.8301479321887, 1, 1},  // step 17
        {0.96, BridgePhase::clearing, BridgePose::walkA, 1, 0.5, std::nullopt},  // step 24
        {1, BridgePhase::clearing, BridgePose::walkB, 1, 0, std::nullopt},       // step 25
    };
    for (const Case& c : cases) {
        const LowBridgeMicroSceneSample s = BridgeTimeline::sample(c.progress);
        EXPECT_EQ(s.phase, c.phase) << c.progress;
        EXPECT_EQ(s.pose, c.pose) << c.progress;
        EXPECT_NEAR(s.travelProgress, c.travel, 1e-9) << c.progress;
        EXPECT_NEAR(s.bridgeOpacity, c.opacity, 1e-9) << c.progress;
        EXPECT_EQ(s.dustFrameIndex, c.dust) << c.progress;
    }
}

TEST(LowBridgeMicroSceneTimeline, OutOfRangeProgressIsClamped) {
    // NaN and negative progress sample as the start, anything past 1 as the end.
    EXPECT_EQ(BridgeTimeline::sample(-3), BridgeTimeline::sample(0));
    EXPECT_EQ(BridgeTimeline::sample(std::numeric_limits<double>::quiet_NaN()), BridgeTimeline::sample(0));
    EXPECT_EQ(BridgeTimeline::sample(4), BridgeTimeline::sample(1));
}

TEST(LowBridgeMicroSceneTimeline, StandsStillAtBothEndsAndDucksOnlyUnderTheDeck) {
    // Travel holds at 0 through 0.08 and at 1 from 0.92; the bridge fades in over the first 0.12,
    // half opaque at 0.06, and fades out again by 1.
    EXPECT_EQ(BridgeTimeline::sample(0.08).travelProgress, 0);
    EXPECT_GT(BridgeTimeline::sample(0.1).travelProgress, 0);
    EXPECT_EQ(BridgeTimeline::sample(0.92).travelProgress, 1);
    EXPECT_EQ(BridgeTimeline::sample(0.12).bridgeOpacity, 1);
    EXPECT_NEAR(BridgeTimeline::sample(0.06).bridgeOpacity, 0.5, 1e-9);

    // Across all 101 samples from 0 to 1, the creature ducks exactly when 0.44 ≤ p < 0.78.
    for (int i = 0; i <= 100; ++i) {
        const double p = i / 100.0;
        const BridgePose pose = BridgeTimeline::sample(p).pose;
        const bool ducking = pose == BridgePose::duckA || pose == BridgePose::duckB;
        EXPECT_EQ(ducking, p >= 0.44 && p < 0.78) << p;
    }
}

TEST(LowBridgeMicroSceneTimeline, RawValuesAreTheCaseNames) {
    EXPECT_EQ(toString(BridgePhase::duckUnder), "duckUnder");
    EXPECT_EQ(toString(BridgePose::duckB), "duckB");
    EXPECT_EQ(lowBridgeMicroScenePhaseFromString("dustBeat"), BridgePhase::dustBeat);
    EXPECT_EQ(lowBridgeMicroScenePoseFromString("walkA"), BridgePose::walkA);
    EXPECT_FALSE(lowBridgeMicroScenePoseFromString("WalkA"));
}

TEST(LowBridgeMicroSceneLayout, StartsJustLeftOfTheCreatureWithTheFloorBelowIt) {
    const DesktopRect display{0, 0, 1440, 900};
    // The scene starts 20 left of and 4 below the creature's origin and is 360 by 132.
    const auto rect = BridgeLayout::proposedSceneRect({400, 300, 80, 96}, display);
    ASSERT_TRUE(rect);
    EXPECT_EQ(*rect, (DesktopRect{380, 296, 360, 132}));

    // Hugging the left and bottom edges: held at the usable area's edges.
    const auto corner = BridgeLayout::proposedSceneRect({0, 0, 80, 96}, display);
    // Held 16 inside the display's left and bottom edges.
    ASSERT_TRUE(corner);
    EXPECT_EQ(*corner, (DesktopRect{16, 16, 360, 132}));

    // High up: the scene is kept below the usable top.
    const auto high = BridgeLayout::proposedSceneRect({400, 850, 80, 40}, display);
    ASSERT_TRUE(high);
    // Its top is held at 884, 16 below the display's top.
    EXPECT_EQ(high->maxY(), 884);
}

TEST(LowBridgeMicroSceneLayout, NeedsHeadroomAndIsNeverShiftedLeft) {
    // A scene that would cross the usable right edge at 1424 is refused rather than shifted left.
    const DesktopRect display{0, 0, 1440, 900};
    // Right edge 150 points from the usable area's right edge (1424).
    EXPECT_FALSE(BridgeLayout::proposedSceneRect({1194, 300, 80, 96}, display));
    // 200 points of headroom, but the scene starting 20 points left of the creature would overhang.
    EXPECT_FALSE(BridgeLayout::proposedSceneRect({1124, 300, 100, 96}, display));
    // Headroom measured from the right edge of the creature: a wide creature leaves too little.
    EXPECT_FALSE(BridgeLayout::proposedSceneRect({400, 300, 200, 96}, display));
    // Here the scene spans x 380 to 740: a 200-wide creature ends 140 short of its right edge and
    // is refused, a 160-wide one ends 180 short and fits.
    EXPECT_TRUE(BridgeLayout::proposedSceneRect({400, 300, 160, 96}, display));
}

TEST(LowBridgeMicroSceneLayout, SmallDisplaysGetNoScene) {
    // The display must hold the 360 × 132 scene plus 16 on each side, 392 × 164; one point less
    // either way fails.
    EXPECT_TRUE(BridgeLayout::proposedSceneRect({0, 0, 10, 10}, {0, 0, 392, 164}));
    EXPECT_FALSE(BridgeLayout::proposedSceneRect({0, 0, 10, 10}, {0, 0, 391, 164}));
    EXPECT_FALSE(BridgeLayout::proposedSceneRect({0, 0, 10, 10}, {0, 0, 392, 163}));
    EXPECT_FALSE(BridgeLayout::proposedSceneRect({0, 0, 10, 10}, {0, 0, 20, 20}));
}
