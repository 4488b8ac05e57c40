/*
 * Tests the bottom-edge puppet's presentation geometry and its edge patrol. The presentation
 * functions place the character inside a padded 120 by 180 frame and work out how far the frame
 * sinks below a dock line. The patrol alternates drawn pauses and walks. Each step returns a
 * horizontal displacement and may flip a facing value owned by the caller. ScriptedRandom feeds
 * fixed draws so that step counts, facings and displacements can be traced exactly.
 */
#include "Motion/GlimmetBottomEdgePuppet.h"
#include "Motion/GlimmetBottomEdgePuppetEdgePatrol.h"

#include "MotionTestValues.h"

#include <gtest/gtest.h>
#include <vector>

using namespace glimmets;
using namespace glimmets::MotionTestValues;
namespace Presentation = GlimmetBottomEdgePuppetPresentation;

namespace {
using Range = GlimmetBottomEdgePuppetEdgePatrol::DurationRange;
// Binary-exact durations so that step counts are exact.
const Range kWalks{1, 3};
const Range kPauses{2, 6};
constexpr double kExactStep = 1.0 / 32;

// Replays draws in order; durations use them as units of their range, facings as coin flips.
struct ScriptedRandom {
    std::vector<double> values;
    std::size_t next = 0;
    UnitRandom closure() {
        // Draws wrap around by modulo, so a short script repeats. The lambda captures this, so the
        // script must outlive any patrol that uses it.
        return [this] { return values[next++ % values.size()]; };
    }
};

// Steps until the patrol walks; returns the number of steps taken.
int stepUntilWalking(GlimmetBottomEdgePuppetEdgePatrol& patrol, double& facing, double dt) {
    // Returns the 1-based index of the first step with non-zero displacement, or -1 if 10000 steps
    // pass without a walk starting.
    for (int i = 1; i <= 10000; ++i) {
        if (patrol.step(dt, facing) != 0) return i;
    }
    return -1;
}
}  // namespace

// The character is inset by 4 horizontally and 6 vertically, so a 120 by 180 frame gives 112 by
// 168. Offsets add to the origin: 10 + 4 − 2 = 12 and 20 + 6 + 3 = 29. A tiny frame still yields 1
// by 1, and NaN offsets count as 0.
TEST(GlimmetBottomEdgePuppetPresentation, Geometry) {
    EXPECT_EQ(Presentation::paddedSize, (DesktopSize{120, 180}));
    EXPECT_EQ(Presentation::characterDrawRect({0, 0, 120, 180}, 0, 0), (DesktopRect{4, 6, 112, 168}));
    EXPECT_EQ(Presentation::characterDrawRect({10, 20, 120, 180}, -2, 3), (DesktopRect{12, 29, 112, 168}));
    EXPECT_EQ(Presentation::characterDrawRect({0, 0, 6, 6}, 0, 0), (DesktopRect{4, 6, 1, 1}));
    EXPECT_EQ(Presentation::characterDrawRect({0, 0, 120, 180}, kNaN, kNaN), (DesktopRect{4, 6, 112, 168}));
}

TEST(GlimmetBottomEdgePuppetPresentation, SinkDepth) {
    EXPECT_NEAR(Presentation::dockHiddenHeight(180, 0.4), 73.2, 1e-9);
    EXPECT_NEAR(Presentation::dockHiddenHeight(180, 0.9), 115.2, 1e-9);
    EXPECT_NEAR(Presentation::dockHiddenHeight(180, 0.05), 0.15 * 168 + 6, 1e-9);
    EXPECT_NEAR(Presentation::dockHiddenHeight(180, kNaN), 0.15 * 168 + 6, 1e-9);
    EXPECT_NEAR(Presentation::dockHiddenHeight(360, 0.4), 146.4, 1e-9);
    EXPECT_EQ(Presentation::dockHiddenHeight(0, 0.4), 0);
    EXPECT_EQ(Presentation::dockHiddenHeight(kNaN, 0.4), 0);
    // The dock origin lowers y by the hidden height.
    EXPECT_NEAR(Presentation::dockOriginY(25, 180, 0.4), 25 - 73.2, 1e-9);
}

TEST(GlimmetBottomEdgePuppetEdgePatrol, PausesFirstThenWalksInADrawnDirection) {
    ScriptedRandom random{{0.5, 0, 0.2}};  // pause 4 s, walk 1 s, face left
    GlimmetBottomEdgePuppetEdgePatrol patrol(3.2, kWalks, kPauses, random.closure());
    double facing = 1;
    // The draws come in order: pause length, walk length, facing. The 4 s pause is 128 steps of
    // 1/32 s, and the 128th step already returns movement.
    EXPECT_EQ(stepUntilWalking(patrol, facing, kExactStep), 128);
    EXPECT_EQ(facing, -1);
    EXPECT_TRUE(patrol.isWalking());
    int walked = 1;  // the step that started the walk
    while (patrol.step(kExactStep, facing) != 0) ++walked;
    // The 1 s walk takes 32 steps, counting the step that started it.
    EXPECT_EQ(walked, 32);
    EXPECT_FALSE(patrol.isWalking());
}

