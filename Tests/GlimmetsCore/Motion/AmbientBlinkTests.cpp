/*
 * Tests the ambient blink timer, which alternates an open interval with a fixed closed duration.
 * The open interval is drawn from a source between two bounds, and the timer is driven by
 * step(seconds, active). Inactive steps force the eyes open and draw a new interval, and bad frame
 * times must not leave the eyes stuck shut. CountingSource replaces the draw with a fixed value
 * and counts calls, so the timelines and draw counts can be traced exactly. secondsUntilChange is
 * checked against step as a prediction of the next toggle.
 */
#include "Motion/GlimmetAmbientBlink.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

using namespace glimmets;

namespace {
// Open intervals fall between 2.8 and 6.5 s, and the eyes stay closed for 0.14 s.
constexpr GlimmetAmbientBlinkTuning kViewTuning{2.8, 6.5, 0.14};

struct CountingSource {
    double value = 3;
    int draws = 0;
    // The closure captures this, so the source must outlive the blink and must not move after
    // closure() is called.
    std::function<double()> closure() {
        return [this] {
            ++draws;
            return value;
        };
    }
};
}  // namespace

// With a fixed 3 s draw, the eyes close on the third 1 s step. They are still shut after 0.1 s and
// open once 0.15 s has passed, which is beyond the 0.14 s closed duration. Opening draws the next
// interval.
TEST(GlimmetAmbientBlink, FollowsTheDrawnTimeline) {
    CountingSource source;
    GlimmetAmbientBlink blink(kViewTuning, source.closure());
    EXPECT_EQ(source.draws, 1);  // the first interval is drawn at once
    blink.step(1, true);
    EXPECT_FALSE(blink.eyesClosed());
    blink.step(1, true);
    EXPECT_FALSE(blink.eyesClosed());
    blink.step(1, true);
    EXPECT_TRUE(blink.eyesClosed());
    blink.step(0.1, true);
    EXPECT_TRUE(blink.eyesClosed());
    blink.step(0.05, true);  // 0.15 s closed
    EXPECT_FALSE(blink.eyesClosed());
    EXPECT_EQ(source.draws, 2);
}

// Trace: 2 s plus 1 s reaches the 3 s interval, so the eyes close. Then 0.1 s plus 0.05 s passes
// 0.14 s, so they open. An inactive step on open eyes toggles nothing but draws afresh, so the
// next 3 s closes them again. Finally a 0.01 s inactive step reopens them.
TEST(GlimmetAmbientBlink, StepTogglesEyesOnlyWhenTheyOpenOrClose) {
    CountingSource source;
    GlimmetAmbientBlink blink(kViewTuning, source.closure());
    // (step, active, toggles): open 3 s, closed 0.14 s, then an inactive step on open eyes.
    const struct { double step; bool active; bool toggles; } steps[] = {
        {2, true, false}, {1, true, true}, {0.1, true, false}, {0.05, true, true}, {1, false, false},
        {3, true, true},  {0.01, false, true},
    };
    for (const auto& s : steps) {
        const bool wasClosed = blink.eyesClosed();
        EXPECT_EQ(blink.stepTogglesEyes(s.step, s.active), s.toggles) << s.step;
        EXPECT_EQ(blink.eyesClosed() != wasClosed, s.toggles);
    }
}

TEST(GlimmetAmbientBlink, OvershootIsNotCarriedIntoTheNextPhase) {
    CountingSource source;
    GlimmetAmbientBlink blink(kViewTuning, source.closure());
    blink.step(10, true);
    EXPECT_TRUE(blink.eyesClosed());  // closed, but the closed phase has not run
    blink.step(0.1, true);
    EXPECT_TRUE(blink.eyesClosed());
    blink.step(0.04, true);
    EXPECT_FALSE(blink.eyesClosed());
}

// One draw happens at construction and one on each inactive step, so two inactive steps give three
// draws. The fresh 3 s interval then closes the eyes only after 2.9 plus 0.1 s.
TEST(GlimmetAmbientBlink, InactiveStepsOpenTheEyesAndDrawAfresh) {
    CountingSource source;
    GlimmetAmbientBlink blink(kViewTuning, source.closure());
    blink.step(3, true);
    ASSERT_TRUE(blink.eyesClosed());
    blink.step(0.01, false);
    EXPECT_FALSE(blink.eyesClosed());
    blink.step(0.01, false);
    EXPECT_EQ(source.draws, 3);
    blink.step(2.9, true);  // a full fresh interval, not what was left of the old one
    EXPECT_FALSE(blink.eyesClosed());
    blink.step(0.1, true);
    EXPECT_TRUE(blink.eyesClosed());
}

