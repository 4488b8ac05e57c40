#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "Interactions/MicroScenes/LowBridgeMicroSceneTimeline.h"

using namespace glimmets;

namespace {

using Phase = LowBridgeMicroScenePhase;
using Pose = LowBridgeMicroScenePose;
namespace Timeline = LowBridgeMicroSceneTimeline;
namespace Layout = LowBridgeMicroSceneLayout;

}  // namespace

TEST(LowBridgeMicroSceneTimeline, SamplesAlongTheWalk) {
    struct Case {
        double progress;
        Phase phase;
        Pose pose;
        double travel;
        double opacity;
        std::optional<int> dust;
    };
    const Case cases[] = {
        {0, Phase::appearing, Pose::walkA, 0, 0, std::nullopt},
        {0.5, Phase::duckUnder, Pose::duckA, 0.5, 1, std::nullopt},  // step 12
        {0.65, Phase::duckUnder, Pose::duckA, 0.7564686588921, 1, 0},  // step 16
        {0.7, Phase::dustBeat, Pose::duckB, 0.8301479321887, 1, 1},  // step 17
        {0.96, Phase::clearing, Pose::walkA, 1, 0.5, std::nullopt},  // step 24
        {1, Phase::clearing, Pose::walkB, 1, 0, std::nullopt},       // step 25
    };
    for (const Case& c : cases) {
        const LowBridgeMicroSceneSample s = Timeline::sample(c.progress);
        EXPECT_EQ(s.phase, c.phase) << c.progress;
        EXPECT_EQ(s.pose, c.pose) << c.progress;
        EXPECT_NEAR(s.travelProgress, c.travel, 1e-9) << c.progress;
        EXPECT_NEAR(s.bridgeOpacity, c.opacity, 1e-9) << c.progress;
        EXPECT_EQ(s.dustFrameIndex, c.dust) << c.progress;
    }
}

TEST(LowBridgeMicroSceneTimeline, OutOfRangeProgressIsClamped) {
    EXPECT_EQ(Timeline::sample(-3), Timeline::sample(0));
    EXPECT_EQ(Timeline::sample(std::numeric_limits<double>::quiet_NaN()), Timeline::sample(0));
    EXPECT_EQ(Timeline::sample(4), Timeline::sample(1));
}

TEST(LowBridgeMicroSceneTimeline, StandsStillAtBothEndsAndDucksOnlyUnderTheDeck) {
    EXPECT_EQ(Timeline::sample(0.08).travelProgress, 0);
    EXPECT_GT(Timeline::sample(0.1).travelProgress, 0);
    EXPECT_EQ(Timeline::sample(0.92).travelProgress, 1);
    EXPECT_EQ(Timeline::sample(0.12).bridgeOpacity, 1);
    EXPECT_NEAR(Timeline::sample(0.06).bridgeOpacity, 0.5, 1e-9);

    for (int i = 0; i <= 100; ++i) {
        const double p = i / 100.0;
        const Pose pose = Timeline::sample(p).pose;
        const bool ducking = pose == Pose::duckA || pose == Pose::duckB;
        EXPECT_EQ(ducking, p >= 0.44 && p < 0.78) << p;
    }
}

TEST(LowBridgeMicroSceneTimeline, RawValuesAreTheCaseNames) {
    EXPECT_EQ(toString(Phase::duckUnder), "duckUnder");
    EXPECT_EQ(toString(Pose::duckB), "duckB");
    EXPECT_EQ(lowBridgeMicroScenePhaseFromString("dustBeat"), Phase::dustBeat);
    EXPECT_EQ(lowBridgeMicroScenePoseFromString("walkA"), Pose::walkA);
    EXPECT_FALSE(lowBridgeMicroScenePoseFromString("WalkA"));
}

TEST(LowBridgeMicroSceneLayout, StartsJustLeftOfTheCreatureWithTheFloorBelowIt) {
    const DesktopRect display{0, 0, 1440, 900};
    const auto rect = Layout::proposedSceneRect({400, 300, 80, 96}, display);
    ASSERT_TRUE(rect);
    EXPECT_EQ(*rect, (DesktopRect{380, 296, 360, 132}));

    // Hugging the left and bottom edges: held at the usable area's edges.
    const auto corner = Layout::proposedSceneRect({0, 0, 80, 96}, display);
    ASSERT_TRUE(corner);
    EXPECT_EQ(*corner, (DesktopRect{16, 16, 360, 132}));

    // High up: the scene is kept below the usable top.
    const auto high = Layout::proposedSceneRect({400, 850, 80, 40}, display);
    ASSERT_TRUE(high);
    EXPECT_EQ(high->maxY(), 884);
}

TEST(LowBridgeMicroSceneLayout, NeedsHeadroomAndIsNeverShiftedLeft) {
    const DesktopRect display{0, 0, 1440, 900};
    // Right edge 150 points from the usable area's right edge (1424).
    EXPECT_FALSE(Layout::proposedSceneRect({1194, 300, 80, 96}, display));
    // 200 points of headroom, but the scene starting 20 points left of the creature would overhang.
    EXPECT_FALSE(Layout::proposedSceneRect({1124, 300, 100, 96}, display));
    // Headroom measured from the right edge of the creature: a wide creature leaves too little.
    EXPECT_FALSE(Layout::proposedSceneRect({400, 300, 200, 96}, display));
    EXPECT_TRUE(Layout::proposedSceneRect({400, 300, 160, 96}, display));
}

TEST(LowBridgeMicroSceneLayout, SmallDisplaysGetNoScene) {
    EXPECT_TRUE(Layout::proposedSceneRect({0, 0, 10, 10}, {0, 0, 392, 164}));
    EXPECT_FALSE(Layout::proposedSceneRect({0, 0, 10, 10}, {0, 0, 391, 164}));
    EXPECT_FALSE(Layout::proposedSceneRect({0, 0, 10, 10}, {0, 0, 392, 163}));
    EXPECT_FALSE(Layout::proposedSceneRect({0, 0, 10, 10}, {0, 0, 20, 20}));
}