// Frames are capped at 0.05 s, so 0.2 s steps reach the 2 s pause in the same number of steps as
// 0.05 s steps, about 40 given rounding. A walking step then moves 3.2 × 0.05 = 0.16 points.
TEST(GlimmetBottomEdgePuppetEdgePatrol, LongFramesCountAsOneTwentiethAndZeroSpeedFreezes) {
    ScriptedRandom capped{{0, 0, 0.9}};  // pause 2 s, walk 1 s, face right
    ScriptedRandom exact{{0, 0, 0.9}};
    GlimmetBottomEdgePuppetEdgePatrol longFrames(3.2, kWalks, kPauses, capped.closure());
    GlimmetBottomEdgePuppetEdgePatrol shortFrames(3.2, kWalks, kPauses, exact.closure());
    double facing = -1;
    double otherFacing = -1;
    const int steps = stepUntilWalking(longFrames, facing, 0.2);
    EXPECT_EQ(steps, stepUntilWalking(shortFrames, otherFacing, 0.05));
    EXPECT_NEAR(steps, 40, 1);
    EXPECT_EQ(facing, 1);
    EXPECT_NEAR(longFrames.step(0.2, facing), 0.16, 1e-12);
    // Zero and NaN frames move nothing.
    EXPECT_EQ(longFrames.step(0, facing), 0);
    EXPECT_EQ(longFrames.step(kNaN, facing), 0);

    // A negative speed becomes 0. The equality against the copy after 200 steps shows that a
    // zero-speed patrol never changes state.
    GlimmetBottomEdgePuppetEdgePatrol still(-2, kWalks, kPauses, capped.closure());
    EXPECT_EQ(still.speed, 0);
    const GlimmetBottomEdgePuppetEdgePatrol before = still;
    for (int i = 0; i < 200; ++i) EXPECT_EQ(still.step(0.05, facing), 0);
    EXPECT_EQ(still, before);
}

// The guard counts distance walked since the last bounce. Six steps of 0.16 give only 0.96 points,
// so a second bounce is ignored. The seventh step passes 1 point, and the next bounce flips the
// facing.
TEST(GlimmetBottomEdgePuppetEdgePatrol, BounceGuardNeedsOnePointInTheNewDirection) {
    ScriptedRandom random{{0, 1, 0.9}};  // pause 2 s, walk 3 s, face right
    GlimmetBottomEdgePuppetEdgePatrol patrol(3.2, kWalks, kPauses, random.closure());
    double facing = 1;
    ASSERT_GT(stepUntilWalking(patrol, facing, 0.05), 0);
    patrol.bounce(facing);  // at the right edge
    EXPECT_EQ(facing, -1);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(patrol.step(0.05, facing), -0.16, 1e-12);  // 0.96 points
    patrol.bounce(facing);
    EXPECT_EQ(facing, -1);  // ignored
    patrol.step(0.05, facing);  // 1.12 points
    patrol.bounce(facing);
    EXPECT_EQ(facing, 1);
}

// A bounce during the 6 s pause starts a walk at once and reverses the facing, so the next step
// moves −0.16. After reset the patrol pauses again and a step moves nothing.
TEST(GlimmetBottomEdgePuppetEdgePatrol, BounceWhilePausingStartsAWalk) {
    ScriptedRandom random{{1, 0}};  // pause 6 s, then a walk of 1 s
    GlimmetBottomEdgePuppetEdgePatrol patrol(3.2, kWalks, kPauses, random.closure());
    double facing = 1;
    EXPECT_EQ(patrol.step(0.05, facing), 0);
    patrol.bounce(facing);
    EXPECT_TRUE(patrol.isWalking());
    EXPECT_NEAR(patrol.step(0.05, facing), -0.16, 1e-12);

    patrol.reset();
    EXPECT_FALSE(patrol.isWalking());
    EXPECT_EQ(patrol.step(0.05, facing), 0);
}

TEST(GlimmetBottomEdgePuppetEdgePatrol, SystemRandomDrawsStayInTheRanges) {
    GlimmetBottomEdgePuppetEdgePatrol patrol(3.2, kWalks, kPauses);
    double facing = 1;
    // A pause lasts 2 to 6 s: 64 to 192 steps.
    const int steps = stepUntilWalking(patrol, facing, kExactStep);
    // A 2 to 6 s pause at 1/32 s per step is 64 to 192 steps, and the drawn facing must be exactly
    // ±1.
    EXPECT_GE(steps, 64);
    EXPECT_LE(steps, 192);
    EXPECT_TRUE(facing == 1 || facing == -1);
}