// With a zero closed duration, the eyes stay shut for a single step, and even a zero-length step
// reopens them.
TEST(GlimmetAmbientBlink, ZeroClosedDurationBlinksForOneStep) {
    CountingSource source;
    GlimmetAmbientBlink blink({2.8, 6.5, 0}, source.closure());
    blink.step(3, true);
    EXPECT_TRUE(blink.eyesClosed());
    blink.step(0, true);
    EXPECT_FALSE(blink.eyesClosed());
}

// NaN and negative steps neither open the eyes nor disturb the closed phase. A later 0.2 s step is
// past 0.14 s and still opens them.
TEST(GlimmetAmbientBlink, BadFrameTimesDoNotFreezeTheEyesShut) {
    CountingSource source;
    GlimmetAmbientBlink blink(kViewTuning, source.closure());
    blink.step(3, true);
    ASSERT_TRUE(blink.eyesClosed());
    blink.step(std::numeric_limits<double>::quiet_NaN(), true);
    blink.step(-5, true);
    EXPECT_TRUE(blink.eyesClosed());
    blink.step(0.2, true);
    EXPECT_FALSE(blink.eyesClosed());
}

// The default random source must give the same range with the bounds swapped. The two steps add up
// to 2.79 plus 3.71, which is 6.5 s, the longest interval.
TEST(GlimmetAmbientBlink, DefaultDrawStaysWithinTheIntervalsInEitherOrder) {
    for (const GlimmetAmbientBlinkTuning& tuning : {GlimmetAmbientBlinkTuning{2.8, 6.5, 0.14},
                                                    GlimmetAmbientBlinkTuning{6.5, 2.8, 0.14}}) {
        GlimmetAmbientBlink blink(tuning);
        for (int i = 0; i < 200; ++i) {
            const double interval = blink.randomOpenInterval();
            EXPECT_GE(interval, 2.8);
            EXPECT_LE(interval, 6.5);
        }
        // Never closes before the shortest interval, always by the longest.
        blink.step(2.79, true);
        EXPECT_FALSE(blink.eyesClosed());
        blink.step(3.71, true);
        EXPECT_TRUE(blink.eyesClosed());
    }
    // Equal bounds leave no spread, so the draw is exactly 1.5.
    GlimmetAmbientBlink fixed({1.5, 1.5, 0.1});
    EXPECT_EQ(fixed.randomOpenInterval(), 1.5);
}

// Preset tuning and click timing constants are pinned to exact values.
TEST(GlimmetAmbientBlink, PresetsAndClickTimings) {
    EXPECT_EQ(GlimmetAmbientBlinkTuning::withinShortIdle, (GlimmetAmbientBlinkTuning{0.6, 1.1, 0.22}));
    EXPECT_EQ(GlimmetClickReactionTiming::blinkHold, 0.16);
    EXPECT_EQ(GlimmetClickReactionTiming::stillPoseHold, 0.32);
    EXPECT_EQ(GlimmetClickReactionTiming::actionFrame, 0.12);
}

// The reported time is when the eyes next open or close: never before, and a step covering it does.
TEST(GlimmetAmbientBlink, SecondsUntilChangeIsWhenTheEyesNextMove) {
    // A 1 s draw makes the first toggle due after 1 s while active. Inactive open eyes never
    // toggle, so the result is infinity.
    CountingSource source{1.0};
    GlimmetAmbientBlink blink(kViewTuning, source.closure());
    EXPECT_DOUBLE_EQ(blink.secondsUntilChange(true), 1);
    EXPECT_EQ(blink.secondsUntilChange(false), std::numeric_limits<double>::infinity());
    constexpr double frame = 1.0 / 60.0;
    int changes = 0;
    // The loop runs 720 frames at 60 per second, switching between active and inactive every 300
    // frames, starting active. Each toggle must have been predicted within one frame, with 1e-9 of
    // slack for rounding in the summed frames.
    for (int i = 0; i < 60 * 12; ++i) {
        const bool active = (i / 300) % 2 == 0;  // idle for five seconds, then walking
        const double due = blink.secondsUntilChange(active);
        const bool before = blink.eyesClosed();
        blink.step(frame, active);
        if (blink.eyesClosed() != before) {
            ++changes;
            EXPECT_LE(due, frame + 1e-9) << "frame " << i;
        }
    }
    EXPECT_GE(changes, 4);
    // Walking opens closed eyes at the next step.
    GlimmetAmbientBlink closing(kViewTuning, source.closure());
    closing.step(1, true);
    ASSERT_TRUE(closing.eyesClosed());
    EXPECT_EQ(closing.secondsUntilChange(false), 0);
}
