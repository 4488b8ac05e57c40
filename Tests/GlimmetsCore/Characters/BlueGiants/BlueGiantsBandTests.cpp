/*
 * Checks the blue giants band: a timeline snapshot that places a whale and a diver across a screen
 * for a time within a repeating cycle, the cycle lengths with and without reduced motion, the
 * tiling and whole-point frame of the band, and an admission counter that allows at most one band.
 * Each snapshot takes the time, the screen width, the diver's and the whale's widths and the
 * reduced-motion flag. It returns the cycle phase plus one frame per actor, holding origin, frame
 * index and whether the actor is on stage.
 */
#include "Characters/BlueGiants/BlueGiantsBand.h"

#include <gtest/gtest.h>

using namespace glimmets;

TEST(BlueGiantsBandTimeline, TheWhaleAndDiverCrossAtTheirTimes) {
    // Phase 2 of the next cycle: the whale's box stands just off the left edge, the diver has not started.
    const auto early = BlueGiantsBandTimeline::snapshot(40, 1000, 100, 200, false);
    EXPECT_DOUBLE_EQ(early.phase, 2);
    EXPECT_EQ(early.whale, (BlueGiantsActorFrame{-200, 0, false}));
    EXPECT_EQ(early.diver, (BlueGiantsActorFrame{-100, 0, false}));

    // At time 18 the whale's origin is −200 + 0.5 × (1000 + 200) = 400, so it travels from minus
    // its width to the screen width.
    const auto middle = BlueGiantsBandTimeline::snapshot(18, 1000, 100, 200, false);
    EXPECT_EQ(middle.whale, (BlueGiantsActorFrame{400, 0, true}));  // p 0.5, frame ⌊48⌋ mod 6
    // The diver at p 1: its box has left the screen on the right.
    EXPECT_EQ(middle.diver, (BlueGiantsActorFrame{1000, 0, false}));

    const auto swimming = BlueGiantsBandTimeline::snapshot(4.3, 1000, 100, 200, false);
    EXPECT_TRUE(swimming.diver.onStage);
    EXPECT_EQ(swimming.diver.frameIndex, 2);  // ⌊1.3 × 8⌋ mod 8
    EXPECT_EQ(swimming.whale.frameIndex, 0);  // ⌊2.3 × 3⌋ = 6, mod 6

    const auto gone = BlueGiantsBandTimeline::snapshot(35, 1000, 100, 200, false);
    EXPECT_EQ(gone.whale, (BlueGiantsActorFrame{1000, 0, false}));
    // With zero widths the whale is reported at origin 0 and off stage.
    EXPECT_EQ(BlueGiantsBandTimeline::snapshot(18, 1000, 0, 0, false).whale, (BlueGiantsActorFrame{0, 0, false}));
}

TEST(BlueGiantsBandTimeline, ReducedMotionSlowsBothCrossingsAndStopsOnlyTheWhalesFrames) {
    EXPECT_EQ(BlueGiantsBand::cycleDuration(true), 70);
    EXPECT_EQ(BlueGiantsBand::cycleDuration(false), 38);
    const auto slow = BlueGiantsBandTimeline::snapshot(18, 1000, 100, 200, true);
    EXPECT_DOUBLE_EQ(slow.whale.originX, 1200 * 0.25 - 200);
    EXPECT_TRUE(slow.whale.onStage);
    EXPECT_EQ(slow.whale.frameIndex, 0);
    EXPECT_DOUBLE_EQ(slow.diver.originX, 1100 * 0.5 - 100);
    const auto later = BlueGiantsBandTimeline::snapshot(18.125, 1000, 100, 200, true);
    EXPECT_NE(later.diver.frameIndex, slow.diver.frameIndex);
    EXPECT_EQ(later.whale.frameIndex, 0);
    // Time 75 wraps to phase 5 in the 70-second reduced-motion cycle.
    EXPECT_DOUBLE_EQ(BlueGiantsBandTimeline::snapshot(75, 1000, 100, 200, true).phase, 5);
}

TEST(BlueGiantsBand, TilesAndFrameCoverTheScreenInWholePoints) {
    // An origin is produced only while it lies below the screen width, so 512 is kept for 600 but
    // dropped for 512; a zero width or a zero tile gives none.
    EXPECT_EQ(BlueGiantsBand::tileOrigins(600, 256), (std::vector<double>{0, 256, 512}));
    EXPECT_EQ(BlueGiantsBand::tileOrigins(512, 256), (std::vector<double>{0, 256}));
    EXPECT_TRUE(BlueGiantsBand::tileOrigins(0, 256).empty());
    EXPECT_TRUE(BlueGiantsBand::tileOrigins(600, 0).empty());

    // The expected frame takes x and y down to whole points and raises the width to 501. The
    // height is capped at 160, cut down to whole points and held at zero when negative.
    EXPECT_EQ(BlueGiantsBand::frame({10.7, 20.2, 500.6, 300}), (DesktopRect{10, 20, 501, 160}));
    EXPECT_EQ(BlueGiantsBand::frame({0, 0, 800, 99.5}), (DesktopRect{0, 0, 800, 99}));
    EXPECT_EQ(BlueGiantsBand::frame({0, 0, 800, -5}).height, 0);
    EXPECT_EQ(BlueGiantsBand::centerY(160, 62), 98);
}

TEST(BlueGiantsHostAdmission, KeepsOneBandAtMost) {
    BlueGiantsHostAdmission admission;
    admission.replaceOnDisplayChange();
    // Replacing on a display change before anything is shown leaves the state hidden with no
    // instance.
    EXPECT_EQ(admission, (BlueGiantsHostAdmission{false, 0}));
    admission.show();
    // A second show does not raise the count above one.
    admission.show();
    EXPECT_EQ(admission, (BlueGiantsHostAdmission{true, 1}));
    admission.replaceOnDisplayChange();
    EXPECT_EQ(admission.instanceCount, 1);
    admission.hide();
    EXPECT_EQ(admission, (BlueGiantsHostAdmission{false, 0}));
}
